#!/usr/bin/env bash
# Builds the demo's page with the built host, without serving it: a project with a review object
# and a rating summary, both set on their settings sheets through `vmxhost edit` (each script is
# shown before it runs): the administrator password of the review page, and the summary pointed
# at the review page's store. Then both objects' previews as PNG, and the published site.
#
# Usage: scripts/demo-project.sh [OUT]      OUT defaults to out/ of the repository
# Writes OUT/demo/ (the project, the edit scripts, admin-password), OUT/previews/ and OUT/site/.
# The host is VMX_BIN_DIR/vmxhost (default: the bin/ folder of VMX_BUILD_DIR, else of build/);
# VMX_DEMO_PASSWORD gives the administrator password (default: a new random one).
set -euo pipefail

repo="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
bin="${VMX_BIN_DIR:-${VMX_BUILD_DIR:-$repo/build}/bin}"
host="$bin/vmxhost"
[ -x "$host" ] || { echo "demo: no host program at $host (build first: scripts/build.sh)" >&2; exit 1; }

out="$(realpath -m "${1:-$repo/out}")"
project="$out/demo/demo.vmxproj"
store="reviewsdb.php"
password="${VMX_DEMO_PASSWORD:-demo-$(od -An -N4 -tx1 /dev/urandom | tr -d ' \n')}"

rm -rf "$out/demo" "$out/previews" "$out/site"
mkdir -p "$out/demo" "$out/previews"

# Ids 1 and 2, one below the other: each object's place and size on the page is the rectangle
# that the project file gives it.
"$host" new "$project" Zurozev Verdicta

cat >"$out/demo/review-steps.txt" <<STEPS
page Options
set "Admin password" $password
set "Database filename" $store
ok
STEPS
cat >"$out/demo/summary-steps.txt" <<STEPS
select "Database type" "Text File"
set "Database filename" $store
ok
STEPS

edit() {
  echo
  echo "== vmxhost edit $project $1 $2"
  sed 's/^/   | /' "$2"
  "$host" edit "$project" "$1" "$2"
}
edit 1 "$out/demo/review-steps.txt"
edit 2 "$out/demo/summary-steps.txt"
printf '%s\n' "$password" >"$out/demo/admin-password"

echo
"$host" preview "$project" 1 "$out/previews/Zurozev1.png"
"$host" preview "$project" 2 "$out/previews/Verdicta2.png"
echo
"$host" publish "$project" "$out/site"

echo
echo "demo: the administrator's password: $password"
echo "demo: previews of both objects: $out/previews/Zurozev1.png, $out/previews/Verdicta2.png"
