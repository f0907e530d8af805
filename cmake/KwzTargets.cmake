# Two trees share one source list per directory:
#   CORE sources include no <windows.h> and are built in both trees;
#   WIN sources are built only for Windows.
# The native tree runs the core under AddressSanitizer and UBSan.

if(WIN32)
  set(KWZ_WINDOWS ON)
  add_compile_definitions(_WIN32_WINNT=0x0501 WINVER=0x0501 WIN32_LEAN_AND_MEAN NOMINMAX)
  add_compile_options(-finput-charset=UTF-8 -fexec-charset=CP949 -Wall -Wextra)
  set(CMAKE_EXE_LINKER_FLAGS "${CMAKE_EXE_LINKER_FLAGS} -static -static-libgcc -static-libstdc++")
  set(CMAKE_RC_FLAGS "${CMAKE_RC_FLAGS} -c 65001")
else()
  set(KWZ_WINDOWS OFF)
  set(KWZ_SANITIZE -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  if(KWZ_FUZZ)
    # The fuzz tree's libraries carry the coverage the fuzzer steers by.
    list(APPEND KWZ_SANITIZE -fsanitize=fuzzer-no-link)
  endif()
  # Nothing built here ships: -O1, as the sanitizers advise, compiles a third faster.
  add_compile_options(-Wall -Wextra -O1)
endif()

# <windows.h> and the standard headers every Windows source uses, parsed once per tree
# (about a second of every such file's compile time).
if(KWZ_WINDOWS)
  add_library(kwz_win_pch OBJECT ${CMAKE_CURRENT_LIST_DIR}/win_pch.cpp)
  target_precompile_headers(kwz_win_pch PRIVATE <windows.h> <algorithm> <map> <memory> <string> <vector>)
endif()

# Libraries, the command table and test programs compile their sources in batches of
# eight, one compiler run each: the parsed headers (and in the Windows trees the
# precompiled one, 86 MB to load) then cost once per batch, not once per file. That cut
# the 64-bit tree's build from 616 to 462 processor-seconds, the native one's from 193
# to 142. The fuzz tree compiles every platform-free file on its own, so a file that
# leans on another's includes still fails there.
if(KWZ_FUZZ)
  set(kwz_unity_default OFF)
else()
  set(kwz_unity_default ON)
endif()
option(KWZ_UNITY "compile each target's sources in batches" ${kwz_unity_default})

# kwz_library(NAME CORE src... WIN src... LINK lib...)
function(kwz_library name)
  cmake_parse_arguments(A "" "" "CORE;WIN;LINK;WINLINK" ${ARGN})
  set(srcs ${A_CORE})
  if(KWZ_WINDOWS)
    list(APPEND srcs ${A_WIN})
  endif()
  add_library(${name} STATIC ${srcs})
  set_target_properties(${name} PROPERTIES UNITY_BUILD ${KWZ_UNITY})
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${A_LINK})
  if(KWZ_WINDOWS)
    target_link_libraries(${name} PUBLIC ${A_WINLINK})
    # Windows sources reuse the tree's parsed <windows.h>; core sources must build
    # without it, so they keep parsing only what they include.
    if(A_WIN)
      target_precompile_headers(${name} REUSE_FROM kwz_win_pch)
      set_source_files_properties(${A_CORE} PROPERTIES SKIP_PRECOMPILE_HEADERS ON)
    endif()
  else()
    target_compile_options(${name} PRIVATE ${KWZ_SANITIZE})
    target_link_options(${name} PUBLIC ${KWZ_SANITIZE})
  endif()
endfunction()

# kwz_test(NAME SOURCES src... LINK lib... [WIN_ONLY] [NATIVE_ONLY])
# One CTest entry per executable. Windows tests run under the Wine runner, one at a
# time, because they share the prefix's registry, services and folders.
# kwz_lane_test(NAME): a Windows test that holds one lane while it runs (kwz test runs
# the lanes side by side, each a prefix and display of its own; see tools/wine-run),
# with its time-out from tests/Timeouts.cmake.
function(kwz_lane_test name)
  set(timeout 600)
  if(DEFINED KWZ_TIMEOUT_${name})
    set(timeout ${KWZ_TIMEOUT_${name}})
  endif()
  set_tests_properties(${name} PROPERTIES RESOURCE_GROUPS lanes:1 TIMEOUT ${timeout})
  if(DEFINED KWZ_COST_${name})
    set_tests_properties(${name} PROPERTIES COST ${KWZ_COST_${name}})
  endif()
endfunction()

function(kwz_test name)
  cmake_parse_arguments(A "WIN_ONLY;NATIVE_ONLY" "" "SOURCES;LINK" ${ARGN})
  if(A_WIN_ONLY AND NOT KWZ_WINDOWS)
    return()
  endif()
  if(A_NATIVE_ONLY AND KWZ_WINDOWS)
    return()
  endif()
  add_executable(${name} ${A_SOURCES})
  set_target_properties(${name} PROPERTIES UNITY_BUILD ${KWZ_UNITY})
  # A batch includes test files as headers, and GCC then warns about every fixture in an
  # anonymous namespace (meant for headers that several files include).
  if(KWZ_UNITY AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    target_compile_options(${name} PRIVATE -Wno-subobject-linkage)
  endif()
  target_link_libraries(${name} PRIVATE ${A_LINK} kwz_gtest_main)
  target_compile_definitions(${name} PRIVATE KWZ_TEST_DATA="${CMAKE_SOURCE_DIR}/tests/data")
  if(A_WIN_ONLY AND TARGET kwz_test_win_pch)
    target_precompile_headers(${name} REUSE_FROM kwz_test_win_pch)
  elseif(TARGET kwz_test_pch)
    target_precompile_headers(${name} REUSE_FROM kwz_test_pch)
  endif()
  if(NOT KWZ_WINDOWS)
    target_compile_options(${name} PRIVATE ${KWZ_SANITIZE})
    target_link_options(${name} PRIVATE ${KWZ_SANITIZE})
  endif()
  add_test(NAME ${name} COMMAND ${name})
  # Platform-free tests (built in every tree) are the quick loop's under Wine.
  if(NOT A_WIN_ONLY)
    set_tests_properties(${name} PROPERTIES LABELS core)
  endif()
  if(KWZ_WINDOWS)
    kwz_lane_test(${name})
  else()
    set_tests_properties(${name} PROPERTIES TIMEOUT 300)
  endif()
endfunction()

# zlib: the static mingw build for Windows (no DLL beside the program), the system one natively.
if(KWZ_WINDOWS)
  add_library(kwz_zlib INTERFACE)
  target_link_libraries(kwz_zlib INTERFACE ${CMAKE_FIND_ROOT_PATH}/lib/libz.a)
else()
  find_package(ZLIB REQUIRED)
  add_library(kwz_zlib INTERFACE)
  target_link_libraries(kwz_zlib INTERFACE ZLIB::ZLIB)
endif()

# Fuzz targets of every folder hang on this one target; the fuzz tree builds only it.
if(KWZ_FUZZ AND NOT TARGET kwz_fuzz_targets)
  add_custom_target(kwz_fuzz_targets)
endif()

# kwz_fuzz_target(NAME SOURCES src... LINK lib... RUNS n)
# A libFuzzer executable: its harness sources over the platform-free part of the
# libraries it links (fuzz tree only, so the libraries' own source lists are used), and
# a bounded CTest run from the committed seeds in corpus/NAME beside it. What the run
# finds stays in the build tree.
function(kwz_fuzz_target name)
  if(KWZ_WINDOWS OR NOT KWZ_FUZZ)
    return()
  endif()
  cmake_parse_arguments(A "" "RUNS" "SOURCES;LINK" ${ARGN})
  if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    message(FATAL_ERROR "KWZ_FUZZ needs clang (configure with CC=clang CXX=clang++)")
  endif()
  set(flags -fsanitize=fuzzer,address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_executable(${name} ${A_SOURCES})
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR})
  target_compile_options(${name} PRIVATE ${flags})
  target_link_options(${name} PRIVATE ${flags})
  target_link_libraries(${name} PRIVATE ${A_LINK})
  add_dependencies(kwz_fuzz_targets ${name})
  set(seeds ${CMAKE_CURRENT_SOURCE_DIR}/corpus/${name})
  if(NOT IS_DIRECTORY ${seeds})
    message(FATAL_ERROR "fuzz target ${name} has no seeds in ${seeds}")
  endif()
  set(work ${CMAKE_CURRENT_BINARY_DIR}/corpus-${name})
  file(MAKE_DIRECTORY ${work})
  add_test(NAME ${name}
    COMMAND ${name} -runs=${A_RUNS} -artifact_prefix=${CMAKE_CURRENT_BINARY_DIR}/ ${work} ${seeds}
    WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})
  set_tests_properties(${name} PROPERTIES TIMEOUT 300 LABELS fuzz)
endfunction()

# Containers sealed at build time are made by this tree's own database tool under Wine,
# or, where this tree's programs cannot run on this machine, by the native twin, which
# writes the same containers (the cross-build test proves it).
set(KWZ_HOST_XDBTOOL "" CACHE FILEPATH "native xdbtool for build-time sealing in place of this tree's own")

# kwz_xdbtool_create(CMD_VAR DEPENDS_VAR OUTPUT out.xdb [KEY text | SETTINGS file] SOURCES file.sql...)
# Sets CMD_VAR to the command that creates out.xdb and DEPENDS_VAR to what it needs.
function(kwz_xdbtool_create cmd_var depends_var)
  cmake_parse_arguments(A "" "OUTPUT;KEY;SETTINGS" "SOURCES" ${ARGN})
  if(KWZ_WINDOWS AND NOT KWZ_HOST_XDBTOOL)
    set(drive Z:)
    set(cmd ${CMAKE_SOURCE_DIR}/tools/wine-run --tree ${CMAKE_BINARY_DIR} $<TARGET_FILE:xdbtool>)
    set(deps xdbtool)
  elseif(KWZ_WINDOWS)
    set(drive)
    set(cmd ${KWZ_HOST_XDBTOOL})
    set(deps ${KWZ_HOST_XDBTOOL})
  else()
    set(drive)
    set(cmd $<TARGET_FILE:xdbtool>)
    set(deps xdbtool)
  endif()
  if(A_KEY)
    list(APPEND cmd --key ${A_KEY})
  elseif(A_SETTINGS)
    list(APPEND cmd --settings ${drive}${A_SETTINGS})
  endif()
  list(APPEND cmd create ${drive}${A_OUTPUT})
  foreach(src ${A_SOURCES})
    list(APPEND cmd ${drive}${src})
  endforeach()
  set(${cmd_var} ${cmd} PARENT_SCOPE)
  set(${depends_var} ${deps} PARENT_SCOPE)
endfunction()
