#!/usr/bin/env bash
# kwzcli startup list, clean and restore on a copy of the shipped installation: list
# changes nothing, clean removes the check's own entries, and after restore the
# twelve Run-type keys and the Startup folder are exactly as before (compared as
# regedit exports and file checksums).
#   check_kwzcli.sh TREE KWZCLI_EXE INSTALL_DIR
set -euo pipefail
tree=$1 cli=$2 install=$3
root=$(cd "$(dirname "$0")/../.." && pwd)
run() { "$root/tools/wine-run" --tree "$tree" "$@"; }
work=$tree/tests/startup/cli-check
rm -rf "$work" && mkdir -p "$work"
cp -r "$install" "$work/install"
rm -rf "$work/install/SystemBackup/StartProg"
dir=$(run winepath -w "$work/install" 2>/dev/null)
prefix=$(run --prefix)
startup=$(find "$prefix/drive_c/users/$(whoami)" -ipath '*Programs/Startup' -type d | head -1)
[ -d "$startup" ] || { echo "no Startup folder in the prefix"; exit 1; }

run_key='Software\Microsoft\Windows\CurrentVersion\Run'
restore_pending=
cleanup() {
  # A check that stops between clean and restore still puts the prefix's entries back.
  [ -z "$restore_pending" ] || run "$cli" --program-dir "$dir" startup restore >/dev/null 2>&1 || true
  run reg delete "HKCU\\$run_key" /v KwzCliCheckUpdater /f >/dev/null 2>&1 || true
  run reg delete "HKCU\\$run_key" /v KwzCliCheckTray /f >/dev/null 2>&1 || true
  run reg delete "HKLM\\$run_key" /v KwzCliCheckMachine /f >/dev/null 2>&1 || true
  run reg delete "HKCU\\$run_key" /v 'KwzCliCheck|Bar' /f >/dev/null 2>&1 || true
  rm -f "$startup/KwzCliCheck.lnk"
}
trap cleanup EXIT

snapshot() {
  local out=$work/$1
  mkdir -p "$out"
  for hive in HKEY_LOCAL_MACHINE HKEY_CURRENT_USER; do
    for k in Run RunEx RunOnce RunOnceEx RunServices RunServicesOnce; do
      # An absent key exports nothing. An export the first snapshot has is tried again
      # before it counts as missing: regedit under Wine now and then writes no file.
      for attempt in 1 2 3; do
        run regedit /e "$(run winepath -w "$out" 2>/dev/null)\\$hive-$k.reg" \
          "$hive\\Software\\Microsoft\\Windows\\CurrentVersion\\$k" >/dev/null 2>&1 || true
        [ -e "$out/$hive-$k.reg" ] || [ ! -e "$work/before/$hive-$k.reg" ] && break
      done
    done
  done
  (cd "$startup" && find . -type f -exec md5sum {} \; | sort) >"$out/startup.txt"
}

run reg add "HKCU\\$run_key" /v KwzCliCheckUpdater /d 'C:\Program Files\KwzCliCheck\qttask.exe -atboottime' /f >/dev/null
run reg add "HKCU\\$run_key" /v KwzCliCheckTray /d 'C:\Nowhere\kwzclicheck tray.exe' /f >/dev/null
run reg add "HKLM\\$run_key" /v KwzCliCheckMachine /d 'kwzclicheck_missing.exe' /f >/dev/null
# Its StartProg.Dat line would read back as the name "KwzCliCheck": kept and reported.
run reg add "HKCU\\$run_key" /v 'KwzCliCheck|Bar' /d 'C:\Nowhere\kwzclicheck_bar.exe' /f >/dev/null
printf 'check shortcut' >"$startup/KwzCliCheck.lnk"
snapshot before

list=$(run "$cli" --program-dir "$dir" startup list)
for name in KwzCliCheckUpdater KwzCliCheckTray KwzCliCheckMachine KwzCliCheck.lnk; do
  grep -q "^remove	.*	$name	" <<<"$list" || { echo "list does not remove $name:"; echo "$list"; exit 1; }
done
snapshot listed
diff -r "$work/before" "$work/listed" >/dev/null || { echo "list changed something"; exit 1; }

restore_pending=1
clean=$(run "$cli" --program-dir "$dir" startup clean)
echo "$clean"
removed=$(sed -n 's/^examined [0-9-]* removed \([0-9]*\)\r*$/\1/p' <<<"$clean")
[ -n "$removed" ] && [ "$removed" -ge 4 ] || { echo "clean removed too little: $clean"; exit 1; }
if run reg query "HKCU\\$run_key" /v KwzCliCheckTray >/dev/null 2>&1; then echo "value not removed"; exit 1; fi
grep -qF "$(printf 'kept\tHKEY_CURRENT_USER\\%s\tKwzCliCheck|Bar\t' "$run_key")" <<<"$clean" || { echo "clean does not report the kept value"; exit 1; }
run reg query "HKCU\\$run_key" /v 'KwzCliCheck|Bar' >/dev/null 2>&1 || { echo "a value its line cannot put back was removed"; exit 1; }
[ ! -e "$startup/KwzCliCheck.lnk" ] || { echo "shortcut not removed"; exit 1; }

run "$cli" --program-dir "$dir" startup restore
restore_pending=
snapshot after
diff -r "$work/before" "$work/after" || { echo "restore did not put everything back"; exit 1; }
echo "registry and Startup folder as before"
