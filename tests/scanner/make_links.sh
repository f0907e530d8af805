#!/bin/sh
# Links for the scanner's folder-row and quarantine tests, made from the Linux side
# (links made inside Wine are not real). They live in the home folder of every lane's
# prefix and point into the build tree: KwzScanLinks/Linked/inner ->
# <tree>/scanner-link-target, and for the quarantine a folder on the way to a kept
# file's path swapped for a link, KwzQuarantineLinks/Swapped -> <tree>/quarantine-link-target.
# Wine shows folder links with the reparse-point attribute; links to files look
# like plain files there, so none are made.
set -eu
tree=$1
wine_run=$2
kit=$(cd "$(dirname "$0")/../kit" && pwd)
target=$tree/scanner-link-target
qtarget=$tree/quarantine-link-target
mkdir -p "$target" "$qtarget"
printf 'keep me\n' >"$target/precious.txt"
# shellcheck disable=SC2016
"$kit/in_every_lane.sh" "$tree" "$wine_run" sh -c '
  home=$PREFIX/drive_c/users/$(id -un)
  mkdir -p "$home/KwzScanLinks/Linked" "$home/KwzQuarantineLinks"
  ln -sfn "$1" "$home/KwzScanLinks/Linked/inner"
  ln -sfn "$2" "$home/KwzQuarantineLinks/Swapped"' sh "$target" "$qtarget"
