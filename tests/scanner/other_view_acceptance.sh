#!/bin/sh
# 64-bit Windows: the traces of one shipped signature planted where a 32-bit program
# leaves them (its Run value and browser helper object key in the 32-bit registry view,
# its file in Program Files (x86)) are found and cured by the 64-bit kwzcli, the 64-bit
# copies are never touched, and the cured file comes back from the quarantine into
# Program Files (x86). On an installation of its own, copied from the shipped one.
# Exits 77 (skipped) where Windows has one view only.
#   other_view_acceptance.sh TREE WINE_RUN
set -eu
here=$(cd "$(dirname "$0")" && pwd)
. "$here/own_install.sh"
script_args "other view acceptance" "$@"

[ "$(cat "$tree/wine-arch" 2>/dev/null)" = win64 ] || { echo "other view acceptance: one view only, skipped"; exit 77; }
prefix=$(run --prefix)
folder="$prefix/drive_c/Program Files (x86)/MyWebSearch"
file="$folder/bar/1.bin/mwsoemon.exe"
own_view_value='KwzOtherViewKeep'
make_own_install "$tree" other-view-acceptance-install "$wine_run"
cleanup() {
  run reg delete "$run_key" /v "$value" /f /reg:32 >/dev/null 2>&1 || true
  run reg delete "$run_key" /v "$own_view_value" /f >/dev/null 2>&1 || true
  run reg delete "$bho_key" /f /reg:32 >/dev/null 2>&1 || true
  rm -rf "$folder"
}
trap cleanup EXIT
cleanup

run reg add "$run_key" /v "$value" /t REG_SZ /d 'C:\PROGRA~2\MYWEBS~1\bar\1.bin\mwsoemon.exe' /f /reg:32 >/dev/null
run reg add "$bho_key" /f /reg:32 >/dev/null
# A value of the 64-bit Run key the cure has no business with.
run reg add "$run_key" /v "$own_view_value" /t REG_SZ /d keep /f >/dev/null
mkdir -p "$(dirname "$file")"
printf 'planted in the 32-bit folder\n' >"$file"
# Where Windows keeps them: not in the 64-bit view.
run reg query "$run_key" /v "$value" >/dev/null 2>&1 && fail "the planted value is in the 64-bit view"
run reg query "$bho_key" >/dev/null 2>&1 && fail "the planted key is in the 64-bit view"
run reg query 'HKLM\Software\Wow6432Node\Microsoft\Windows\CurrentVersion\Run' /v "$value" >/dev/null 2>&1 ||
  fail "the planted value is not below Wow6432Node"

out=$(cli scan | tr -d '\r')
echo "$out" | grep -q '^found 1$' || fail "scan: $(echo "$out" | tail -3)"
echo "$out" | grep -q 'input_no 112$' || fail "scan did not find item 112"

out=$(cli cure --yes | tr -d '\r') || fail "cure failed: $out"
echo "$out" | grep -q 'input_no 112 result 0$' || fail "cure: $out"
run reg query "$run_key" /v "$value" /reg:32 >/dev/null 2>&1 && fail "the 32-bit Run value is still there"
run reg query "$bho_key" /reg:32 >/dev/null 2>&1 && fail "the 32-bit BHO key is still there"
[ ! -e "$file" ] || fail "the file in Program Files (x86) is still there"
run reg query "$run_key" /v "$own_view_value" >/dev/null 2>&1 || fail "a 64-bit Run value went too"

out=$(cli quarantine list | tr -d '\r')
echo "$out" | grep -q '^1	.*	112	.*Program Files (x86).*mwsoemon\.exe$' || fail "quarantine entry: $out"
cli quarantine restore 1 >/dev/null || fail "quarantine restore failed"
printf 'planted in the 32-bit folder\n' | cmp -s - "$file" || fail "the restored file differs or is elsewhere"
[ ! -e "$prefix/drive_c/Program Files/MyWebSearch" ] || fail "the file came back into the 64-bit Program Files"
echo "other view acceptance: ok"
