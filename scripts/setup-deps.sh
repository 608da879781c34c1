#!/usr/bin/env bash
# Installs every Debian package Zandiro needs. Idempotent: when everything is
# present it prints nothing and touches nothing.
set -euo pipefail

packages=(
  build-essential g++ cmake ninja-build ccache pkg-config git
  clang libclang-rt-14-dev
  juce-modules-source nlohmann-json3-dev libgtest-dev libgmock-dev libbenchmark-dev
  fonts-jetbrains-mono fonts-dejavu-core xvfb xauth
  libasound2-dev libfreetype-dev libfontconfig1-dev libx11-dev libxext-dev
  libxrandr-dev libxinerama-dev libxcursor-dev libxcomposite-dev
  libgl-dev libpng-dev libjpeg-dev
  lilv-utils
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
sudo_cmd=()
[ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -qq
"${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
