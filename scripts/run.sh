#!/usr/bin/env bash
# Sets up a fresh machine, builds Plumtick and starts it.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
cd "$top"

scripts/setup.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
# Only the program: the tests are built by scripts/test.sh.
cmake --build build -j "$(nproc)" --target plumtick
exec build/src/app/plumtick
