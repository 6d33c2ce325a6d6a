# Read by CTest before it runs the tests of one test program. Adds one test per test suite (the
# program run with a filter on that suite), listed from the program itself and listed again only
# when the program is newer than the list, and one run of the whole program in shuffled order,
# so that tests that share process-wide state meet. Both run in the working folder, side by side
# when CTest runs tests in parallel.
#
# Set by the including file: TEST_PROGRAM, TEST_NAME, SUITE_FILE, WORKING_FOLDER and
# TEST_ENVIRONMENT.

if(NOT EXISTS "${TEST_PROGRAM}")
  add_test("${TEST_NAME}.not_built" "${TEST_PROGRAM}")
  return()
endif()

if(NOT EXISTS "${SUITE_FILE}" OR "${TEST_PROGRAM}" IS_NEWER_THAN "${SUITE_FILE}")
  execute_process(COMMAND "${TEST_PROGRAM}" --gtest_list_tests
                  WORKING_DIRECTORY "${WORKING_FOLDER}"
                  OUTPUT_VARIABLE listing ERROR_VARIABLE errors RESULT_VARIABLE result
                  TIMEOUT 60)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "${TEST_PROGRAM} --gtest_list_tests failed (${result}):\n${errors}")
  endif()
  # Suite lines start in the first column and end in '.'; test lines are indented.
  string(REPLACE "\n" ";" lines "${listing}")
  set(suites)
  foreach(line IN LISTS lines)
    if(line MATCHES "^([^ #][^ ]*)\\.( |$)")
      list(APPEND suites "${CMAKE_MATCH_1}")
    endif()
  endforeach()
  list(REMOVE_DUPLICATES suites)
  set(content "")
  foreach(suite IN LISTS suites)
    string(APPEND content
           "add_test([==[${TEST_NAME}.${suite}]==] [==[${TEST_PROGRAM}]==] [==[--gtest_filter=${suite}.*]==])\n"
           "set_tests_properties([==[${TEST_NAME}.${suite}]==] PROPERTIES"
           " WORKING_DIRECTORY [==[${WORKING_FOLDER}]==] ENVIRONMENT [==[${TEST_ENVIRONMENT}]==])\n")
  endforeach()
  file(WRITE "${SUITE_FILE}" "${content}")
endif()

# The whole program in one process, shuffled (Google Test prints the seed); started first, as
# it runs longest.
add_test("${TEST_NAME}.shuffled" "${TEST_PROGRAM}" --gtest_shuffle)
set_tests_properties("${TEST_NAME}.shuffled" PROPERTIES WORKING_DIRECTORY "${WORKING_FOLDER}"
                     ENVIRONMENT "${TEST_ENVIRONMENT}" COST 1000)
include("${SUITE_FILE}")
