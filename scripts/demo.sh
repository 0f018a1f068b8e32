#!/usr/bin/env bash
# Builds the plug-ins and the host, shows what the plug-ins say about themselves, then builds a
# demo page with a review object and a rating summary (scripts/demo-project.sh: out/demo, PNG
# previews in out/previews, the site in out/site) and serves it with PHP on a free loopback port.
# VMX_BUILD_DIR chooses another build folder than build/.
set -euo pipefail

repo="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${VMX_BUILD_DIR:-$repo/build}"
bin="$build/bin"
host="$bin/vmxhost"

bash "$repo/scripts/setup.sh"
source "$repo/scripts/env.sh"
bash "$repo/scripts/build.sh" "$build"

if [ ! -x "$host" ]; then
  echo "demo: the build has no host program yet ($host); nothing to show" >&2
  exit 1
fi

shown=0
for plugin in Zurozev Verdicta; do
  lib="$bin/$plugin.vmx"
  if [ -f "$lib" ]; then
    echo "== $plugin.vmx"
    "$host" info "$lib"
    shown=$((shown + 1))
  else
    echo "== $plugin.vmx: not built yet"
  fi
done
[ "$shown" -gt 0 ] || { echo "demo: no plug-in was built" >&2; exit 1; }

[ -f "$bin/Zurozev.vmx" ] && [ -f "$bin/Verdicta.vmx" ] || { echo "demo: both plug-ins are needed" >&2; exit 1; }

# The page: a review object and a rating summary that counts its reviews, set up through their
# settings sheets, previewed and published (scripts/demo-project.sh, which serves nothing).
out="$repo/out"
VMX_BIN_DIR="$bin" bash "$repo/scripts/demo-project.sh" "$out"

port="$(php -r '$s = stream_socket_server("tcp://127.0.0.1:0"); $n = stream_socket_get_name($s, false); echo substr($n, strrpos($n, ":") + 1);')"
echo
echo "demo: serving $out/site at http://127.0.0.1:$port/ (Ctrl-C stops it)"
echo "demo: the review page and the rating summary are on http://127.0.0.1:$port/index.php;"
echo "demo: post a review there and reload: the summary counts it"
echo "demo: the administrator logs in through \"Admin Login\" with the password $(cat "$out/demo/admin-password")"
echo "demo: previews of both objects: $out/previews/"
exec php -S "127.0.0.1:$port" -t "$out/site"
