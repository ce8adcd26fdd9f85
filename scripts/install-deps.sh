#!/usr/bin/env bash
# Installs the Debian packages needed to build, play and test the game.
# Only what is missing is installed; uses sudo when not run as root.
set -euo pipefail

PACKAGES=(
	build-essential cmake pkg-config
	libsdl1.2-dev libglew-dev libglu1-mesa-dev libgl1-mesa-dri
	libopenal-dev libopenal1 libvorbis-dev libbox2d-dev zlib1g-dev
	libfreetype-dev fonts-dejavu-core fonts-dejavu-extra fonts-bebas-neue fonts-play
	libgtest-dev libgmock-dev googletest libbenchmark-dev
	clang libclang-rt-14-dev
	xvfb xauth xdotool x11-utils libxdamage-dev imagemagick
)

missing=()
for pkg in "${PACKAGES[@]}"; do
	if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed"; then
		missing+=("$pkg")
	fi
done

if [ ${#missing[@]} -eq 0 ]; then
	exit 0
fi

SUDO=""
if [ "$(id -u)" -ne 0 ]; then
	SUDO="sudo"
fi

echo "Installing: ${missing[*]}"
if [ -z "${VANTREL_SKIP_APT_UPDATE:-}" ]; then
	$SUDO apt-get update -qq
fi
DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
