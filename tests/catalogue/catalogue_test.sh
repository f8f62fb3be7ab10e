#!/usr/bin/env bash
# catalogue_test.sh po-file template: the English catalogue is complete and current. Every text
# the code marks (the template xgettext extracted) has a translation that is not fuzzy, and the
# catalogue holds no entry the code no longer has, obsolete or not, nor a reference to a file gone.
set -uo pipefail
po=$1
template=$2
fail() { echo "FAIL: $*" >&2; exit 1; }

statistics=$(msgfmt --check --statistics -o /dev/null "$po" 2>&1) ||
  fail "msgfmt --check rejects $po: $statistics"
echo "$statistics"
grep -qE 'fuzzy|untranslated' <<<"$statistics" && fail "not every entry is translated: $statistics"
obsolete=$(msgattrib --only-obsolete --no-wrap "$po")
[ -z "$obsolete" ] || fail "$po keeps obsolete entries:
$obsolete"
missing=$(msgcmp "$po" "$template" 2>&1) || fail "texts of the code that $po lacks:
$missing"
stale=$(msgcmp --use-untranslated "$template" "$po" 2>&1) || fail "entries of $po the code no longer has:
$stale"
source_dir=$(cd "$(dirname "$0")/../.." && pwd)
for reference in $(sed -n 's/^#: //p' "$po" | tr ' ' '\n' | sed 's/:[0-9]*$//' | sort -u); do
  [ -f "$source_dir/$reference" ] || fail "$po names $reference, which the code no longer has"
done
echo "catalogue complete"
