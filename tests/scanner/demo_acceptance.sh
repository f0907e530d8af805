#!/bin/sh
# The demo installation end to end: plant the traces of one shipped signature (its
# Run value, its browser helper object key, its file), then scan, cure, read the
# history and scan again with kwzcli, and put the cured file back from the quarantine;
# then cure a lone Run value. On an installation of its own, copied from the shipped one.
#   demo_acceptance.sh TREE WINE_RUN
set -eu
here=$(cd "$(dirname "$0")" && pwd)
. "$here/own_install.sh"
script_args "demo acceptance" "$@"

folder="$("$wine_run" --tree "$tree" --prefix)/drive_c/Program Files/MyWebSearch"
file="$folder/bar/1.bin/mwsoemon.exe"
make_own_install "$tree" demo-acceptance-install "$wine_run"
cleanup() {
  run reg delete "$run_key" /v "$value" /f >/dev/null 2>&1 || true
  run reg delete "$bho_key" /f >/dev/null 2>&1 || true
  rm -rf "$folder"
}
trap cleanup EXIT

run reg add "$run_key" /v "$value" /t REG_SZ /d 'C:\PROGRA~1\MYWEBS~1\bar\1.bin\mwsoemon.exe' /f >/dev/null
run reg add "$bho_key" /f >/dev/null
mkdir -p "$(dirname "$file")"
printf 'planted\n' >"$file"

out=$(cli scan | tr -d '\r')
echo "$out" | grep -q '^found 1$' || fail "first scan: $(echo "$out" | tail -3)"
echo "$out" | grep -q 'input_no 112$' || fail "first scan did not find item 112"

out=$(cli cure --yes | tr -d '\r') || fail "cure failed: $out"
echo "$out" | grep -q 'input_no 112 result 0$' || fail "cure: $out"
run reg query "$run_key" /v "$value" >/dev/null 2>&1 && fail "the Run value is still there"
run reg query "$bho_key" >/dev/null 2>&1 && fail "the BHO key is still there"
[ ! -e "$file" ] || fail "the file is still there"

today=$(date +%Y%m%d)
out=$(cli history | tr -d '\r')
echo "$out" | grep -q "^112	0	$today\$" || fail "history: $out"

# The cure kept the file: it comes back byte for byte, and leaves the quarantine.
out=$(cli quarantine list | tr -d '\r')
echo "$out" | grep -q '^1 files$' || fail "quarantine list: $out"
echo "$out" | grep -q '^1	.*	112	8	.*mwsoemon\.exe$' || fail "quarantine entry: $out"
cli quarantine restore 1 >/dev/null || fail "quarantine restore failed"
printf 'planted\n' | cmp -s - "$file" || fail "the restored file differs"
out=$(cli quarantine list | tr -d '\r')
echo "$out" | grep -q '^0 files$' || fail "quarantine list after restore: $out"
rm -f "$file"

out=$(cli scan | tr -d '\r')
echo "$out" | grep -q '^found 0$' || fail "second scan: $(echo "$out" | tail -3)"
echo "$out" | grep -q 'Adware.MyWebSearch' && fail "the cured item was tested again"
# Only the Run value left: removing that one trace is a cure that succeeded.
cp "$tree/shipped/db/conf.xdb" "$conf"
run reg add "$run_key" /v "$value" /t REG_SZ /d 'C:\PROGRA~1\MYWEBS~1\bar\1.bin\mwsoemon.exe' /f >/dev/null
out=$(cli scan | tr -d '\r')
echo "$out" | grep -q '^found 1$' || fail "value-only scan: $(echo "$out" | tail -3)"
out=$(cli cure --yes | tr -d '\r') || fail "value-only cure failed: $out"
echo "$out" | grep -q 'input_no 112 result 0$' || fail "value-only cure: $out"
run reg query "$run_key" /v "$value" >/dev/null 2>&1 && fail "the Run value is still there"
out=$(cli history | tr -d '\r')
echo "$out" | grep -q "^112	0	$today\$" || fail "value-only history: $out"
echo "demo acceptance: ok"
