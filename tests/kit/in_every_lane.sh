#!/bin/sh
# Runs a set-up command once for every lane of a Windows tree's tests (kwz test runs
# them side by side, each lane with its own prefix), with PREFIX naming that lane's
# prefix, made first if it is new. KWZ_LANES (set by kwz) says how many lanes there
# are; without it (a plain ctest in the tree) the tests run on the tree's own sandbox.
#   in_every_lane.sh TREE WINE_RUN COMMAND...
set -eu
tree=$1 wine_run=$2
shift 2
in_lane() {
  "$wine_run" --tree "$tree" cmd.exe /c exit >/dev/null 2>&1 || true
  PREFIX=$("$wine_run" --tree "$tree" --prefix) "$@"
}
if [ -z "${KWZ_LANES:-}" ]; then
  (unset KWZ_LANE CTEST_RESOURCE_GROUP_0_LANES; in_lane "$@")
  exit
fi
lane=0
while [ "$lane" -lt "$KWZ_LANES" ]; do
  export KWZ_LANE=$lane
  in_lane "$@"
  lane=$((lane + 1))
done
