#!/bin/sh
# tools/demo-traces on the tree's demo installation: planted, a kwzcli scan finds the
# four items (also after they were cured once); removed, it finds none of them. The
# installation's "conf.xdb" and the quarantine its cure fills are put back.
#   demo_traces.sh TREE WINE_RUN
set -eu
tree=$1
wine_run=$2
here=$(cd "$(dirname "$0")" && pwd)
traces=$here/../../tools/demo-traces
cli="$tree/tools/kwzcli.exe"
fail() { echo "demo traces: $*" >&2; exit 1; }
. "$here/demo_state.sh"
save_demo_state "$tree"
cleanup() {
  "$traces" "$tree" --remove >/dev/null 2>&1 || true
  restore_demo_state
}
trap cleanup EXIT
scan() { "$wine_run" --tree "$tree" "$cli" scan | tr -d '\r' | grep -a 'input_no' | sed 's/.*input_no //' | tr '\n' ' '; }

"$traces" "$tree" >/dev/null
[ "$(scan)" = "101 103 104 107 " ] || fail "planted: found $(scan)"
"$wine_run" --tree "$tree" "$cli" cure --yes >/dev/null || fail "the cure failed"
[ "$(scan)" = "" ] || fail "after the cure: found $(scan)"
"$traces" "$tree" >/dev/null
[ "$(scan)" = "101 103 104 107 " ] || fail "planted after a cure: found $(scan)"
"$traces" "$tree" --remove >/dev/null
[ "$(scan)" = "" ] || fail "removed: found $(scan)"
"$traces" "$tree" --bogus >/dev/null 2>&1 && fail "an unknown option was accepted"
echo "demo traces: planted, cured, planted again and removed"
