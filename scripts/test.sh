#!/usr/bin/env bash
# Installs what is missing, builds with AddressSanitizer + UBSan into build-asan/ and runs every
# test (unit suites and site tests) through ctest. Exits with ctest's status.
# Extra arguments go to ctest, e.g. `scripts/test.sh -L site` or `scripts/test.sh -R Archive`.
# VMX_BUILD_DIR chooses another build folder.
set -euo pipefail

repo="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
dir="${VMX_BUILD_DIR:-$repo/build-asan}"

bash "$repo/scripts/setup.sh"
source "$repo/scripts/env.sh"

# Sanitizer settings for programs that dlopen their plug-ins (the host, the unit tests):
# - detect_leaks=1: a leak is a fault. LeakSanitizer looks at memory when the process exits and
#   scans only libraries still loaded, so the sanitised host keeps its plug-ins mapped to the end
#   (host/Plugin.cpp); the tests that show plug-ins unload do so in a child process of their own.
# - detect_stack_use_after_return=1: catches views and pointers to a returned function's locals.
# - check_initialization_order=1: static constructors that reach into a not yet initialised
#   global of another file (plug-ins register their classes from static objects).
# The same options apply while the build runs, since test discovery runs the test executables.
# Settings already in the environment come last and win.
export ASAN_OPTIONS="detect_leaks=1:detect_stack_use_after_return=1:check_initialization_order=1:abort_on_error=0${ASAN_OPTIONS:+:$ASAN_OPTIONS}"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1${UBSAN_OPTIONS:+:$UBSAN_OPTIONS}"

bash "$repo/scripts/build.sh" --sanitize "$dir"

cd "$dir"
status=0
ctest --output-on-failure --no-tests=error --timeout 300 -j"$(nproc)" "$@" || status=$?
exit "$status"
