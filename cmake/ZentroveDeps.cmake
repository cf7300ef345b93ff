# Every third-party dependency, found once for the whole tree.
if(EMSCRIPTEN)
  include(ZentroveWebDeps)
  return()
endif()
find_package(PkgConfig REQUIRED)

find_package(Threads REQUIRED)
find_package(SQLite3 REQUIRED)
find_package(SQLiteCpp REQUIRED)
find_package(nlohmann_json 3 REQUIRED)
find_package(CURL REQUIRED)
find_package(CLI11 REQUIRED)
if(ZENTROVE_SERVER)
  # Beast and Asio, header-only, for the leaderboard server.
  find_package(Boost 1.74 REQUIRED)
  find_package(PostgreSQL REQUIRED)
  # The class board's QR code and the teacher's workbook.
  pkg_check_modules(QRENCODE REQUIRED IMPORTED_TARGET libqrencode)
  pkg_check_modules(XLSXWRITER REQUIRED IMPORTED_TARGET xlsxwriter)
endif()
if(ZENTROVE_TESTS)
  find_package(GTest REQUIRED)
  # Only the tests' HTTP client.
  pkg_check_modules(HTTPLIB REQUIRED IMPORTED_TARGET cpp-httplib)
endif()
pkg_check_modules(SDL2 REQUIRED IMPORTED_TARGET sdl2 SDL2_ttf)
find_package(PNG REQUIRED)
if(ZENTROVE_BENCH)
  find_package(benchmark REQUIRED)
endif()

# Adds a GoogleTest executable whose cases CTest lists one by one.
# Without ZENTROVE_TESTS the executable is only declared (never built), so that folders can
# name it, and GoogleTest is not needed.
function(zentrove_test name)
  cmake_parse_arguments(T "" "" "SOURCES;LIBS" ${ARGN})
  if(NOT ZENTROVE_TESTS)
    add_executable(${name} EXCLUDE_FROM_ALL ${T_SOURCES})
    return()
  endif()
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gtest GTest::gmock GTest::gtest_main)
  # Tests run in the source tree and find the build tree (its assets, its executables) through
  # the environment. One variable only: a list here would be split into separate properties.
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST WORKING_DIRECTORY ${CMAKE_SOURCE_DIR}
                       PROPERTIES ENVIRONMENT "ZENTROVE_BINARY_DIR=${CMAKE_BINARY_DIR}")
endfunction()

# Adds a fuzz test (label "fuzz", run by `ctest --preset fuzz`): the fuzzer target runs for
# ZENTROVE_FUZZ_SECONDS with its own corpus in the build folder and reads the SEEDS folders.
function(zentrove_fuzz_test name fuzzer)
  cmake_parse_arguments(F "" "" "SEEDS" ${ARGN})
  add_test(NAME ${name}
           COMMAND ${CMAKE_SOURCE_DIR}/cmake/run_fuzzer.sh ${ZENTROVE_FUZZ_SECONDS} $<TARGET_FILE:${fuzzer}>
                   ${CMAKE_CURRENT_BINARY_DIR}/${name}-corpus ${F_UNPARSED_ARGUMENTS} -- ${F_SEEDS})
  set_tests_properties(${name} PROPERTIES LABELS fuzz TIMEOUT 900)
endfunction()
