#!/usr/bin/env bash
# Sets up a fresh machine, builds Plumtick and starts it.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
cd "$top"

scripts/setup.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build -j "$(nproc)"
if [ ! -x build/src/app/plumtick ]; then
  echo "The core is built; the windows of the program are not there yet." >&2
  exit 1
fi
exec build/src/app/plumtick
