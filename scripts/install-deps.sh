#!/usr/bin/env bash
# Installs the Debian 12 packages the build needs, when any is missing.
# This is the one list of the game's system packages.
set -euo pipefail

PACKAGES=(
  build-essential cmake pkg-config git
  libsqlite3-dev nlohmann-json3-dev libfmt-dev libcli11-dev libglm-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  libsdl2-dev libsdl2-mixer-dev libglew-dev libimgui-dev libstb-dev
  libbullet-dev fonts-dejavu-core
  libcurl4-openssl-dev libcpp-httplib-dev ca-certificates
  libgl1-mesa-dri libegl1 xvfb xauth
  python3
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

cmd="apt-get install -y --no-install-recommends ${missing[*]}"
if [ "$(id -u)" -ne 0 ]; then
  if command -v sudo >/dev/null 2>&1 && sudo -n true 2>/dev/null; then
    sudo apt-get update && sudo DEBIAN_FRONTEND=noninteractive $cmd
    exit 0
  fi
  echo "Missing packages: ${missing[*]}" >&2
  echo "Install them as root, then run make again:" >&2
  echo "  sudo apt-get update && sudo $cmd" >&2
  exit 1
fi

echo "Installing: ${missing[*]}" >&2
apt-get update
DEBIAN_FRONTEND=noninteractive $cmd
