#!/usr/bin/env bash
# Installs what is missing (packages.txt and packages-test.txt), builds the game, tests and benchmarks with warnings as errors under CI, and runs every test with ctest.
# With a first argument --sanitize the same runs in a clang build with AddressSanitizer and
# UndefinedBehaviorSanitizer in build-san/, where any report fails its test. Other arguments go to ctest.
# A run without arguments then builds the web page too (tools/web-test.sh; its C libraries are built once
# and kept in the user's cache folder) and runs its browser tests, which compare the page with build/.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
werror=OFF
web=no
if [ -n "${CI:-}" ]; then werror=ON; fi
if [ "${1:-}" = "--sanitize" ]; then
  shift
  "$root/tools/setup.sh" --build-dir "$root/build-san" --test -DCMAKE_CXX_COMPILER=clang++ -DSIXFOLD_SANITIZE=ON \
    -DSIXFOLD_WERROR="$werror"
  export ASAN_OPTIONS="check_initialization_order=1:strict_init_order=1:detect_stack_use_after_return=1"
  export UBSAN_OPTIONS="print_stacktrace=1"
  export LSAN_OPTIONS="suppressions=$root/tools/lsan.supp"
  # Mesa's software GL driver is unloaded when the window test's window closes, before the leak check at
  # exit, which then can neither reach the driver's blocks nor tell whose they are. Loaded from the start,
  # it stays: its blocks are reachable and anything else still counts.
  export LD_PRELOAD="/usr/lib/$(gcc -print-multiarch)/dri/swrast_dri.so"
  cd "$root/build-san"
else
  "$root/tools/setup.sh" --test -DSIXFOLD_WERROR="$werror"
  if [ "$#" -eq 0 ]; then web=yes; fi
  cd "$root/build"
fi
ctest --output-on-failure -j "$(nproc)" "$@"
if [ "$web" = yes ]; then
  SIXFOLD_DESKTOP="$root/build" "$root/tools/web-test.sh"
fi
