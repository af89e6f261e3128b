#!/usr/bin/env bash
# Installs what playing needs (packages.txt) when it is missing, builds the game alone, and starts it;
# arguments go to the game (try --help).
#   ./play.sh --web [PORT]   builds the web page instead and serves it on 127.0.0.1 (default port 8080)
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
if [ "${1:-}" = "--web" ]; then
  port="${2:-8080}"
  "$root/tools/web-build.sh"
  echo "Sixfold is served at http://127.0.0.1:$port/ (Ctrl+C stops it)"
  exec python3 -m http.server "$port" --bind 127.0.0.1 --directory "$root/build-web/site"
fi
"$root/tools/setup.sh" --play
exec "$root/build/sixfold" "$@"
