#!/usr/bin/env bash
# Sets up a fresh machine, builds everything with warnings as errors and runs
# every test; then builds the core's tests once more under AddressSanitizer
# and UndefinedBehaviorSanitizer and runs them again; last, builds the core's
# fuzz targets with clang and runs each for a short, fixed number of inputs
# (scripts/fuzz.sh runs them for longer).
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
cd "$top"

scripts/setup.sh

jobs=$(nproc)
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DPLUMTICK_WERROR=ON
cmake --build build -j "$jobs"
ctest --test-dir build --output-on-failure -j "$jobs"

cmake -S . -B build-sanitize -G Ninja -DCMAKE_BUILD_TYPE=Debug -DPLUMTICK_WERROR=ON \
  -DPLUMTICK_SANITIZE=ON -DPLUMTICK_CORE_ONLY=ON -DPLUMTICK_BENCH=OFF
cmake --build build-sanitize -j "$jobs"
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  ctest --test-dir build-sanitize --output-on-failure -j "$jobs" -L core

cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DPLUMTICK_WERROR=ON \
  -DCMAKE_C_COMPILER=clang-14 -DCMAKE_CXX_COMPILER=clang++-14 \
  -DPLUMTICK_FUZZ=ON -DPLUMTICK_CORE_ONLY=ON -DPLUMTICK_BENCH=OFF
cmake --build build-fuzz -j "$jobs"
ctest --test-dir build-fuzz --output-on-failure -j "$jobs" -L fuzz
