# Helpers every module's CMakeLists.txt uses, so that warnings, sanitizers and test registration are
# set in one place.
include(GoogleTest)

set(QV_WARNINGS -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor -Wold-style-cast -Wcast-align
    -Wunused -Woverloaded-virtual -Wimplicit-fallthrough)

# Warnings fail the builds that tests run (RelWithDebInfo, Debug). The Release build that players
# build with scripts/play only reports them: GCC 12 gives false alarms at -O3 (-Wrestrict on string
# concatenation) that must not keep anyone from playing.
set(QV_WERROR -Werror)
if(CMAKE_BUILD_TYPE STREQUAL "Release")
  set(QV_WERROR "")
endif()

# float-cast-overflow is not part of "undefined" in clang: a float out of an int's range cast to it
# (a timer read as +inf) is undefined behaviour all the same.
if(QV_SANITIZE)
  add_compile_options(-fsanitize=address,undefined,float-cast-overflow -fno-omit-frame-pointer
                      -fno-sanitize-recover=all)
  add_link_options(-fsanitize=address,undefined,float-cast-overflow)
  # Clang 14 cannot emit the function-type check's prologue for the split parts of a coroutine
  # ("Cannot represent a difference across sections", llvm-project issue 49689).
  if(CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    add_compile_options(-fno-sanitize=function)
  endif()
endif()

# qv_library(name SOURCES ... DEPS ...): one static library per module; headers are included as
# "engine/core/game_object.h" from the repository root.
function(qv_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_compile_options(${name} PRIVATE ${QV_WARNINGS} ${QV_WERROR})
  target_link_libraries(${name} PUBLIC ${ARG_DEPS})
endfunction()

# qv_test(name SOURCES ... DEPS ...): a GoogleTest program registered with ctest, one ctest entry per
# test case. Tests run from the build folder with QV_SOURCE_DIR pointing at the repository.
# PROCESSORS n: each of its tests keeps n of ctest's job slots, for tests that run the game (and an X
# server) in other processes, so that a parallel ctest on a loaded machine does not starve them.
function(qv_test name)
  cmake_parse_arguments(ARG "" "PROCESSORS" "SOURCES;DEPS" ${ARGN})
  if(NOT ARG_PROCESSORS)
    set(ARG_PROCESSORS 1)
  endif()
  add_executable(${name} ${ARG_SOURCES})
  target_compile_options(${name} PRIVATE ${QV_WARNINGS} ${QV_WERROR})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} GTest::gtest GTest::gmock GTest::gtest_main)
  target_compile_definitions(${name} PRIVATE QV_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 300 PROCESSORS ${ARG_PROCESSORS})
endfunction()

# qv_bench(name SOURCES ... DEPS ...): a Google Benchmark program under bench/.
function(qv_bench name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  if(QV_BENCH)
    add_executable(${name} ${ARG_SOURCES})
    target_compile_options(${name} PRIVATE ${QV_WARNINGS})
    target_link_libraries(${name} PRIVATE ${ARG_DEPS} benchmark::benchmark benchmark::benchmark_main)
  endif()
endfunction()

# qv_fuzzer(name SOURCES ...): a libFuzzer target (QV_FUZZ=ON, clang only). It compiles the format's
# sources itself, with the sources it fuzzes, so that all of that code carries the fuzzer's coverage
# instrumentation. scripts/fuzz builds and runs the same targets without CMake.
set(QV_FORMAT_SOURCES ${PROJECT_SOURCE_DIR}/nrbf/string_list.cpp ${PROJECT_SOURCE_DIR}/nrbf/date_time.cpp
    ${PROJECT_SOURCE_DIR}/nrbf/writer.cpp ${PROJECT_SOURCE_DIR}/nrbf/reader.cpp)
function(qv_fuzzer name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    message(FATAL_ERROR "QV_FUZZ needs clang's libFuzzer: configure with -DCMAKE_CXX_COMPILER=clang++")
  endif()
  add_executable(${name} ${ARG_SOURCES} ${QV_FORMAT_SOURCES})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR})
  target_compile_options(${name} PRIVATE -fsanitize=fuzzer,address,undefined,float-cast-overflow
                         -fno-sanitize-recover=all)
  target_link_options(${name} PRIVATE -fsanitize=fuzzer,address,undefined,float-cast-overflow)
  target_link_libraries(${name} PRIVATE ${ARG_DEPS})
endfunction()

# qv_game_group(<group> SOURCES <group>_games.cpp [DEPS ...]), called from games/<group>/: every
# sub-folder with a CMakeLists.txt is one game, whose CMakeLists.txt defines the library
# qv_game_<folder>. The group's library qv_<group>_games links them all and builds the group's table
# (<group>_games.cpp, one line {title, register function} per game) with two helpers made here:
# "<group>_game_headers.h" includes every game's <folder>/<folder>.h, and QV_GAME_FOLDERS counts the
# folders, so the table fails to build when it names a game that has no folder or misses a folder.
function(qv_game_group group)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  file(GLOB game_lists CONFIGURE_DEPENDS RELATIVE ${CMAKE_CURRENT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR}/*/CMakeLists.txt)
  list(SORT game_lists)
  set(folders "")
  set(includes "// Made by qv_game_group from the folders of games/${group}; do not edit.\n#pragma once\n")
  foreach(list_file IN LISTS game_lists)
    get_filename_component(folder ${list_file} DIRECTORY)
    if(NOT EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${folder}/${folder}.h)
      message(FATAL_ERROR "games/${group}/${folder}: a game folder needs ${folder}.h declaring its register function")
    endif()
    add_subdirectory(${folder})
    if(NOT TARGET qv_game_${folder})
      message(FATAL_ERROR "games/${group}/${folder}/CMakeLists.txt must define the library qv_game_${folder}")
    endif()
    list(APPEND folders ${folder})
    string(APPEND includes "#include \"games/${group}/${folder}/${folder}.h\"\n")
  endforeach()
  list(LENGTH folders count)
  if(count EQUAL 0)
    message(FATAL_ERROR "games/${group} holds no game folder")
  endif()
  set(generated ${CMAKE_CURRENT_BINARY_DIR}/generated)
  file(CONFIGURE OUTPUT ${generated}/games/${group}/${group}_game_headers.h CONTENT "${includes}")
  qv_library(qv_${group}_games SOURCES ${ARG_SOURCES} DEPS qv_game ${ARG_DEPS})
  target_include_directories(qv_${group}_games PRIVATE ${generated})
  target_compile_definitions(qv_${group}_games PRIVATE QV_GAME_FOLDERS=${count})
  foreach(folder IN LISTS folders)
    target_link_libraries(qv_${group}_games PUBLIC qv_game_${folder})
  endforeach()
endfunction()
