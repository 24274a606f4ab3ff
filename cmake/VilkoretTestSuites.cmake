# Run by CTest through the include file vk_add_test_suites writes: lists the
# suites of VK_SUITE_EXE (again only when the program, or the include file
# with the tests' properties, is newer than the list) and adds a test for
# each.
if(NOT EXISTS "${VK_SUITE_EXE}")
  add_test("${VK_SUITE_TARGET}_NOT_BUILT" "${VK_SUITE_EXE}")
  return()
endif()
if(NOT EXISTS "${VK_SUITE_LIST}" OR "${VK_SUITE_EXE}" IS_NEWER_THAN "${VK_SUITE_LIST}"
   OR "${VK_SUITE_INCLUDE}" IS_NEWER_THAN "${VK_SUITE_LIST}")
  execute_process(COMMAND "${VK_SUITE_EXE}" --gtest_list_tests
    WORKING_DIRECTORY "${VK_SUITE_DIR}"
    TIMEOUT 120
    OUTPUT_VARIABLE listing
    RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "Listing the tests of ${VK_SUITE_EXE} failed (${rc}):\n${listing}")
  endif()
  string(REPLACE "\n" ";" lines "${listing}")
  set(content "")
  foreach(line IN LISTS lines)
    # Suite lines start in the first column and end with a dot, before any
    # comment on a typed suite's parameter.
    if(line MATCHES "^([^ #][^ ]*)\\.( .*)?$")
      set(suite "${CMAKE_MATCH_1}")
      # Suites of one name live in more than one program.
      set(name "${VK_SUITE_TARGET}.${suite}")
      string(APPEND content "add_test([==[${name}]==] [==[${VK_SUITE_EXE}]==] [==[--gtest_filter=${suite}.*]==])\n")
      string(APPEND content "set_tests_properties([==[${name}]==] PROPERTIES WORKING_DIRECTORY [==[${VK_SUITE_DIR}]==]")
      foreach(p IN LISTS VK_SUITE_PROPERTIES)
        string(APPEND content " [==[${p}]==]")
      endforeach()
      string(APPEND content ")\n")
    endif()
  endforeach()
  file(WRITE "${VK_SUITE_LIST}" "${content}")
endif()
include("${VK_SUITE_LIST}")
