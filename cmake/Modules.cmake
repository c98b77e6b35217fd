# Source lists are gathered from the folders, so adding a file to a module needs
# no edit here; CONFIGURE_DEPENDS makes Ninja notice new files.
function(tarsk_sources out dir)
  cmake_parse_arguments(ARG "" "" "EXCLUDE" ${ARGN})
  file(GLOB_RECURSE found CONFIGURE_DEPENDS
    "${PROJECT_SOURCE_DIR}/${dir}/*.cpp" "${PROJECT_SOURCE_DIR}/${dir}/*.c")
  foreach(skip IN LISTS ARG_EXCLUDE)
    list(FILTER found EXCLUDE REGEX "^${PROJECT_SOURCE_DIR}/${dir}/${skip}(/|$)")
  endforeach()
  set(${out} ${found} PARENT_SCOPE)
endfunction()

# One GoogleTest binary per folder of tests/, named after the module and
# registered with CTest. Suites of the shell link the GTK layer; the others
# link only the core and the platform layer.
function(tarsk_module_tests)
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
    target_include_directories(${target} PRIVATE "${PROJECT_SOURCE_DIR}/tests")
    if(module STREQUAL "shell")
      target_link_libraries(${target} PRIVATE tarsk_shell)
    else()
      target_link_libraries(${target} PRIVATE tarsk_platform)
    endif()
    target_link_libraries(${target} PRIVATE GTest::gmock GTest::gtest GTest::gtest_main)
    target_compile_definitions(${target} PRIVATE
      TARSK_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
      TARSK_FIXTURES_DIR="${PROJECT_SOURCE_DIR}/../shared/fixtures")
    add_test(NAME ${module} COMMAND ${target} --gtest_brief=1)
    set_tests_properties(${module} PROPERTIES
      WORKING_DIRECTORY "${PROJECT_SOURCE_DIR}"
      ENVIRONMENT "ASAN_OPTIONS=detect_leaks=1:abort_on_error=0;UBSAN_OPTIONS=print_stacktrace=1")
  endforeach()
endfunction()
