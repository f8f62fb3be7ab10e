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

# The English page names menus and tools as the English screens do; a German name stands only in
# brackets, beside its English one.
english=$(LC_ALL=C.UTF-8 MANWIDTH=200 man -l "$source_dir/man/zifra.1" 2>/dev/null | col -b |
  tr '\n' ' ' | sed -E 's/\([^()]*\)//g')
for german in Dezimal Stellenwertsysteme Tastatur Farben Drucken Kombiübersicht Systeminfos \
  Handbuch Taschenrechner Scancodes Farbencodes Farbenübersicht Farbattribute Hilfe Ende \
  Umwandler Kombinationen; do
  ! grep -q "$german" <<<"$english" || fail "the English man page names \"$german\" outside brackets"
done

# Their examples of the language rule are what the program does: each line's variables, alone
# in the environment, give --help in the language the line names.
for page in "$source_dir/man/zifra.1" "$source_dir/man/de/zifra.1"; do
  examples=$(sed -n '/^\.\\" The language tests run the program/,/^\.fi/p' "$page" |
    grep -E '^[A-Z_]+=' | sed 's/\\-/-/g')
  [ "$(wc -l <<<"$examples")" -ge 10 ] || fail "$page lacks its language examples"
  while read -r line; do
    language=${line##* }
    assignments=${line% *}
    # shellcheck disable=SC2086
    first=$(env -i $assignments "$binary" --help | head -n 1)
    case "$language:$first" in
      German:Aufruf:* | Deutsch:Aufruf:* | English:Usage:* | Englisch:Usage:*) ;;
      *) fail "$page says $assignments gives $language; --help begins \"$first\"" ;;
    esac
  done <<<"$examples"
done

# --help in English names the English manual and the German one it falls back to.
help=$(env -i LANG=en_GB.UTF-8 "$binary" --help)
grep -q "MANUAL.TXT" <<<"$help" || fail "--help in English does not name MANUAL.TXT"
grep -q "HANDBUCH.TXT" <<<"$help" || fail "--help in English does not name HANDBUCH.TXT"
echo "man pages and README ok; variables: $(echo $variables)"
