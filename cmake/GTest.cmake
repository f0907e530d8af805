# GoogleTest from Debian's source package, built in each tree.
set(KWZ_GTEST_SRC /usr/src/googletest/googletest)
add_library(kwz_gtest STATIC ${KWZ_GTEST_SRC}/src/gtest-all.cc)
target_include_directories(kwz_gtest SYSTEM PUBLIC ${KWZ_GTEST_SRC}/include PRIVATE ${KWZ_GTEST_SRC})
# The framework is not what a test measures: no debugging information, light optimisation
# (its compile took 20 processor-seconds at the trees' -O2 -g, 9 so).
target_compile_options(kwz_gtest PRIVATE -w -O1 -g0)
if(NOT WIN32)
  find_package(Threads REQUIRED)
  target_link_libraries(kwz_gtest PUBLIC Threads::Threads)
  target_compile_options(kwz_gtest PRIVATE ${KWZ_SANITIZE})
endif()
add_library(kwz_gtest_main STATIC ${CMAKE_SOURCE_DIR}/tests/test_main.cpp)
target_link_libraries(kwz_gtest_main PUBLIC kwz_gtest)
