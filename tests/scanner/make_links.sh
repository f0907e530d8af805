#!/bin/sh
# Links for the scanner's folder-row tests, made from the Linux side (links made
# inside Wine are not real). They live in the home folder of every lane's prefix and
# point into the build tree: KwzScanLinks/Linked/inner -> <tree>/scanner-link-target.
# Wine shows folder links with the reparse-point attribute; links to files look
# like plain files there, so none are made.
set -eu
tree=$1
wine_run=$2
kit=$(cd "$(dirname "$0")/../kit" && pwd)
target=$tree/scanner-link-target
mkdir -p "$target"
printf 'keep me\n' >"$target/precious.txt"
# shellcheck disable=SC2016
"$kit/in_every_lane.sh" "$tree" "$wine_run" sh -c '
  home=$PREFIX/drive_c/users/$(id -un)
  mkdir -p "$home/KwzScanLinks/Linked"
  ln -sfn "$1" "$home/KwzScanLinks/Linked/inner"' sh "$target"
