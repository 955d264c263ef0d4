#!/usr/bin/env bash
# Installs the Debian packages the build, the game and the tests need; skips what is there.
set -euo pipefail
PACKAGES=(
  build-essential cmake ninja-build pkgconf git
  libsdl2-dev libsdl2-ttf-dev libsdl2-mixer-dev libflac-dev libepoxy-dev libglm-dev
  libpugixml-dev libsqlite3-dev libsodium-dev nlohmann-json3-dev libstb-dev zlib1g-dev libpng-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  fonts-droid-fallback fonts-dejavu-core librsvg2-bin tzdata
  libgl1-mesa-dri libegl-mesa0 libegl1
  clang-14 libclang-rt-14-dev clang-format
)
missing=()
for p in "${PACKAGES[@]}"; do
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
$SUDO apt-get update -q
$SUDO apt-get install -y -q --no-install-recommends "${missing[@]}"
