#!/usr/bin/env bash
# A short libFuzzer run of card-document loading, as one test: a clang configuration of
# the whole project builds the fuzzer (the main build uses g++); the bundled samples seed it.
# usage: short-run.sh SOURCE_DIR BUILD_DIR
set -u
source_dir=$1 build_dir=$2
command -v clang++ >/dev/null || { echo "no clang++: fuzzing skipped"; exit 77; }

fuzz="$build_dir/fuzz-document"
cmake -S "$source_dir" -B "$fuzz" -G Ninja -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVELLINO_FUZZ=ON -DVELLINO_TESTS=OFF -DVELLINO_BENCH=OFF >/dev/null || exit 1
cmake --build "$fuzz" --target document_fuzzer >"$fuzz/build.log" 2>&1 || { tail -n 40 "$fuzz/build.log"; exit 1; }
rm -rf "$fuzz/short-corpus" "$fuzz/seeds"
mkdir -p "$fuzz/short-corpus" "$fuzz/seeds"
# Each seed is a document behind an empty password answer (a first byte of 0).
for sample in "$source_dir"/samples/*.qelmap; do
  { printf '\0'; cat "$sample"; } >"$fuzz/seeds/$(basename "$sample")"
done
# A fixed seed and count of runs make the test repeatable; longer runs are for by hand.
if "$fuzz/bin/document_fuzzer" -seed=1 -runs=1500 -timeout=10 -rss_limit_mb=3072 -max_len=262144 \
    -artifact_prefix="$fuzz/" "$fuzz/short-corpus" "$fuzz/seeds" >"$fuzz/last-run.log" 2>&1; then
  echo "document fuzzer: $(grep -o 'Done [0-9]* runs' "$fuzz/last-run.log" || echo 'done'), no findings"
else
  tail -n 40 "$fuzz/last-run.log"
  echo "document fuzzer: finding kept in $fuzz/"
  exit 1
fi
