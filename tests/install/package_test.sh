#!/usr/bin/env bash
# Builds the Debian package from the test build and lists what it holds.
set -euo pipefail
build=$1
source=$(cd "$(dirname "$0")/../.." && pwd)
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

cpack -G DEB --config "$build/CPackConfig.cmake" -B "$out" >"$out/cpack.log" 2>&1 ||
  { cat "$out/cpack.log" >&2; fail "cpack did not build the package"; }
debs=("$out"/zifra_*.deb)
[ -f "${debs[0]}" ] || fail "no zifra_*.deb in $out"
deb=${debs[0]}

contents=$(dpkg-deb --contents "$deb" | awk '{print $NF}' | grep -v '/$' | sort)
expected=$(
  printf './usr/%s\n' bin/zifra lib/zifra/zifra-printout.so share/lintian/overrides/zifra \
    share/zifra/HANDBUCH.TXT share/zifra/MANUAL.TXT share/locale/en/LC_MESSAGES/zifra.mo \
    share/man/man1/zifra.1.gz share/man/de/man1/zifra.1.gz \
    share/doc/zifra/README.md share/doc/zifra/copyright share/doc/zifra/changelog.gz \
    share/doc/zifra/docs/DEVELOPING.md \
    share/applications/zifra.desktop share/icons/hicolor/scalable/apps/zifra.svg \
    share/metainfo/org.example.zifra.metainfo.xml
  for picture in desktop character-overview character-table keyboard-viewer base-converter \
    calculator colour-attributes system-information manual desktop-en character-overview-en \
    keyboard-viewer-en; do
    echo "./usr/share/doc/zifra/docs/$picture.svg"
  done
)
expected=$(sort <<<"$expected")
[ "$contents" = "$expected" ] || fail "package files differ:
$(diff <(echo "$expected") <(echo "$contents"))"

[ "$(dpkg-deb --field "$deb" Package)" = zifra ] || fail "package name"
version=$("$build/zifra" --version | head -n 1)
[ "zifra $(dpkg-deb --field "$deb" Version)" = "$version" ] ||
  fail "the package's version is not the program's ($version)"
dpkg-deb -x "$deb" "$out/root"

# The dependencies are exactly what dpkg-shlibdeps finds for the packaged binaries, however this
# build links the C++ run-time (statically, as shipped, or shared, as the sanitizers want it).
depends=$(dpkg-deb --field "$deb" Depends)
mkdir -p "$out/shlibs/debian"
printf 'Source: zifra\n\nPackage: zifra\nArchitecture: any\n' >"$out/shlibs/debian/control"
computed=$(cd "$out/shlibs" &&
  dpkg-shlibdeps -O "$out/root/usr/bin/zifra" "$out/root/usr/lib/zifra/zifra-printout.so" \
    2>"$out/shlibdeps.log" | sed -n 's/^shlibs:Depends=//p') ||
  fail "dpkg-shlibdeps: $(cat "$out/shlibdeps.log")"
[ "$depends" = "$computed" ] || fail "Depends is not what dpkg-shlibdeps finds:
  package:       $depends
  dpkg-shlibdeps: $computed"
# Every build: the C library, and what the printout module loads.
for library in libc6 libcairo2 libfontconfig1 libcups2; do
  grep -q "$library (>=" <<<"$depends" || fail "Depends lacks $library: $depends"
done

for manual in HANDBUCH.TXT MANUAL.TXT; do
  cmp "$out/root/usr/share/zifra/$manual" "$source/$manual" ||
    fail "the packaged $manual differs from the tree's"
done
zcat "$out/root/usr/share/man/man1/zifra.1.gz" | grep -q '^\.TH ZIFRA 1' ||
  fail "the English man page is not zifra(1)"
zcat "$out/root/usr/share/man/de/man1/zifra.1.gz" | grep -q '^\.SH BESCHREIBUNG' ||
  fail "the German man page is not German"
# No lintian error or warning; the informational tags left are explained in the README.
findings=$(lintian --fail-on error,warning "$deb" 2>&1) || fail "lintian: $findings"
echo "package ok: $(basename "$deb")"
