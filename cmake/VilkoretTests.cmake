# One CTest test per GoogleTest suite: the suite's tests run in one process.
# Starting a test process (the window system, fonts, the sanitizers' set-up
# and leak check) costs more than most tests, so a process a test would
# spend most of the run starting processes.
#   vk_add_test_suites(<target> [PROPERTIES <name> <value>...])
# The suites are listed from the built program when CTest starts, as
# gtest_discover_tests(... DISCOVERY_MODE PRE_TEST) does for single tests.
set(VK_SUITE_SCRIPT ${CMAKE_CURRENT_LIST_DIR}/VilkoretTestSuites.cmake)

function(vk_add_test_suites target)
  cmake_parse_arguments(ARG "" "" "PROPERTIES" ${ARGN})
  set(include_file ${CMAKE_CURRENT_BINARY_DIR}/${target}_suites_include.cmake)
  set(list_file ${CMAKE_CURRENT_BINARY_DIR}/${target}_suites.cmake)
  set(props "")
  foreach(p IN LISTS ARG_PROPERTIES)
    string(APPEND props " [==[${p}]==]")
  endforeach()
  file(GENERATE OUTPUT ${include_file} CONTENT
"set(VK_SUITE_EXE [==[$<TARGET_FILE:${target}>]==])
set(VK_SUITE_DIR [==[${CMAKE_CURRENT_BINARY_DIR}]==])
set(VK_SUITE_LIST [==[${list_file}]==])
set(VK_SUITE_INCLUDE [==[${include_file}]==])
set(VK_SUITE_TARGET [==[${target}]==])
set(VK_SUITE_PROPERTIES ${props})
include([==[${VK_SUITE_SCRIPT}]==])
")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${include_file})
endfunction()
