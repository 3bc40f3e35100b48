#!/usr/bin/env bash
# Installs every Debian package that building, running and testing the shell needs.
# Safe to run again; it only installs what is missing.
set -euo pipefail

packages=(
  # toolchain
  build-essential cmake ninja-build pkg-config git
  clang libclang-rt-14-dev
  # libraries the program links
  libgtk-3-dev libwebkit2gtk-4.1-dev libsoup-3.0-dev libjavascriptcoregtk-4.1-dev
  libsecret-1-dev libcurl4-openssl-dev libssl-dev
  nlohmann-json3-dev libsimdjson-dev libbrotli-dev libicu-dev libpcre2-dev libcairo2-dev
  # tests and benchmarks
  libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xauth x11-utils x11-apps imagemagick xdotool desktop-file-utils openbox
  pulseaudio gstreamer1.0-pulseaudio
  dbus dbus-x11 gnome-keyring libsecret-tools
  openssl ca-certificates python3 iproute2 util-linux procps psmisc
  fonts-dejavu-core fonts-noto-core
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done

if ((${#missing[@]})); then
  SUDO=""
  [ "$(id -u)" -eq 0 ] || SUDO="sudo"
  $SUDO apt-get update
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y --no-install-recommends "${missing[@]}"
fi
