#!/usr/bin/env bash
# Builds the Debian package of Plumtick: plumtick_<version>_<arch>.deb in
# the build folder (build/, or $PLUMTICK_BUILD), with its dependencies worked
# out by dpkg-shlibdeps. Builds only what the package holds.
#
#   scripts/package.sh            then:  sudo apt install ./build/plumtick_*.deb
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
cd "$top"

scripts/setup.sh
build=${PLUMTICK_BUILD:-$top/build}
if [ ! -f "$build/build.ninja" ]; then
  cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
fi
cmake --build "$build" -j "$(nproc)" --target plumtick plumtickctl plumtick_desktop_files
rm -f "$build"/plumtick_*.deb
(cd "$build" && cpack -G DEB -B "$build/package")
mv "$build"/package/plumtick_*.deb "$build"/
deb=$(ls "$build"/plumtick_*.deb)
echo "Package: $deb"
dpkg-deb --field "$deb" Package Version Installed-Size Depends Recommends
