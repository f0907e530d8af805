#!/bin/sh
# Runs a set-up command once for every lane of a Windows tree's tests (kwz test runs
# them side by side, each lane with its own prefix), with PREFIX naming that lane's
# prefix, made first if it is new. KWZ_LANES (set by kwz) says how many lanes there are.
#   in_every_lane.sh TREE WINE_RUN COMMAND...
set -eu
tree=$1 wine_run=$2
shift 2
lane=0
while [ "$lane" -lt "${KWZ_LANES:-1}" ]; do
  KWZ_LANE=$lane "$wine_run" --tree "$tree" cmd.exe /c exit >/dev/null 2>&1 || true
  PREFIX=$(KWZ_LANE=$lane "$wine_run" --tree "$tree" --prefix) "$@"
  lane=$((lane + 1))
done
