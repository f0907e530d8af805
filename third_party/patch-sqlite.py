#!/usr/bin/env python3
"""Build-time change to the SQLite amalgamation.

Automatic indexes (for PRIMARY KEY and UNIQUE) are named "Marquil_Index_<table>_<n>"
so that files match the ones the older engine generation wrote. The name is made in
one place and recognised in two others (table rename, query-plan trace); all three
change together. Code 26 keeps the old generation's message. A database whose read or write version byte exceeds 1 is refused
as "not a database", as the old generation did. The usable page size (page size less
the reserved bytes) must be at least 500 bytes, as the file format of that generation
says; the engine's own writer never makes a smaller one.

Every replacement must match exactly once, otherwise the patch fails loudly.
"""
import sys

src, dst = sys.argv[1], sys.argv[2]
text = open(src, encoding="latin-1").read()

edits = [
    # creation of the name
    ('zName = sqlite3MPrintf(db, "sqlite_autoindex_%s_%d", pTab->zName, n);',
     'zName = sqlite3MPrintf(db, "Marquil_Index_%s_%d", pTab->zName, n);'),
    # ALTER TABLE RENAME carries automatic index names over to the new table name
    ("\"WHEN name LIKE 'sqliteX_autoindex%%' ESCAPE 'X' \"",
     "\"WHEN name LIKE 'MarquilX_IndexX_%%' ESCAPE 'X' \""),
    ("\"'sqlite_autoindex_' || %Q || substr(name,%d+18) \"",
     "\"'Marquil_Index_' || %Q || substr(name,%d+15) \""),
    # query-plan trace shortens automatic index names
    ('if( strncmp(zName, "sqlite_autoindex_", 17)==0 ){',
     'if( strncmp(zName, "Marquil_Index_", 14)==0 ){'),
    # the old generation's text for code 26, which callers show and match
    ('/* SQLITE_NOTADB      */ "file is not a database",',
     '/* SQLITE_NOTADB      */ "file is encrypted or is not a database",'),
    # with WAL omitted, a read version above 1 is refused like a write version above 1
    ("""    if( page1[18]>1 ){
      pBt->btsFlags |= BTS_READ_ONLY;
    }
    if( page1[19]>1 ){""",
     """    if( page1[18]>1 ){
      goto page1_init_failed;
    }
    if( page1[19]>1 ){"""),
    # usable page size of at least 500 bytes on opening
    ("""    if( usableSize<480 ){
      goto page1_init_failed;""",
     """    if( usableSize<500 ){
      goto page1_init_failed;"""),
    # and when a page size and reserve are set: 512-byte pages hold at most 12 reserved bytes
    ("if( nReserve>32 && pageSize==512 ) pageSize = 1024;",
     "if( nReserve>12 && pageSize==512 ) pageSize = 1024;"),
]

for old, new in edits:
    n = text.count(old)
    if n != 1:
        sys.exit("patch-sqlite: expected one match, found %d, for: %s" % (n, old.splitlines()[0]))
    text = text.replace(old, new)

if "sqlite_autoindex" in text.replace("sqlite3_autoindex", ""):
    # comments may still mention the old name; code must not
    for i, line in enumerate(text.splitlines(), 1):
        s = line.strip()
        if "sqlite_autoindex" in s and not s.startswith(("*", "/*", "**")):
            sys.exit("patch-sqlite: unpatched automatic index name at line %d" % i)

open(dst, "w", encoding="latin-1").write(text)
