#!/bin/sh
# Starts the game executable as a player does, stops it with SIGTERM (as Ctrl+C or the
# desktop's log-out would) and checks that shut-down ran: a first run saves "Config.ini"
# with the initial set-up turned off.
# Usage: game_smoke.sh <game executable>
set -u
game="$1"
home="$(mktemp -d)"
trap 'rm -rf "$home"' EXIT
config="$home/Brightcairn/Quintarra/Config/Config.ini"

# A display of its own: the one ctest gave ("id:<number>,slots:1"), else a queue on the only one.
if [ -n "${CTEST_RESOURCE_GROUP_0_DISPLAYS:-}" ]; then
  id="${CTEST_RESOURCE_GROUP_0_DISPLAYS#id:}"
  DISPLAY=":${id%%,*}"
  export DISPLAY
else
  exec 9>"/tmp/halcyra-display-${DISPLAY:-none}.lock"
  flock 9
fi

XDG_DATA_HOME="$home" "$game" >"$home/output.txt" 2>&1 &
pid=$!
# Start-up writes a fresh preference file once SDL, which turns SIGTERM into a quit, runs.
for _ in $(seq 600); do
  grep -q "ShowInitialSetup: true" "$config" 2>/dev/null && break
  sleep 0.1
done
kill -TERM "$pid"
for _ in $(seq 600); do
  kill -0 "$pid" 2>/dev/null || break
  sleep 0.1
done
if kill -0 "$pid" 2>/dev/null; then
  echo "the game did not stop on SIGTERM"
  kill -KILL "$pid"
  exit 1
fi
wait "$pid"
status=$?
if [ "$status" -ne 0 ]; then
  echo "the game ended with status $status"
  cat "$home/output.txt"
  exit 1
fi
if ! grep -q "ShowInitialSetup: false" "$config"; then
  echo "shut-down did not save Config.ini"
  exit 1
fi
echo "stopped on SIGTERM; Config.ini saved"
