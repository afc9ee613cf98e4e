#!/bin/sh
# compare-cli-outputs.sh BEFORE_CLI AFTER_CLI INPUTS: records what both
# builds of tolvane-cli print, return and write over INPUTS (see
# record-cli-outputs.sh) and shows every difference; silent and 0 when none.
set -u
here=$(dirname "$0")
work=$(mktemp -d)
"$here/record-cli-outputs.sh" "$1" "$3" "$work/before" >/dev/null 2>&1
"$here/record-cli-outputs.sh" "$2" "$3" "$work/after" >/dev/null 2>&1
sed -i "s|$work/before|OUT|g" "$work"/before/*/stderr
sed -i "s|$work/after|OUT|g" "$work"/after/*/stderr
diff -r "$work/before" "$work/after"
status=$?
rm -rf "$work"
exit $status
