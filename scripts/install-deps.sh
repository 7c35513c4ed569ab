#!/usr/bin/env bash
# Installs what the build, the tests and the demo need on Debian 12; with
# --demo only what the program, the simulator and the demo need (the test
# and packaging tools come with the first `make test`).
# Idempotent: packages already present are not asked for again, so a
# second run costs no network and no root.
set -euo pipefail

packages=(
  build-essential cmake pkg-config
  libwxgtk3.2-dev libcli11-dev nlohmann-json3-dev libdw-dev
  binutils-arm-none-eabi gcc-arm-none-eabi
  gdb-multiarch ddd imagemagick
  locales fonts-dejavu-core
)
if [ "${1:-}" != "--demo" ]; then
  packages+=(
    libgtest-dev
    xvfb xauth xdotool x11-utils
    dbus dbus-x11 at-spi2-core python3-pyatspi
    bc strace time clang libclang-rt-14-dev
    dpkg-dev fakeroot lintian appstream man-db mandoc
  )
fi

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

as_root() {
  if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi
}

if [ "${#missing[@]}" -gt 0 ]; then
  echo "install-deps: installing ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  as_root apt-get update -qq
  as_root apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# A fresh machine has only the C locale; the program's language set-up
# expects the usual desktop locale to exist.
if ! locale -a 2>/dev/null | grep -qi '^en_US\.utf-\?8$'; then
  echo "install-deps: generating en_US.UTF-8"
  as_root sed -i 's/^# *\(en_US.UTF-8 UTF-8\)/\1/' /etc/locale.gen
  grep -q '^en_US.UTF-8 UTF-8' /etc/locale.gen || echo 'en_US.UTF-8 UTF-8' | as_root tee -a /etc/locale.gen >/dev/null
  as_root locale-gen >/dev/null
fi
