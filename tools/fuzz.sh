#!/usr/bin/env bash
# Fuzzes the loaders of outside input with libFuzzer, in a clang build with ASan and UBSan in build-fuzz/:
#   tools/fuzz.sh TARGET SECONDS   one target (a folder name of fuzz/corpus/), e.g. tools/fuzz.sh prefs 120
#   tools/fuzz.sh all SECONDS      every target in turn, SECONDS each
#   tools/fuzz.sh --build          only builds the targets (CI, so that they keep building)
# The seeds in fuzz/corpus/ are read, never written: new inputs gather in build-fuzz/corpus/TARGET/. A crash
# keeps its input in build-fuzz/crashes/TARGET/ and fails the script; run the target's program on that file
# to see it again, and add the file to fuzz/corpus/TARGET/ once the loader is mended.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="$root/build-fuzz"
configure=("$root/tools/setup.sh" --build-dir "$build" --test -DCMAKE_CXX_COMPILER=clang++ -DSIXFOLD_FUZZ=ON
           -DBUILD_TESTING=OFF)
if [ $# -eq 1 ] && [ "$1" = --build ]; then
  "${configure[@]}"
  exit 0
fi
if [ $# -ne 2 ] || ! [[ "$2" =~ ^[1-9][0-9]*$ ]]; then
  echo "usage: $0 TARGET|all SECONDS, or $0 --build" >&2
  exit 2
fi
if [ "$1" = all ]; then
  mapfile -t targets < <(find "$root/fuzz/corpus" -mindepth 1 -maxdepth 1 -type d -printf '%f\n' | sort)
elif [ -d "$root/fuzz/corpus/$1" ]; then
  targets=("$1")
else
  echo "no fuzz target $1; the targets are the folders of fuzz/corpus/" >&2
  exit 2
fi

"${configure[@]}"

failed=()
for target in "${targets[@]}"; do
  mkdir -p "$build/corpus/$target" "$build/crashes/$target"
  echo "== $target: $2 s"
  # A hang counts as a crash after 10 s: no input of a few kilobytes takes a loader that long.
  if ! "$build/fuzz/fuzz_$target" -max_total_time="$2" -timeout=10 -dict="$root/fuzz/json.dict" \
      -artifact_prefix="$build/crashes/$target/" -print_final_stats=1 \
      "$build/corpus/$target" "$root/fuzz/corpus/$target"; then
    failed+=("$target")
  fi
done
if [ "${#failed[@]}" -gt 0 ]; then
  echo "Crashes in: ${failed[*]} (inputs in $build/crashes/)" >&2
  exit 1
fi
