# The heavy headers, precompiled once for the libraries and once for the tests
# (and once for the fuzz harnesses' own build).
set(TARSK_PCH_HEADERS
  <algorithm> <array> <chrono> <cstdint> <expected> <filesystem> <fstream> <functional>
  <map> <memory> <optional> <set> <span> <string> <string_view> <system_error>
  <unordered_map> <utility> <variant> <vector>
  <nlohmann/json.hpp> <fmt/format.h>)

# Source lists are gathered from the folders, so adding a file to a module needs
# no edit here; CONFIGURE_DEPENDS makes Ninja notice new files. PATTERNS
# replaces the sources' patterns (headers for the layer check).
function(tarsk_sources out dir)
  cmake_parse_arguments(ARG "" "" "EXCLUDE;PATTERNS" ${ARGN})
  if(NOT ARG_PATTERNS)
    set(ARG_PATTERNS *.cpp *.c)
  endif()
  list(TRANSFORM ARG_PATTERNS PREPEND "${PROJECT_SOURCE_DIR}/${dir}/")
  file(GLOB_RECURSE found CONFIGURE_DEPENDS ${ARG_PATTERNS})
  foreach(skip IN LISTS ARG_EXCLUDE)
    list(FILTER found EXCLUDE REGEX "^${PROJECT_SOURCE_DIR}/${dir}/${skip}(/|$)")
  endforeach()
  set(${out} ${found} PARENT_SCOPE)
endfunction()

# The modules of src/, one static library each (tarsk_<name>), declared bottom
# up by tarsk_module in CMakeLists.txt and made by tarsk_add_modules once all
# are declared:
#   tarsk_module(NAME [DIR folder] [USES module...] [NO_PCH])
# DIR is the module's folder under src/ (NAME by default); a sub-folder that
# is a module of its own is left out of its parent's library. USES names the
# modules whose headers the module includes, each declared before it: the
# order of the declarations is the order of the layers, and arrows point
# down only. The library links those modules' libraries, and a build checks
# every include of the module's files against them (cmake/CheckLayers.cmake).
function(tarsk_module name)
  cmake_parse_arguments(ARG "NO_PCH" "DIR" "USES" ${ARGN})
  if(NOT ARG_DIR)
    set(ARG_DIR "${name}")
  endif()
  get_property(declared GLOBAL PROPERTY TARSK_MODULES)
  if(name IN_LIST declared)
    message(FATAL_ERROR "tarsk_module(${name}): declared twice")
  endif()
  foreach(used IN LISTS ARG_USES)
    if(NOT used IN_LIST declared)
      message(FATAL_ERROR "tarsk_module(${name}): uses ${used}, which is not declared before it. The modules "
                          "are declared bottom up and a module uses only modules below it.")
    endif()
  endforeach()
  set_property(GLOBAL APPEND PROPERTY TARSK_MODULES "${name}")
  set_property(GLOBAL PROPERTY TARSK_MODULE_DIR_${name} "${ARG_DIR}")
  set_property(GLOBAL PROPERTY TARSK_MODULE_USES_${name} "${ARG_USES}")
  set_property(GLOBAL PROPERTY TARSK_MODULE_NO_PCH_${name} "${ARG_NO_PCH}")
endfunction()

function(tarsk_add_modules)
  get_property(modules GLOBAL PROPERTY TARSK_MODULES)
  set(dirs "")
  foreach(module IN LISTS modules)
    get_property(dir GLOBAL PROPERTY TARSK_MODULE_DIR_${module})
    list(APPEND dirs "${dir}")
  endforeach()

  # The heavy headers, precompiled once for every library.
  add_library(tarsk_pch OBJECT "${PROJECT_SOURCE_DIR}/cmake/empty.cpp")
  target_link_libraries(tarsk_pch PRIVATE tarsk::deps_core)
  target_precompile_headers(tarsk_pch PRIVATE ${TARSK_PCH_HEADERS})

  # The layer check of every module, run before anything compiles so that a
  # refused include fails the build at once; each module is checked again
  # only when one of its files changes.
  set(layers_dir "${CMAKE_BINARY_DIR}/layers")
  set(checked "")
  foreach(module IN LISTS modules)
    get_property(dir GLOBAL PROPERTY TARSK_MODULE_DIR_${module})
    get_property(uses GLOBAL PROPERTY TARSK_MODULE_USES_${module})
    get_property(no_pch GLOBAL PROPERTY TARSK_MODULE_NO_PCH_${module})
    # The folders of the modules inside this one, left to their own libraries.
    set(inner "")
    foreach(other IN LISTS dirs)
      if(other MATCHES "^${dir}/")
        string(REGEX REPLACE "^${dir}/" "" other "${other}")
        list(APPEND inner "${other}")
      endif()
    endforeach()

    tarsk_sources(sources "src/${dir}" EXCLUDE ${inner})
    if(NOT sources)
      set(sources "${PROJECT_SOURCE_DIR}/cmake/empty.cpp")
    endif()
    set(target tarsk_${module})
    add_library(${target} STATIC ${sources})
    tarsk_unity_batches(${target})
    if(NOT no_pch)
      target_precompile_headers(${target} REUSE_FROM tarsk_pch)
    endif()
    target_include_directories(${target} PUBLIC "${PROJECT_SOURCE_DIR}/src")
    target_link_libraries(${target} PUBLIC tarsk::deps_core)
    foreach(used IN LISTS uses)
      target_link_libraries(${target} PUBLIC tarsk_${used})
    endforeach()
    # A static library needs none of the libraries it links built first: its
    # sources compile beside theirs.
    set_property(TARGET ${target} PROPERTY OPTIMIZE_DEPENDENCIES ON)
    add_dependencies(${target} tarsk_layers)

    tarsk_sources(files "src/${dir}" EXCLUDE ${inner} PATTERNS *.cpp *.c *.hpp *.h)
    set(rules "${layers_dir}/${module}.cmake")
    file(GENERATE OUTPUT "${rules}" CONTENT "set(module [[${module}]])
set(uses [[${uses}]])
set(modules [[${modules}]])
set(dirs [[${dirs}]])
set(source_dir [[${PROJECT_SOURCE_DIR}]])
set(files [[${files}]])
")
    add_custom_command(
      OUTPUT "${layers_dir}/${module}.checked"
      COMMAND ${CMAKE_COMMAND} -D "RULES=${rules}" -P "${PROJECT_SOURCE_DIR}/cmake/CheckLayers.cmake"
      COMMAND ${CMAKE_COMMAND} -E touch "${layers_dir}/${module}.checked"
      DEPENDS ${files} "${rules}" "${PROJECT_SOURCE_DIR}/cmake/CheckLayers.cmake"
      COMMENT "Checking the includes of src/${dir} against the layers"
      VERBATIM)
    list(APPEND checked "${layers_dir}/${module}.checked")
  endforeach()
  add_custom_target(tarsk_layers ALL DEPENDS ${checked})
endfunction()

# In the sanitizer build the suites' own code is compiled without optimisation
# and without instrumentation: code generation at -O1 with the sanitizers'
# checks was four fifths of a cold build, and the suites are there to drive
# the code under test (the libraries of src/), which keeps
# both sanitizers, and whose every allocation and copy the sanitizers' run
# time still checks.
function(tarsk_test_code_options target)
  if(TARSK_SANITIZE)
    target_compile_options(${target} PRIVATE -O0 -fno-sanitize=all)
  endif()
endfunction()

# One GoogleTest binary per folder of tests/, named after the module and
# registered with CTest. A suite links its module's library (the one named by
# TARSK_TEST_MODULE_<folder>, else the folder's name) and the libraries listed
# in TARSK_TEST_USES_<folder>, which pull in what they stand on.
function(tarsk_module_tests)
  # The precompiled header every suite shares: built once by a target of its
  # own with the flags the suites have.
  add_library(tarsk_test_pch OBJECT "${PROJECT_SOURCE_DIR}/cmake/empty.cpp")
  target_link_libraries(tarsk_test_pch PRIVATE tarsk::deps_core tarsk::deps_platform GTest::gmock GTest::gtest)
  target_include_directories(tarsk_test_pch PRIVATE "${PROJECT_SOURCE_DIR}/tests")
  target_compile_definitions(tarsk_test_pch PRIVATE
    TARSK_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
    TARSK_FIXTURES_DIR="${PROJECT_SOURCE_DIR}/../shared/fixtures")
  target_precompile_headers(tarsk_test_pch PRIVATE ${TARSK_PCH_HEADERS} <gmock/gmock.h> <gtest/gtest.h>)
  tarsk_test_code_options(tarsk_test_pch)

  file(GLOB modules LIST_DIRECTORIES true CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/tests/*")
  foreach(module_dir IN LISTS modules)
    if(NOT IS_DIRECTORY "${module_dir}")
      continue()
    endif()
    get_filename_component(module "${module_dir}" NAME)
    file(GLOB_RECURSE test_sources CONFIGURE_DEPENDS "${module_dir}/*.cpp")
    if(NOT test_sources)
      continue()
    endif()
    set(target "tests_${module}")
    add_executable(${target} ${test_sources})
    tarsk_unity_batches(${target})
    tarsk_test_code_options(${target})
    target_include_directories(${target} PRIVATE "${PROJECT_SOURCE_DIR}/tests")
    set(tested "${module}")
    if(DEFINED TARSK_TEST_MODULE_${module})
      set(tested "${TARSK_TEST_MODULE_${module}}")
    endif()
    foreach(used IN ITEMS ${tested} ${TARSK_TEST_USES_${module}})
      target_link_libraries(${target} PRIVATE tarsk_${used})
    endforeach()
    if(NOT module STREQUAL "shell")
      # GTK's flags define _REENTRANT, which the shared header was precompiled without.
      target_precompile_headers(${target} REUSE_FROM tarsk_test_pch)
    endif()
    target_link_libraries(${target} PRIVATE GTest::gmock GTest::gtest GTest::gtest_main)
    target_compile_definitions(${target} PRIVATE
      TARSK_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
      TARSK_FIXTURES_DIR="${PROJECT_SOURCE_DIR}/../shared/fixtures")
    # A suite whose long tests are listed below runs as two CTest tests, the
    # long ones apart, so that they run beside the rest on another processor.
    set(long "${TARSK_LONG_TESTS_${module}}")
    if(long)
      add_test(NAME ${module} COMMAND ${target} --gtest_brief=1 "--gtest_filter=-${long}")
      add_test(NAME ${module}_long COMMAND ${target} --gtest_brief=1 "--gtest_filter=${long}")
      set(tests ${module} ${module}_long)
    else()
      add_test(NAME ${module} COMMAND ${target} --gtest_brief=1)
      set(tests ${module})
    endif()
    foreach(test IN LISTS tests)
      # Scratch folders under the build folder, one per CTest test: two
      # checkouts testing at once never share one, and a suite's long half,
      # which runs beside the rest, never removes the other half's fixtures.
      set(scratch "${CMAKE_BINARY_DIR}/test-scratch/${test}")
      file(MAKE_DIRECTORY "${scratch}")
      set_tests_properties(${test} PROPERTIES
        WORKING_DIRECTORY "${PROJECT_SOURCE_DIR}"
        ENVIRONMENT "ASAN_OPTIONS=detect_leaks=1:abort_on_error=0;UBSAN_OPTIONS=print_stacktrace=1;LSAN_OPTIONS=suppressions=${PROJECT_SOURCE_DIR}/tests/leak_suppressions.txt;TEST_TMPDIR=${scratch};TMPDIR=${scratch}")
      if(DEFINED TARSK_TEST_COST_${test})
        set_tests_properties(${test} PROPERTIES COST ${TARSK_TEST_COST_${test}})
      endif()
    endforeach()
  endforeach()
endfunction()

# The suites' libraries besides their module's own: what their fixtures and
# fakes use (the queries' suite reads and writes its records through the
# commands' codecs, in app).
set(TARSK_TEST_MODULE_queries db_queries)
set(TARSK_TEST_USES_queries app)
set(TARSK_TEST_USES_db db_queries overlay)
set(TARSK_TEST_USES_hands hands_import)
set(TARSK_TEST_USES_sites hands)
set(TARSK_TEST_USES_support logging reporting)

# The database suite's longest tests (killed and restarted synchronisations,
# every migration, real hands stored and removed), which alone take about as
# long as the rest of that suite; and in every suite, the tests that kill a
# child process at the moment that matters, wait out a lock, or unpack an
# archive past its limit (over 2 GiB inflated).
set(TARSK_LONG_TESTS_db "SyncCrash.*:Migrations.*:StoreProperties.*:BackupKilled.*:LockedDatabase.*")
set(TARSK_LONG_TESTS_app "DataCommands.*Killed*:HostileImports.ArchiveLimit*")
set(TARSK_LONG_TESTS_hands "ImportKilled.*")

# The suites' usual run times in seconds. CTest starts the costliest first; a
# build from nothing has no timings of its own yet and would otherwise start
# them in name order, leaving the longest suite to run alone at the end.
set(TARSK_TEST_COST_db_long 70)
set(TARSK_TEST_COST_db 40)
set(TARSK_TEST_COST_queries 34)
set(TARSK_TEST_COST_app 16)
set(TARSK_TEST_COST_equity 13)

# Unity builds: the sources of one module (a folder under src/ or tests/) are
# compiled together, in batches of at most TARSK_UNITY_BATCH files taken in
# name order. A batch never spans two modules, so a new file shifts the batches
# of its own module only, and a one-file change recompiles one batch. The
# number of batches grows with the code while each stays bounded, which keeps
# both a cold build and a change cheap as modules grow. Files of one batch
# share one translation unit: their file-local names must differ.
set(TARSK_UNITY_BATCH 16 CACHE STRING "Largest number of sources compiled together in one unity batch")

function(tarsk_unity_batches target)
  if(NOT CMAKE_UNITY_BUILD)
    return()
  endif()
  set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_MODE GROUP)
  get_target_property(sources ${target} SOURCES)
  list(SORT sources)
  foreach(source IN LISTS sources)
    if(NOT source MATCHES "\\.cpp$" OR source MATCHES "(^|/)cmake/")
      continue()
    endif()
    file(RELATIVE_PATH relative "${PROJECT_SOURCE_DIR}" "${source}")
    # The module: the first two folders (src/hands, tests/db, bench).
    string(REGEX MATCH "^[^/]+/[^/]+" module "${relative}")
    if(NOT relative MATCHES "/.*/")
      string(REGEX MATCH "^[^/]+" module "${relative}")
    endif()
    string(MAKE_C_IDENTIFIER "${module}" key)
    if(NOT DEFINED count_${key})
      set(count_${key} 0)
    endif()
    math(EXPR batch "${count_${key}} / ${TARSK_UNITY_BATCH}")
    math(EXPR count_${key} "${count_${key}} + 1")
    set_source_files_properties("${source}" PROPERTIES UNITY_GROUP "${key}_${batch}")
  endforeach()
endfunction()
