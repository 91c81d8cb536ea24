#!/bin/bash
# Installs the Debian packages the project builds, runs and tests with.
# Only what is missing is installed; apt-get update runs only then.
set -euo pipefail

packages=(
  g++ cmake ninja-build pkg-config
  libsdl2-dev libglew-dev libgl1-mesa-dri libgl-dev
  xvfb xauth
  libxtst-dev  # the input tests send real key, button and motion events to Xvfb
  libgtest-dev libgmock-dev libbenchmark-dev
  libpugixml-dev libinih-dev liblua5.4-dev libglm-dev  # peers of the engine's readers, logic language and camera, benchmarks only
  libfreetype-dev fonts-dejavu-core
  imagemagick
  python3  # serves a real file to the HTTP client tests (http.server)
  clang libclang-rt-dev  # the fuzz build: libFuzzer and clang's sanitizer runtimes
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

echo "Installing: ${missing[*]}"
SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
