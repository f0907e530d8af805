# The SQL engine: the pinned amalgamation, fetched at configure time and compiled once
# per tree as its own library. The compile-time options give the system's file format:
# header of fifteen spaces, schema format 1, 1024-byte pages, 2000-page cache, the
# "sqlite_" temp prefix, and no WAL (the old engine generation has none).

# The script returns at once when the patched copy matches it.
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
  ${CMAKE_SOURCE_DIR}/third_party/fetch-sqlite.sh ${CMAKE_SOURCE_DIR}/third_party/patch-sqlite.py)
execute_process(
    COMMAND ${CMAKE_SOURCE_DIR}/third_party/fetch-sqlite.sh ${KWZ_SQLITE_DIR}
    RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "could not fetch the SQLite amalgamation")
endif()

add_library(kwz_sqlite STATIC ${KWZ_SQLITE_DIR}/sqlite3.c)
target_include_directories(kwz_sqlite SYSTEM PUBLIC ${KWZ_SQLITE_DIR})
target_compile_definitions(kwz_sqlite PRIVATE
  "SQLITE_FILE_HEADER=\"               \""
  SQLITE_DEFAULT_FILE_FORMAT=1
  SQLITE_DEFAULT_PAGE_SIZE=1024
  SQLITE_DEFAULT_CACHE_SIZE=2000
  "SQLITE_TEMP_FILE_PREFIX=\"sqlite_\""
  SQLITE_OMIT_WAL
  SQLITE_THREADSAFE=1
  SQLITE_DEFAULT_MEMSTATUS=0
  SQLITE_OMIT_LOAD_EXTENSION)
# Nobody steps into the engine: no debug information, which took a third of its compile
# time. The trees that ship nothing (native, fuzz) take -O1, which halves the rest.
if(WIN32)
  target_compile_options(kwz_sqlite PRIVATE -O2 -g0 -w)
else()
  target_compile_options(kwz_sqlite PRIVATE -O1 -g0 -w)
endif()
if(NOT WIN32)
  find_package(Threads REQUIRED)
  target_link_libraries(kwz_sqlite PUBLIC Threads::Threads m)
endif()
