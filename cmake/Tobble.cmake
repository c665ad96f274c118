# Helpers shared by every library, executable, test and benchmark of the project.
# Each library lists its sources one per line, so adding a file is a one-line change.

# ccache sees paths inside the checkout relative to the build directory, so every clone and
# build directory of the project shares one cache.
find_program(TOBBLE_CCACHE ccache)
if(TOBBLE_CCACHE)
  set(CMAKE_CXX_COMPILER_LAUNCHER
    ${CMAKE_COMMAND} -E env CCACHE_BASEDIR=${PROJECT_SOURCE_DIR} CCACHE_NOHASHDIR=1 ${TOBBLE_CCACHE})
endif()

find_package(Threads REQUIRED)
find_package(OpenSSL REQUIRED)
find_package(nlohmann_json 3 REQUIRED)

add_library(tobble_options INTERFACE)
target_compile_options(tobble_options INTERFACE
  -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor -Wcast-align -Woverloaded-virtual
  -Wnull-dereference -Wimplicit-fallthrough -Wformat=2)
if(TOBBLE_WERROR)
  target_compile_options(tobble_options INTERFACE -Werror)
endif()
# The engine's self-checks: ENGINE_ASSERT and the copy check even where NDEBUG is defined, and
# Engine::Options::validate on by default. Defined for every target alike, so no header (StableList,
# Assert.h) compiles one way in one library and another way in the next.
if(TOBBLE_VALIDATE)
  target_compile_definitions(tobble_options INTERFACE TOBBLE_VALIDATE=1)
endif()
if(TOBBLE_SANITIZE)
  target_compile_options(tobble_options INTERFACE
    -fsanitize=address,undefined,float-cast-overflow -fno-omit-frame-pointer
    -fno-sanitize-recover=undefined,float-cast-overflow)
  target_link_options(tobble_options INTERFACE -fsanitize=address,undefined,float-cast-overflow)
endif()
# lld links the test executables about ten times faster than the default linker.
include(CheckLinkerFlag)
check_linker_flag(CXX -fuse-ld=lld TOBBLE_HAS_LLD)
if(TOBBLE_HAS_LLD)
  target_link_options(tobble_options INTERFACE -fuse-ld=lld)
endif()
# Compressed line tables: the game's test executables link the whole game, and under the sanitizers
# their debug sections were a quarter of their size. Sanitizer reports still name file and line.
check_linker_flag(CXX "LINKER:--compress-debug-sections=zlib" TOBBLE_HAS_COMPRESSED_DEBUG)
if(TOBBLE_HAS_COMPRESSED_DEBUG)
  target_link_options(tobble_options INTERFACE "LINKER:--compress-debug-sections=zlib")
endif()
target_include_directories(tobble_options INTERFACE ${PROJECT_SOURCE_DIR})
target_link_libraries(tobble_options INTERFACE Threads::Threads)

# tobble_library(<target> SOURCES <files...> [DEPS <targets...>])
# Declares a static library whose headers are included as "<folder>/<file>.h"
# from the repository root, e.g. #include "engine/base/Delegate.h".
function(tobble_library target)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_library(${target} STATIC ${ARG_SOURCES})
  target_link_libraries(${target} PUBLIC tobble_options ${ARG_DEPS})
  set_property(GLOBAL APPEND PROPERTY TOBBLE_LIBRARIES ${target})
endfunction()

# _tobble_links_to(<target> <library> <out>): whether <target> links <library>, directly or through
# the libraries it links (as declared so far).
function(_tobble_links_to target library out)
  set(_queue ${target})
  set(_seen "")
  set(${out} FALSE PARENT_SCOPE)
  while(_queue)
    list(POP_FRONT _queue _item)
    string(REGEX REPLACE "^\\$<LINK_ONLY:(.*)>$" "\\1" _item "${_item}")
    if(_item STREQUAL library)
      set(${out} TRUE PARENT_SCOPE)
      return()
    endif()
    if(NOT TARGET ${_item} OR _item IN_LIST _seen)
      continue()
    endif()
    list(APPEND _seen ${_item})
    foreach(_property LINK_LIBRARIES INTERFACE_LINK_LIBRARIES)
      get_target_property(_links ${_item} ${_property})
      if(_links)
        list(APPEND _queue ${_links})
      endif()
    endforeach()
  endwhile()
endfunction()

# tobble_test(<target> SOURCES <files...> [DEPS <targets...>] [FIXTURES <ctest fixtures...>])
# One GoogleTest executable per library; every TEST becomes a ctest case, requiring the FIXTURES
# given (TobbleTestVideos: the clips of content/generator in TOBBLE_TEST_VIDEOS_DIR, a compile
# definition of the suite). The main
# (tests/engine/runtime/TestMain.cpp) makes one engine for the run. A suite that links the game
# also forgets the whole game around each of its tests (tests/support/ForgetGameListener.cpp).
#
# A suite's sources compile in batches (unity build, docs/build.md): the files of one suite include
# mostly the same game headers, which dominate their compile time, so a batch of them costs little
# more than one of them alone. Within a batch the files share one translation unit: names at file
# scope (anonymous namespaces, `static`, `using namespace`, macros) must not clash between the files
# of one suite. Rename such a name, or list the file in TOBBLE_UNITY_ALONE: it then compiles alone.
option(TOBBLE_UNITY_TESTS "Compile each test suite's sources in batches" ON)
set(TOBBLE_UNITY_TEST_BATCH 8 CACHE STRING "Test sources per batch when TOBBLE_UNITY_TESTS is on")
# Test files that declare a file-scope name another file of their suite declares differently, or
# that instantiate a coroutine template of a header with a type of their anonymous namespace (GCC
# then warns, -Wsubobject-linkage, because in a batch the test file is no longer the main file).
set(TOBBLE_UNITY_ALONE
  tests/app/tobble/TobbleArenaWindowTests.cpp
  tests/content/generator/SplashContentTests.cpp
  tests/engine/math/QuaternionTests.cpp
  tests/engine/scene/LifecycleTests.cpp
  tests/engine/storage/ResourcesTests.cpp
  tests/game/CairnetPlugin/Runtime/InteropServices/PInvoke/CallbackWrapperTests.cpp
  tests/game/CairnetPlugin/Runtime/Pipeline/PipelineTests.cpp
  tests/game/CairnetPlugin/Runtime/Serialization/SerializerTests.cpp
  tests/game/CrosspromoPlugin/Runtime/Scripts/Cache/ContentProviderTests.cpp
  tests/game/Scripts/Game/Weapons/Typical/WeaponHitWindowTests.cpp
  tests/game/Scripts/Ui/Screens/Menu/Tabs/DailyRewardTabTests.cpp
)
function(tobble_test target)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS;FIXTURES" ${ARGN})
  add_executable(${target} ${ARG_SOURCES})
  if(TOBBLE_UNITY_TESTS)
    set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${TOBBLE_UNITY_TEST_BATCH})
    foreach(_source IN LISTS ARG_SOURCES)
      get_filename_component(_path ${_source} ABSOLUTE)
      file(RELATIVE_PATH _path ${PROJECT_SOURCE_DIR} ${_path})
      if(_path IN_LIST TOBBLE_UNITY_ALONE)
        set_source_files_properties(${_source} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
      endif()
    endforeach()
  endif()
  target_link_libraries(${target} PRIVATE tobble_options ${ARG_DEPS} GTest::gmock engine_test_main)
  # The synthesised sounds the game loads (content/generator).
  add_dependencies(${target} tobble_sounds)
  _tobble_links_to(${target} game_state _links_game)
  if(_links_game)
    target_link_libraries(${target} PRIVATE tobble_forget_game_listener)
  endif()
  # A test is never loaded at a random address: without position independence its dynamic
  # relocations (under the sanitizers over a quarter of a booted-game test's size) are resolved at link.
  target_link_options(${target} PRIVATE -no-pie)
  include(GoogleTest)
  if(ARG_FIXTURES)
    if("TobbleTestVideos" IN_LIST ARG_FIXTURES)
      target_compile_definitions(${target} PRIVATE TOBBLE_TEST_VIDEOS_DIR="${TOBBLE_TEST_VIDEOS_DIR}")
    endif()
    gtest_discover_tests(${target} WORKING_DIRECTORY ${PROJECT_SOURCE_DIR} DISCOVERY_TIMEOUT 60
      PROPERTIES FIXTURES_REQUIRED "${ARG_FIXTURES}")
  else()
    gtest_discover_tests(${target} WORKING_DIRECTORY ${PROJECT_SOURCE_DIR} DISCOVERY_TIMEOUT 60)
  endif()
endfunction()

# tobble_bench(<target> SOURCES <files...> [DEPS <targets...>])
# Every benchmark takes `--smoke` (one short repetition, no figure judged); with the tests built,
# that run is the ctest case bench-smoke.<target> (label bench-smoke), so a broken benchmark fails
# the test run.
function(tobble_bench target)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${target} ${ARG_SOURCES})
  target_link_libraries(${target} PRIVATE tobble_options ${ARG_DEPS})
  add_dependencies(${target} tobble_sounds)
  if(TOBBLE_BUILD_TESTS)
    add_test(NAME bench-smoke.${target} COMMAND ${target} --smoke WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})
    set_tests_properties(bench-smoke.${target} PROPERTIES LABELS bench-smoke TIMEOUT 120)
  endif()
endfunction()
