#!/usr/bin/env bash
# Installs every Debian 12 package that building, running and testing
# Plumtick needs. Safe to run again: it only calls apt-get when something is
# missing.
set -euo pipefail

packages=(
  # build
  cmake ninja-build g++ pkg-config
  qt6-base-dev qt6-svg-dev libqt6svg6 qt6-qpa-plugins libxkbcommon-dev libxcb1-dev
  # Qt's own texts in Polish, and a native start in a Wayland session
  qt6-translations-l10n qt6-wayland
  libsqlite3-dev libsodium-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  clang-format
  # fonts the windows are drawn with
  fonts-liberation2 fonts-dejavu-core
  # end-to-end tests on a real display, with a tray and a window manager
  xvfb xauth openbox trayer x11-utils xdotool imagemagick faketime dbus dbus-x11
  # a second window manager, with its settings on the session bus
  xfwm4 xfconf
  # what a screen reader gets: the accessibility bus, its registry and a client
  at-spi2-core python3-pyatspi
  # the screen reader whose speech the tests log (it gets no speech server)
  orca
  # zones for the test of a time zone that changes while the program runs
  tzdata
  # printing for real through a CUPS file queue
  cups cups-client printer-driver-cups-pdf cups-filters poppler-utils
  # sanitizers and benchmarks
  time
  # the Debian package and the checks of what it installs
  dpkg-dev file lintian desktop-file-utils appstream
  # the install check runs plumtickctl's completion as bash loads it
  bash-completion
  # fuzzing: clang with libFuzzer and the sanitizers' runtimes
  clang-14 libclang-rt-14-dev
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q '^install ok installed$'; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=()
if [ "$(id -u)" -ne 0 ]; then
  sudo=(sudo)
fi
echo "Installing: ${missing[*]}"
"${sudo[@]}" apt-get -o DPkg::Lock::Timeout=600 update -q
DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get -o DPkg::Lock::Timeout=600 install -y -q \
  --no-install-recommends "${missing[@]}"
