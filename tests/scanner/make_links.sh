#!/bin/sh
# Links for the scanner's folder-row and quarantine tests, made from the Linux side (links made
# inside Wine are not real). They live in the test prefix's home folder and point
# into the build tree: KwzScanLinks/Linked/inner -> <tree>/scanner-link-target.
# Wine shows folder links with the reparse-point attribute; links to files look
# like plain files there, so none are made.
set -eu
tree=$1
wine_run=$2
"$wine_run" --tree "$tree" cmd.exe /c exit >/dev/null 2>&1 || true
home=$tree/sandbox/prefix/drive_c/users/$(id -un)
target=$tree/scanner-link-target
mkdir -p "$target" "$home/KwzScanLinks/Linked"
printf 'keep me\n' >"$target/precious.txt"
ln -sfn "$target" "$home/KwzScanLinks/Linked/inner"
# For the quarantine: a folder on the way to a kept file's path swapped for a link,
# KwzQuarantineLinks/Swapped -> <tree>/quarantine-link-target.
qtarget=$tree/quarantine-link-target
mkdir -p "$qtarget" "$home/KwzQuarantineLinks"
ln -sfn "$qtarget" "$home/KwzQuarantineLinks/Swapped"
