#!/usr/bin/env bash
# xdbtool_cross.sh NATIVE_TOOL WINDOWS_TOOL WINE_RUN SCRATCH: each build's tool creates a
# container, the other build's tool reads it and changes it, and the first reads it back.
set -u
native=$1
windows=$2
wine_run=$3
dir=$4
rm -rf "$dir" && mkdir -p "$dir" && cd "$dir" || exit 1
# The test seal key, from the build (tests/CMakeLists.txt).
key=${KWZ_TEST_SEAL_KEY:?the test seal key is not set}
win() { "$wine_run" "$windows" --key $key "$@"; }
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

printf "create table t (n integer, s text unique);\ninsert into t values (1, 'one');\n" >t.sql

"$native" --key $key create native.xdb t.sql || fail "native create"
[ "$(win sql "Z:$dir/native.xdb" "select s from t where n = 1;" | tr -d '\r')" = one ] || fail "Windows build cannot read the native container"
win sql "Z:$dir/native.xdb" "insert into t values (2, 'two');" || fail "Windows build cannot change the native container"
[ "$("$native" --key $key sql native.xdb "select count(*) from t;")" = 2 ] || fail "native cannot read the Windows reseal"

win create "Z:$dir/windows.xdb" "Z:$dir/t.sql" || fail "Windows create"
[ "$("$native" --key $key sql windows.xdb "select name from sqlite_master where type = 'index';")" = Marquil_Index_t_1 ] \
  || fail "native cannot read the Windows container or its index"
"$native" --key $key sql windows.xdb "insert into t values (3, 'three');" || fail "native change"
[ "$(win sql "Z:$dir/windows.xdb" "select count(*) from t;" | tr -d '\r')" = 2 ] || fail "Windows cannot read the native reseal"

# The Windows unseal writes a plain copy for the tool's user: not hidden (attrib's
# first columns), also over an earlier copy, and nothing is left beside it.
hidden() { "$wine_run" attrib "Z:$dir/$1" | tr -d '\r' | cut -c1-12 | grep -q H; }
win unseal "Z:$dir/native.xdb" "Z:$dir/plain.db" || fail "Windows unseal"
hidden plain.db && fail "the Windows unseal wrote a hidden file"
win unseal "Z:$dir/native.xdb" "Z:$dir/plain.db" || fail "Windows unseal over a database"
hidden plain.db && fail "the Windows unseal over a database left a hidden file"
[ "$(ls -A | sort | tr '\n' ' ')" = "native.xdb plain.db t.sql windows.xdb " ] || fail "files left beside: $(ls -A)"

[ $failures = 0 ] && echo "cross-build containers: all checks passed"
exit $((failures > 0))
