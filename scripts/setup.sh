#!/usr/bin/env bash
# Installs the Debian packages that the build, the program and the tests need,
# only when something is missing.
set -euo pipefail

PACKAGES=(
  g++ cmake make ninja-build lld pkg-config
  qt6-base-dev qt6-base-dev-tools libgl-dev qt6-translations-l10n
  libsqlcipher-dev sqlcipher libssl-dev
  libzip-dev zlib1g-dev libxlsxwriter-dev
  mdbtools-dev libglib2.0-dev
  fonts-liberation2
  libbenchmark-dev
  xvfb xauth xdg-utils
  poppler-utils unrtf unzip
  librsvg2-bin dpkg-dev desktop-file-utils appstream lintian
)

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -gt 0 ]; then
  SUDO=""
  if [ "$(id -u)" -ne 0 ]; then
    SUDO="sudo"
    # Installing packages takes an administrator: without root or sudo, say
    # what to ask for instead of failing on "sudo: command not found".
    if ! command -v sudo >/dev/null 2>&1; then
      {
        echo "These Debian packages are missing and installing them needs an administrator:"
        echo "  ${missing[*]}"
        echo "Ask one to run, as root:"
        echo "  apt-get install --no-install-recommends ${missing[*]}"
        echo "then run this script again."
      } >&2
      exit 1
    fi
  fi
  echo "Installing: ${missing[*]}"
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
