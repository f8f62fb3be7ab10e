#!/usr/bin/env bash
# The man pages render without a single groff or man warning, and they, the README's table and
# the text of --help in both languages name every environment variable the program reads; the
# man pages describe both options.
set -euo pipefail
source_dir=$1
binary=$2
fail() { echo "FAIL: $*" >&2; exit 1; }

variables=$(grep -rhoE '(environment|Environment|getenv)\("[A-Z][A-Z0-9_]*"' "$source_dir/src" |
  sed -E 's/.*"([A-Z0-9_]+)"/\1/' | sort -u)
[ -n "$variables" ] || fail "found no environment variables in the sources"

for page in "$source_dir/man/zifra.1" "$source_dir/man/de/zifra.1"; do
  warnings=$(groff -ww -man -Tutf8 -z "$page" 2>&1) || fail "groff failed on $page"
  [ -z "$warnings" ] || fail "groff warns on $page: $warnings"
  warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings=w -l "$page" 2>&1 >/dev/null) ||
    fail "man -l failed on $page"
  [ -z "$warnings" ] || fail "man -l warns on $page: $warnings"
  for variable in $variables; do
    grep -q "^\.B $variable\$" "$page" || fail "$page does not describe $variable"
  done
  for option in help version; do
    grep -q "^\.B \\\\-\\\\-$option\$" "$page" || fail "$page does not describe --$option"
  done
done
for locale in C en_US.UTF-8; do
  help=$(LC_ALL="$locale" LANGUAGE= "$binary" --help)
  for variable in $variables; do
    grep -qw -- "$variable" <<<"$help" || fail "--help in $locale does not name $variable"
  done
done
for variable in $variables; do
  grep -q "| \`$variable\` |" "$source_dir/README.md" ||
    fail "the README's table of variables lacks $variable"
done
echo "man pages and README ok; variables: $(echo $variables)"
