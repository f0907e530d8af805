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

key=dGVzdCBrZXkgb2YgdGhlIHN1aXRl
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
expect_error "unknown command" --key $key frobnicate
expect_error "settings without key" --settings a.sql sql one.xdb "select 1;"
expect_error "usage" --key $key seal only-one-arg

[ $failures = 0 ] && echo "xdbtool: all checks passed"
exit $((failures > 0))
