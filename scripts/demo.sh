#!/usr/bin/env bash
# Builds the plug-ins and the host, shows what the plug-ins say about themselves, then publishes
# a demo page with one review object into out/site and serves it with PHP on a free loopback port.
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

# Publishing needs the host's project and publish commands.
usage="$("$host" --help 2>&1 || true)"
if ! grep -qw publish <<<"$usage" || [ ! -f "$bin/Zurozev.vmx" ]; then
  echo "demo: this host cannot publish a page yet (no 'publish' command or no Zurozev.vmx); stopping after the plug-in information"
  exit 0
fi

out="$repo/out"
project="$out/demo/demo.vmxproj"
site="$out/site"
rm -rf "$out/demo" "$site"
mkdir -p "$out/demo" "$site"
"$host" new "$project" Zurozev
"$host" publish "$project" "$site"

port="$(php -r '$s = stream_socket_server("tcp://127.0.0.1:0"); $n = stream_socket_get_name($s, false); echo substr($n, strrpos($n, ":") + 1);')"
echo
echo "demo: serving $site at http://127.0.0.1:$port/ (Ctrl-C stops it)"
exec php -S "127.0.0.1:$port" -t "$site"
