#!/bin/sh
# Runs one fuzz target over its seed corpus and then a fixed number of inputs
# from a fixed seed, so that a run as a test is short and repeatable. What it
# finds goes to a fresh folder, never into the seeds kept in the repository.
# Usage: run-briefly.sh <fuzzer> <seed folder> <runs>
set -eu
fuzzer=$1 seeds=$2 runs=$3
work=$(mktemp -d "${TMPDIR:-/tmp}/plumtick-fuzz-run-XXXXXX")
trap 'rm -rf "$work"' EXIT
mkdir "$work/found"
"$fuzzer" -seed=1 -runs="$runs" -max_len=4096 -timeout=30 -rss_limit_mb=2048 \
  -artifact_prefix="$work/" "$work/found" "$seeds" && exit 0
status=$?
# Keep the input that broke a property where the build can show it.
for crash in "$work"/crash-* "$work"/timeout-* "$work"/leak-* "$work"/oom-*; do
  [ -f "$crash" ] && cp "$crash" "$(dirname "$fuzzer")/" && echo "kept $(dirname "$fuzzer")/$(basename "$crash")"
done
exit "$status"
