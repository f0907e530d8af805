#!/usr/bin/env bash
# xdbtool_cli.sh TOOL SCRATCH: runs the database tool's commands on files of its own.
set -u
tool=$1
dir=$2
rm -rf "$dir" && mkdir -p "$dir" && cd "$dir" || exit 1
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

# expect_error NAME ARGS...: non-zero exit and exactly one line on stderr
expect_error() {
  local name=$1; shift
  "$tool" "$@" >out.txt 2>err.txt && fail "$name: exit 0"
  [ "$(wc -l <err.txt)" = 1 ] || fail "$name: stderr is not one line: $(cat err.txt)"
  grep -q '^xdbtool: ' err.txt || fail "$name: no error line"
}

# The test seal key, from the build (tests/CMakeLists.txt).
key=${KWZ_TEST_SEAL_KEY:?the test seal key is not set}
printf "create table t (n integer, s text);\ninsert into t values (1, '가나다');\ninsert into t values (2, NULL);\n" >a.sql
printf "insert into t values (3, 'it''s');\n" >b.sql

"$tool" --key $key create one.xdb a.sql b.sql || fail "create"
[ $(( $(stat -c %s one.xdb) % 8 )) = 0 ] || fail "container length not a multiple of 8"
head -c 15 one.xdb | grep -q '               ' && fail "container holds the plain header"
out=$("$tool" --key $key sql one.xdb "select n, s from t order by n;")
[ "$out" = "$(printf '1\t가나다\n2\t\n3\tit'"'"'s')" ] || fail "sql rows: $out"

# Korean text is stored in the system code page.
"$tool" --key $key unseal one.xdb plain.db || fail "unseal"
head -c 16 plain.db | od -An -c | grep -q '\\0' || fail "plain header"
grep -q "$(printf '\xb0\xa1\xb3\xaa\xb4\xd9')" plain.db || fail "CP949 bytes not stored"

# A statement that changes rows is kept; a query leaves the container alone.
before=$(sha256sum <one.xdb)
"$tool" --key $key sql one.xdb "select count(*) from t;" >/dev/null || fail "query"
[ "$(sha256sum <one.xdb)" = "$before" ] || fail "a query rewrote the container"
"$tool" --key $key sql one.xdb "delete from t where n = 2;" || fail "delete"
[ "$("$tool" --key $key sql one.xdb "select count(*) from t;")" = 2 ] || fail "change not kept"

# Every change of the database file is kept, not only changed rows; the tool says
# on stderr what it did with the container.
"$tool" --key $key sql one.xdb "select 1;" 2>said.txt >/dev/null || fail "query for the report"
[ "$(cat said.txt)" = "one.xdb unchanged, not resealed" ] || fail "query report: $(cat said.txt)"
# kept_change NAME SQL CHECK EXPECTED: SQL changes the file; CHECK afterwards prints EXPECTED.
kept_change() {
  local before
  before=$(sha256sum <one.xdb)
  "$tool" --key $key sql one.xdb "$2" >/dev/null 2>said.txt || fail "$1: exit code"
  [ "$(cat said.txt)" = "one.xdb changed, resealed" ] || fail "$1: report: $(cat said.txt)"
  [ "$(sha256sum <one.xdb)" != "$before" ] || fail "$1: container not resealed"
  local got
  got=$("$tool" --key $key sql one.xdb "$3" 2>/dev/null)
  [ "$got" = "$4" ] || fail "$1: after the change: $got"
}
kept_change "create table" "create table u (x);" \
  "select count(*) from sqlite_master where name = 'u';" 1
kept_change "create index" "create index u_x on u (x);" \
  "select count(*) from sqlite_master where type = 'index' and name = 'u_x';" 1
kept_change "drop index" "drop index u_x;" "select count(*) from sqlite_master where name = 'u_x';" 0
kept_change "drop table" "drop table u;" "select count(*) from sqlite_master where name = 'u';" 0
kept_change "pragma" "pragma user_version = 7;" "pragma user_version;" 7
[ "$("$tool" --key $key sql one.xdb "select count(*) from t;" 2>/dev/null)" = 2 ] || fail "rows lost by the schema changes"

# seal of a plain file and unseal give the bytes back
"$tool" --key $key seal plain.db two.xdb || fail "seal"
"$tool" --key $key unseal two.xdb back.db || fail "unseal back"
cmp -s plain.db back.db || fail "round trip changed the bytes"

# key from a settings file
printf '[Install]\r\nSealKeyText=%s\r\n' $key >KWZMain.ini
[ "$("$tool" --settings KWZMain.ini sql two.xdb "select count(*) from t;")" = 3 ] || fail "settings key"

# errors: one line, non-zero, nothing lost
cp one.xdb keep.xdb
expect_error "wrong key" --key b3RoZXIga2V5 sql one.xdb "select 1;"
expect_error "missing container" --key $key sql none.xdb "select 1;"
expect_error "bad SQL" --key $key sql one.xdb "selec nonsense"
expect_error "missing table" --key $key sql one.xdb "select * from nowhere;"
cmp -s one.xdb keep.xdb || fail "a failed command changed the container"
printf 'not a container' >junk.xdb
expect_error "plain file" --key $key unseal junk.xdb out.db
[ -e out.db ] && fail "unseal of junk wrote a target"
expect_error "bad key text" --key 'not base64!' create x.xdb a.sql
[ -e x.xdb ] && fail "create with a bad key wrote a container"
printf '\xff\xfe bad utf-8' >bad.sql
expect_error "invalid UTF-8" --key $key create y.xdb bad.sql
[ -e y.xdb ] && fail "create of bad SQL wrote a container"
expect_error "SQL error in file" --key $key create z.xdb b.sql
# Files beyond the whole-file bound (256 MiB) are refused like damaged ones; sparse, so cheap.
truncate -s $((256 * 1024 * 1024 + 8)) huge.bin
expect_error "oversized container" --key $key unseal huge.bin h.db
[ -e h.db ] && fail "unseal of an oversized file wrote a target"
cp two.xdb keep2.xdb
expect_error "oversized plain file" --key $key seal huge.bin two.xdb
cmp -s two.xdb keep2.xdb || fail "seal of an oversized file changed the container"
expect_error "settings without key" --settings a.sql sql one.xdb "select 1;"

# Usage errors exit 2, as kwzcli's do; --help names every command and option.
for usage in "frobnicate" "seal only-one-arg" "unseal one.xdb" "create only.xdb" "sql one.xdb" "" "--bogus sql one.xdb x"; do
  # shellcheck disable=SC2086
  expect_error "usage '$usage'" --key $key $usage
  # shellcheck disable=SC2086
  "$tool" --key $key $usage >/dev/null 2>&1
  [ $? = 2 ] || fail "usage '$usage': exit code is not 2"
done
"$tool" --help >help.txt 2>err.txt || fail "--help exit code"
[ -s err.txt ] && fail "--help wrote to stderr"
for word in create seal unseal sql --key --settings --force; do
  grep -q -- "$word" help.txt || fail "--help does not describe $word"
done

# seal refuses a container as its input: swapped arguments would seal the container.
cp plain.db plain-keep.db
expect_error "seal of a container" --key $key seal one.xdb plain.db
cmp -s plain.db plain-keep.db || fail "seal with swapped arguments replaced the plain database"
# create and unseal replace only what they would write, unless forced.
printf 'notes of the user' >notes.txt
expect_error "create over a plain file" --key $key create notes.txt a.sql
[ "$(cat notes.txt)" = "notes of the user" ] || fail "create replaced a file that is no container"
expect_error "unseal over a plain file" --key $key unseal one.xdb notes.txt
[ "$(cat notes.txt)" = "notes of the user" ] || fail "unseal replaced a file that is no database"
"$tool" --key $key unseal one.xdb back.db || fail "unseal over a database"
"$tool" --key $key create two.xdb a.sql || fail "create over a container"
"$tool" --key $key --force unseal one.xdb notes.txt || fail "unseal --force"
cmp -s notes.txt back.db || fail "unseal --force did not write the database"
printf 'notes of the user' >notes.txt
"$tool" --key $key --force create notes.txt a.sql || fail "create --force"
"$tool" --key $key sql notes.txt "select 1;" >/dev/null 2>&1 || fail "create --force did not write a container"

# A killed run's plain working copy is removed by the next run.
mkdir -p tmp
slow="with recursive c(x) as (select 1 union all select x + 1 from c where x < 300000000) select count(*) from c;"
TMPDIR=$PWD/tmp "$tool" --key $key sql one.xdb "$slow" >/dev/null 2>&1 &
pid=$!
for _ in $(seq 100); do
  ls tmp/*/* >/dev/null 2>&1 && [ -s "$(ls tmp/*/* 2>/dev/null | head -1)" ] && break
  sleep 0.1
done
kill -9 $pid 2>/dev/null; wait $pid 2>/dev/null
[ -n "$(ls -A tmp)" ] || fail "the killed run left no working copy: the check shows nothing"
TMPDIR=$PWD/tmp "$tool" --key $key sql one.xdb "select 1;" >/dev/null 2>&1 || fail "run after the kill"
[ -z "$(ls -A tmp)" ] || fail "working copy of the killed run left behind: $(ls -R tmp)"
# A copy that a living run holds stays.
TMPDIR=$PWD/tmp "$tool" --key $key sql one.xdb "$slow" >/dev/null 2>&1 &
pid=$!
for _ in $(seq 100); do ls tmp/*/* >/dev/null 2>&1 && break; sleep 0.1; done
TMPDIR=$PWD/tmp "$tool" --key $key sql one.xdb "select 1;" >/dev/null 2>&1 || fail "run beside a living one"
kill -0 $pid 2>/dev/null && { [ -n "$(ls -A tmp)" ] || fail "a living run's working copy was removed"; }
kill -9 $pid 2>/dev/null; wait $pid 2>/dev/null

[ $failures = 0 ] && echo "xdbtool: all checks passed"
exit $((failures > 0))
