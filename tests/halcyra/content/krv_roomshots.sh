#!/bin/sh
# Draws every room of the sample campaign with roomshot, lines over the tiles, and keeps the
# pictures in the given folder for review; fails when a room cannot be drawn.
# Usage: krv_roomshots.sh <roomshot> <KRV.vdd> <output folder>
set -u
roomshot="$1"; campaign="$2"; out="$3"
mkdir -p "$out"
home="$(mktemp -d)"
trap 'rm -rf "$home"' EXIT
status=0
while read -r x y name map; do
  shot="$out/$name.bmp"
  rm -f "$shot"
  if ! XDG_DATA_HOME="$home" "$roomshot" "$campaign" "$map" "$x" "$y" "$shot" --lines >"$home/log.txt" 2>&1 ||
     [ ! -s "$shot" ]; then
    echo "room ($x, $y) of \"$map\" was not drawn"
    tail -n 20 "$home/log.txt"
    status=1
  else
    echo "drew $shot"
  fi
done <<ROOMS
0 0 overworld_0_0 Overworld Map
1 0 overworld_1_0 Overworld Map
0 0 iceworld_0_0 Ice World
1 0 iceworld_1_0 Ice World
2 0 iceworld_2_0 Ice World
3 0 iceworld_3_0 Ice World
0 0 towninteriors_0_0 Town Interiors
13 0 towninteriors_13_0 Town Interiors
0 0 speedrunmaps_0_0 Speedrun Maps
1 0 speedrunmaps_1_0 Speedrun Maps
2 0 speedrunmaps_2_0 Speedrun Maps
3 0 speedrunmaps_3_0 Speedrun Maps
0 0 frostvaults_0_0 Frost Vaults
1 0 frostvaults_1_0 Frost Vaults
2 0 frostvaults_2_0 Frost Vaults
3 0 frostvaults_3_0 Frost Vaults
3 -1 frostvaults_3_-1 Frost Vaults
4 0 frostvaults_4_0 Frost Vaults
-1 0 frostvaults_-1_0 Frost Vaults
-2 0 frostvaults_-2_0 Frost Vaults
ROOMS
exit $status
