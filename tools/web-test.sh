#!/usr/bin/env bash
# Builds the web page (tools/web-build.sh) and runs its browser tests in Debian's headless Chromium,
# driven by playwright-core from npm (installed into tests/web/node_modules from the lock file).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$root/tools/web-build.sh"
cd "$root/tests/web"
if [ ! -d node_modules/playwright-core ] || [ package-lock.json -nt node_modules/.package-lock.json ]; then
  npm ci --no-audit --no-fund
fi
SIXFOLD_SITE="$root/build-web/site" node --test --test-concurrency=1 "$root"/tests/web/*.test.mjs
