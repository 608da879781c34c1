#!/usr/bin/env bash
# Installs every Debian package Zandiro needs. Idempotent: when everything is
# present it prints nothing and touches nothing.
set -euo pipefail

packages=(
  build-essential g++ cmake ninja-build ccache pkg-config git
  clang libclang-rt-14-dev
  juce-modules-source nlohmann-json3-dev libfftw3-dev libgtest-dev libgmock-dev libbenchmark-dev
  fonts-jetbrains-mono fonts-dejavu-core xvfb xauth
  libasound2-dev libfreetype-dev libfontconfig1-dev libx11-dev libxext-dev
  libxrandr-dev libxinerama-dev libxcursor-dev libxcomposite-dev
  libgl-dev libpng-dev libjpeg-dev
  libjack-jackd2-dev jackd2
  lilv-utils jalv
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
# jackd2 would stop to ask whether to raise the real-time limits of the audio
# group; the answer is given up front (no), so the install never waits.
echo "jackd2 jackd/tweak_rt_limits boolean false" | "${sudo_cmd[@]}" debconf-set-selections 2>/dev/null || true
"${sudo_cmd[@]}" apt-get update -qq
"${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
