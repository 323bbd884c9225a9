# Shared build settings and the helpers that every folder uses.

add_library(qx_options INTERFACE)
target_include_directories(qx_options INTERFACE ${PROJECT_SOURCE_DIR})
target_compile_options(qx_options INTERFACE -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor)
if(QX_WERROR)
  target_compile_options(qx_options INTERFACE -Werror)
endif()
if(QX_SANITIZE)
  target_compile_options(qx_options INTERFACE -fsanitize=${QX_SANITIZE} -fno-omit-frame-pointer -fno-sanitize-recover=all -O1 -g)
  target_link_options(qx_options INTERFACE -fsanitize=${QX_SANITIZE})
endif()
if(QX_FUZZ)
  target_compile_options(qx_options INTERFACE -fsanitize=fuzzer-no-link,address,undefined)
  target_link_options(qx_options INTERFACE -fsanitize=address,undefined)
endif()

set(QX_THREAD_BUILD OFF)
if(QX_SANITIZE STREQUAL "thread")
  set(QX_THREAD_BUILD ON)
endif()

# qx_library(name SOURCES... [LIBS ...]): one library per folder.
function(qx_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  target_link_libraries(${name} PUBLIC qx_options ${ARG_LIBS})
endfunction()

# qx_test(name SOURCES... LIBS... [THREADS]): a GoogleTest program under CTest, linked with the
# shared test support (tests/support). THREADS marks the suites that the ThreadSanitizer build runs too; that build builds nothing else.
function(qx_test name)
  cmake_parse_arguments(ARG "THREADS" "" "SOURCES;LIBS" ${ARGN})
  if(QX_FUZZ)
    return()
  endif()
  if(QX_THREAD_BUILD AND NOT ARG_THREADS)
    return()
  endif()
  find_package(GTest REQUIRED)
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE qx_options ${ARG_LIBS} qx_test_support GTest::gmock GTest::gtest_main)
  include(GoogleTest)
  # A loaded machine can take seconds to start a sanitized program only to list its tests.
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 120 PROPERTIES LABELS "${name}")
  set_property(GLOBAL APPEND PROPERTY QX_TEST_TARGETS ${name})
endfunction()

# qx_bench(name SOURCES... LIBS... [TEST_ARGS...]): a Google Benchmark program, linked with the
# shared test support; CTest runs it once, briefly, with TEST_ARGS for a bench that has its own
# way to be brief.
function(qx_bench name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS;TEST_ARGS" ${ARGN})
  if(QX_FUZZ OR QX_THREAD_BUILD)
    return()
  endif()
  find_package(benchmark REQUIRED)
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE qx_options ${ARG_LIBS} qx_test_support benchmark::benchmark_main)
  add_test(NAME ${name} COMMAND ${name} --benchmark_min_time=0.001 ${ARG_TEST_ARGS})
  set_tests_properties(${name} PROPERTIES LABELS bench)
endfunction()

# qx_fuzz(name SOURCES... LIBS...): a libFuzzer target, built only in the fuzz build.
# The fuzz run feeds it the seed corpus in fuzz/corpus/<name> for a short time.
function(qx_fuzz name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  if(NOT QX_FUZZ)
    return()
  endif()
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE qx_options ${ARG_LIBS})
  target_link_options(${name} PRIVATE -fsanitize=fuzzer)
  set_property(GLOBAL APPEND PROPERTY QX_FUZZ_TARGETS ${name})
endfunction()
