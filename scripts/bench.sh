#!/usr/bin/env bash
# Benchmark of the published site's store, not run by CI. Pairs each measured request with an
# anchor on the same server, alternating, and reports the medians of the per-pair ratios, timed
# inside PHP and through the server: page views (first, middle and last page), approval view,
# rating count and peak memory against file_get_contents of the store, a post against an
# unlocked append, at 1,000, 100,000 and 1,000,000 records; and the MySQL pages (first, middle
# and last) and count of 100,000 rows against 10 rows, with the README's tables.
# Writes a Markdown table to stdout and <build>/bench/store.md.
# Usage: scripts/bench.sh   (VMX_BUILD_DIR chooses the build folder; default build/, then
# build-asan/; a plain build measures PHP, not the sanitisers, so either works;
# VMX_BENCH_ROUNDS sets the pairs per row, default 15; VMX_BENCH_SIZES the store sizes,
# default 1000,100000,1000000)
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
