#!/usr/bin/env bash
# Installs what playing needs (packages.txt) when it is missing, builds the game alone, and starts it;
# arguments go to the game (try --help).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
"$root/tools/setup.sh" --play
exec "$root/build/sixfold" "$@"
