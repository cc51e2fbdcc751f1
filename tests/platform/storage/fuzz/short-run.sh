#!/usr/bin/env bash
# A short libFuzzer run of the compound-file reader, as one test: the storage tests write
# the seed files, a clang build of its own makes the fuzzer (the main build uses g++).
# usage: short-run.sh SOURCE_DIR BUILD_DIR STORAGE_TEST_PROGRAM SEED_DIR
set -u
source_dir=$1 build_dir=$2 storage_tests=$3 seeds=$4
command -v clang++ >/dev/null || { echo "no clang++: fuzzing skipped"; exit 77; }

"$storage_tests" >/dev/null 2>&1 || { echo "the storage tests failed; no seeds to fuzz from"; exit 1; }
fuzz="$build_dir/fuzz"
cmake -S "$source_dir/tests/platform/storage/fuzz" -B "$fuzz" -G Ninja -DCMAKE_CXX_COMPILER=clang++ >/dev/null || exit 1
cmake --build "$fuzz" >/dev/null || exit 1
mkdir -p "$fuzz/corpus" "$seeds"
if "$fuzz/storage_fuzzer" -max_total_time=30 -timeout=10 -rss_limit_mb=2048 -artifact_prefix="$fuzz/" \
    "$fuzz/corpus" "$seeds" >"$fuzz/last-run.log" 2>&1; then
  echo "storage fuzzer: $(grep -o 'Done [0-9]* runs' "$fuzz/last-run.log" || echo 'done'), no findings"
else
  tail -n 40 "$fuzz/last-run.log"
  echo "storage fuzzer: finding kept in $fuzz/"
  exit 1
fi
