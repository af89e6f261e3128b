#!/usr/bin/env bash
# Installs what is missing, builds with warnings as errors under CI, and runs every test with ctest.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
werror=OFF
if [ -n "${CI:-}" ]; then werror=ON; fi
"$root/tools/setup.sh" -DSIXFOLD_WERROR="$werror"
cd "$root/build"
ctest --output-on-failure -j "$(nproc)" "$@"
