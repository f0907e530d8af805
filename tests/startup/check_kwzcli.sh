#!/usr/bin/env bash
# kwzcli startup list, clean and restore on a copy of the shipped installation: list
# changes nothing, clean removes the check's own entries, and after restore the
# twelve Run-type keys and the Startup folder are exactly as before (compared as
# regedit exports and file checksums). With the 64-bit kwzcli, a value planted in the
# 32-bit registry view (reg /reg:32, stored below Wow6432Node) is listed with its view,
# removed and put back there.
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
# The 64-bit program on 64-bit Windows also reads the machine's 32-bit view.
other_view=
case $(file -b "$cli") in *x86-64*) other_view=32 ;; esac
restore_pending=
cleanup() {
  # A check that stops between clean and restore still puts the prefix's entries back.
  [ -z "$restore_pending" ] || run "$cli" --program-dir "$dir" startup restore >/dev/null 2>&1 || true
  run reg delete "HKCU\\$run_key" /v KwzCliCheckUpdater /f >/dev/null 2>&1 || true
  run reg delete "HKCU\\$run_key" /v KwzCliCheckTray /f >/dev/null 2>&1 || true
  run reg delete "HKLM\\$run_key" /v KwzCliCheckMachine /f >/dev/null 2>&1 || true
  run reg delete "HKCU\\$run_key" /v 'KwzCliCheck|Bar' /f >/dev/null 2>&1 || true
  [ -z "$other_view" ] || run reg delete "HKLM\\$run_key" /v KwzCliCheckWow /reg:32 /f >/dev/null 2>&1 || true
  rm -f "$startup/KwzCliCheck.lnk"
}
trap cleanup EXIT

snapshot() {
  local out=$work/$1 wout
  mkdir -p "$out"
  wout=$(run winepath -w "$out" 2>/dev/null)
  local hives=(HKEY_LOCAL_MACHINE HKEY_CURRENT_USER)
  [ -z "$other_view" ] || hives+=(HKEY_LOCAL_MACHINE\\Software\\Wow6432Node)
  for hive in "${hives[@]}"; do
    for k in Run RunEx RunOnce RunOnceEx RunServices RunServicesOnce; do
      local path="$hive\\Software\\Microsoft\\Windows\\CurrentVersion\\$k" name="${hive//\\/-}-$k"
      [ "$hive" = HKEY_LOCAL_MACHINE\\Software\\Wow6432Node ] && path="$hive\\Microsoft\\Windows\\CurrentVersion\\$k"
      # An absent key exports nothing. An export the first snapshot has is tried again
      # before it counts as missing: regedit under Wine now and then writes no file.
      for attempt in 1 2 3; do
        run regedit /e "$wout\\$name.reg" "$path" >/dev/null 2>&1 || true
        [ -e "$out/$name.reg" ] || [ ! -e "$work/before/$name.reg" ] && break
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
if [ -n "$other_view" ]; then
  run reg add "HKLM\\$run_key" /v KwzCliCheckWow /d 'C:\Nowhere\kwzclicheck wow.exe /x' /reg:32 /f >/dev/null
  run reg query "HKLM\\Software\\Wow6432Node\\Microsoft\\Windows\\CurrentVersion\\Run" /v KwzCliCheckWow >/dev/null \
    || { echo "reg /reg:32 did not write into Wow6432Node"; exit 1; }
fi
snapshot before

list=$(run "$cli" --program-dir "$dir" startup list)
for name in KwzCliCheckUpdater KwzCliCheckTray KwzCliCheckMachine KwzCliCheck.lnk; do
  grep -q "^remove	.*	$name	" <<<"$list" || { echo "list does not remove $name:"; echo "$list"; exit 1; }
done
if [ -n "$other_view" ]; then
  grep -qF "$(printf 'remove\tHKEY_LOCAL_MACHINE\\%s (32-bit)\tKwzCliCheckWow\t' "$run_key")" <<<"$list" \
    || { echo "list does not show the 32-bit view's value with its view:"; echo "$list"; exit 1; }
  grep -qF "$(printf 'HKEY_LOCAL_MACHINE\\%s (64-bit)\tKwzCliCheckMachine\t' "$run_key")" <<<"$list" \
    || { echo "list does not show the 64-bit view's value with its view:"; echo "$list"; exit 1; }
fi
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
if [ -n "$other_view" ]; then
  if run reg query "HKLM\\$run_key" /v KwzCliCheckWow /reg:32 >/dev/null 2>&1; then echo "32-bit view's value not removed"; exit 1; fi
  grep -q "^HKEY_LOCAL_MACHINE:32|Software.Microsoft.Windows.CurrentVersion.Run|KwzCliCheckWow|" \
    "$work/install/SystemBackup/StartProg/StartProg.Dat" || { echo "StartProg.Dat lacks the 32-bit view's line"; exit 1; }
fi

run "$cli" --program-dir "$dir" startup restore
restore_pending=
snapshot after
diff -r "$work/before" "$work/after" || { echo "restore did not put everything back"; exit 1; }
echo "registry and Startup folder as before"
