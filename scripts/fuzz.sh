#!/usr/bin/env bash
# Fuzzes the core for as long as asked: the task-file read and merge, the
# Windows-1250 codec and the hive's value readers, each with libFuzzer under
# AddressSanitizer and UndefinedBehaviorSanitizer.
#
#   scripts/fuzz.sh [seconds per target, default 60] [target ...]
#
# Targets: taskfile, hive_values, windows1250 (all when none is named); they
# run one after the other. Each one starts from its seeds in tests/fuzz/corpus/
# and keeps what it learns in build-fuzz/corpus/<target>/, so a later run goes
# on from there. An input that breaks a property is written to
# build-fuzz/findings/ and the script ends with a failure; replay it with
#   build-fuzz/tests/fuzz/plumtick_fuzz_<target> <file>
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
cd "$top"

seconds=${1:-60}
shift || true
targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=(taskfile hive_values windows1250)
case $seconds in
  '' | *[!0-9]*) echo "usage: $0 [seconds per target] [target ...]" >&2; exit 2 ;;
esac

scripts/setup.sh
cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DPLUMTICK_WERROR=ON \
  -DCMAKE_C_COMPILER=clang-14 -DCMAKE_CXX_COMPILER=clang++-14 \
  -DPLUMTICK_FUZZ=ON -DPLUMTICK_CORE_ONLY=ON -DPLUMTICK_BENCH=OFF
cmake --build build-fuzz --target plumtick_fuzzers

mkdir -p build-fuzz/findings
for target in "${targets[@]}"; do
  fuzzer=build-fuzz/tests/fuzz/plumtick_fuzz_$target
  if [ ! -x "$fuzzer" ]; then
    echo "no fuzz target '$target'" >&2
    exit 2
  fi
  mkdir -p "build-fuzz/corpus/$target"
  echo "== $target for $seconds s"
  "$fuzzer" -max_total_time="$seconds" -max_len=4096 -timeout=30 -rss_limit_mb=2048 \
    -print_final_stats=1 -artifact_prefix="build-fuzz/findings/$target-" \
    "build-fuzz/corpus/$target" "tests/fuzz/corpus/$target"
done
