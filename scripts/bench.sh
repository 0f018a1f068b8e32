#!/usr/bin/env bash
# Benchmark of the published site's store, not run by CI: side-by-side ratios in one run against
# file_get_contents of the same store (page views, approval view, rating count, peak memory),
# a post against an unlocked append, the growth from 1,000 to 100,000 records, and the MySQL
# page view at 10 and 100,000 rows. Writes a Markdown table to stdout and <build>/bench/store.md.
# Usage: scripts/bench.sh   (VMX_BUILD_DIR chooses the build folder; default build/, then
# build-asan/; a plain build measures PHP, not the sanitisers, so either works)
set -euo pipefail

repo="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
dir="${VMX_BUILD_DIR:-}"
if [ -z "$dir" ]; then
  if [ -x "$repo/build/bin/sitegen" ]; then dir="$repo/build"; else dir="$repo/build-asan"; fi
fi
[ -x "$dir/bin/sitegen" ] || { echo "bench: no build in $dir (run scripts/build.sh first)" >&2; exit 1; }
source "$repo/scripts/env.sh"
mkdir -p "$dir/bench"
VMX_BIN_DIR="$dir/bin" node "$repo/scripts/bench-store.mjs" "$dir/bench/store.md"
