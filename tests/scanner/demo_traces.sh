#!/bin/sh
# tools/demo-traces: planted, a kwzcli scan finds the four items (also after they were
# cured once); removed, it finds none of them. The scans, the cure and the history the
# tool clears are those of an installation of its own, copied from the shipped one.
#   demo_traces.sh TREE WINE_RUN
set -eu
here=$(cd "$(dirname "$0")" && pwd)
traces=$here/../../tools/demo-traces
. "$here/own_install.sh"
script_args "demo traces" "$@"
make_own_install "$tree" demo-traces-install "$wine_run"
cleanup() { "$traces" "$tree" --remove >/dev/null 2>&1 || true; }
trap cleanup EXIT
scan() { cli scan | tr -d '\r' | grep -a 'input_no' | sed 's/.*input_no //' | tr '\n' ' '; }

"$traces" "$tree" --install "$install" >/dev/null
[ "$(scan)" = "101 103 104 107 " ] || fail "planted: found $(scan)"
cli cure --yes >/dev/null || fail "the cure failed"
[ "$(scan)" = "" ] || fail "after the cure: found $(scan)"
"$traces" "$tree" --install "$install" >/dev/null
[ "$(scan)" = "101 103 104 107 " ] || fail "planted after a cure: found $(scan)"
"$traces" "$tree" --remove --install "$install" >/dev/null
[ "$(scan)" = "" ] || fail "removed: found $(scan)"
"$traces" "$tree" --bogus >/dev/null 2>&1 && fail "an unknown option was accepted"
echo "demo traces: planted, cured, planted again and removed"
