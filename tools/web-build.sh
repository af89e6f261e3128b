#!/usr/bin/env bash
# Builds the web page: the C libraries once (tools/web-deps.sh), then the game with emscripten in
# build-web/, whose site/ folder is the whole site. Arguments go to the configure step.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
deps="$("$root/tools/web-deps.sh" | tail -n1)"
# Emscripten's JavaScript optimiser finds its parser among Debian's node modules.
export NODE_PATH=/usr/share/nodejs
emcmake cmake -S "$root" -B "$root/build-web" -DCMAKE_BUILD_TYPE=Release -DSIXFOLD_WEB_DEPS="$deps" "$@" >/dev/null
cmake --build "$root/build-web" -j "${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}"
