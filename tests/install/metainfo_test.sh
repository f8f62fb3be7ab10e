#!/usr/bin/env bash
# The AppStream metainfo as a build that knows where docs/ is on the web writes it: valid, and
# every screenshot one of the pictures in docs/.
set -euo pipefail
source_dir=$1 cmake=$2 id=$3 version=$4
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

metainfo=$out/$id.metainfo.xml
"$cmake" -DTEMPLATE="$source_dir/packaging/zifra.metainfo.xml.in" -DOUTPUT="$metainfo" \
  -DID="$id" -DVERSION="$version" -DPICTURES_URL=https://pictures.test/zifra/docs \
  -P "$source_dir/cmake/metainfo.cmake"
findings=$(appstreamcli validate --no-net --strict "$metainfo" 2>&1) ||
  fail "appstreamcli: $findings"

images=$(grep -o '<image>[^<]*</image>' "$metainfo" | sed -E 's|<image>(.*)</image>|\1|')
[ -n "$images" ] || fail "no screenshots"
for image in $images; do
  case "$image" in
    https://pictures.test/zifra/docs/*) ;;
    *) fail "$image is not below the address given" ;;
  esac
  [ -f "$source_dir/docs/$(basename "$image")" ] || fail "$image is not a picture in docs/"
done
grep -q '<screenshot type="default">' "$metainfo" || fail "no default screenshot"
echo "metainfo ok: $(wc -w <<<"$images") screenshots"
