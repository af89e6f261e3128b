#!/usr/bin/env bash
# Shared by play.sh, test.sh and tools/fuzz.sh: installs the Debian packages that are missing, then
# configures and builds in build/, or in DIR after a first "--build-dir DIR".
#   tools/setup.sh [--build-dir DIR] --play [CMAKE OPTIONS]    packages.txt; the game alone
#   tools/setup.sh [--build-dir DIR] [--test] [CMAKE OPTIONS]  packages.txt and packages-test.txt; everything
# CMAKE_BUILD_PARALLEL_LEVEL, when set, caps the build's jobs (default: one per processor).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="$root/build"
if [ "${1:-}" = "--build-dir" ]; then
  build="$2"
  shift 2
fi
lists=("$root/packages.txt" "$root/packages-test.txt")
testing=ON
target=()
case "${1:-}" in
  --play) lists=("$root/packages.txt"); testing=OFF; target=(--target sixfold); shift ;;
  --test) shift ;;
esac

mapfile -t wanted < <(cat "${lists[@]}" | grep -v '^\s*#' | grep -v '^\s*$')
missing=()
for package in "${wanted[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$package")
  fi
done
if [ "${#missing[@]}" -gt 0 ]; then
  echo "Installing missing packages: ${missing[*]}"
  sudo=""
  if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING="$testing" "$@" >/dev/null
cmake --build "$build" -j "${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}" "${target[@]}"
