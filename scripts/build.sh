#!/usr/bin/env bash
# Configures (Ninja) and builds the plug-ins, the host and the tests.
# Usage: scripts/build.sh [--sanitize] [BUILD_DIR]
#   --sanitize  AddressSanitizer + UBSan (VMX_SANITIZE=ON); BUILD_DIR defaults to build-asan
#   otherwise   a plain build; BUILD_DIR defaults to build
set -euo pipefail

repo="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
sanitize=OFF
dir=""
for arg in "$@"; do
  case "$arg" in
    --sanitize) sanitize=ON ;;
    -h|--help) sed -n '2,6p' "$0"; exit 0 ;;
    -*) echo "build: unknown option $arg" >&2; exit 2 ;;
    *) [ -z "$dir" ] || { echo "build: more than one build folder given" >&2; exit 2; }; dir="$arg" ;;
  esac
done
if [ -z "$dir" ]; then
  if [ "$sanitize" = ON ]; then dir="$repo/build-asan"; else dir="$repo/build"; fi
fi

# A folder configured earlier with another generator cannot be reused by Ninja.
if [ -f "$dir/CMakeCache.txt" ] && ! grep -q '^CMAKE_GENERATOR:INTERNAL=Ninja$' "$dir/CMakeCache.txt"; then
  echo "build: $dir was configured with another generator; configuring it anew"
  rm -rf "$dir/CMakeCache.txt" "$dir/CMakeFiles"
fi

cmake -S "$repo" -B "$dir" -G Ninja -DVMX_SANITIZE="$sanitize"
cmake --build "$dir"
echo "build: done in $dir"
