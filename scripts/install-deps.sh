#!/usr/bin/env bash
# Installs the Debian packages that building, running and testing Velmor need.
# Idempotent: only missing packages are installed.
set -euo pipefail
packages=(qt6-base-dev qt6-charts-dev libqt6sql6-sqlite libsqlite3-dev libzint-dev libsodium-dev libkainjow-mustache-dev
          libgtest-dev libgmock-dev libbenchmark-dev cmake ninja-build g++ pkg-config
          xvfb poppler-utils zbar-tools xauth fonts-dejavu-core qt6-translations-l10n)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  sudo_cmd=""
  [ "$(id -u)" -ne 0 ] && sudo_cmd="sudo"
  $sudo_cmd apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo_cmd apt-get install -y -qq "${missing[@]}"
fi
