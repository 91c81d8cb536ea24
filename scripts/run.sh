#!/bin/bash
# Installs what is missing, builds the game and starts it on its default content.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
bash "$root/scripts/install-deps.sh"
bash "$root/scripts/build.sh" "$root/build/release" -DCMAKE_BUILD_TYPE=Release -DHALCYRA_TESTS=OFF
exec "$root/build/release/game/halcyra"
