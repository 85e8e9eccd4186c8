#!/usr/bin/env bash
# Builds and runs the core's benchmark on a real hive on disk.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
cd "$top"

scripts/setup.sh
cmake -S . -B build-bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DPLUMTICK_CORE_ONLY=ON
cmake --build build-bench --target plumtick_bench
build-bench/bench/plumtick_bench --benchmark_repetitions=10 \
  --benchmark_report_aggregates_only=true "$@"
