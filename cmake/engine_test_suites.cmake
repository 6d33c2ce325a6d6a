# Read by CTest before it runs the tests of one test program. Runs every test of the program
# once, in shards: each shard is one process that runs its share of the tests in shuffled order
# (Google Test's sharding variables; the seed is printed at the top of its output), so that tests
# that share process-wide state meet, and the shards run side by side in the working folder when
# CTest runs tests in parallel. The number of shards follows the number of tests, counted from
# the program's own list, listed again only when the program is newer than the count.
#
# Set by the including file: TEST_PROGRAM, TEST_NAME, SHARD_FILE, WORKING_FOLDER,
# TEST_ENVIRONMENT, SHARD_COST (CTest's COST of each shard) and LABELLED_SUITE (empty, or a
# suite's name and a label: the suite leaves the shards and runs alone as "<program>.<suite>"
# under the label).

# Tests per shard: enough that a process start-up under the sanitizers is paid seldom, few
# enough that a slow program spreads over the cores. A program of no shard cost is a quick one,
# whole in a minute: four shards spread it, and each more costs a start-up (2.5 s of CPU).
set(TESTS_PER_SHARD 10)
if(SHARD_COST GREATER 0)
  set(MOST_SHARDS 16)
else()
  set(MOST_SHARDS 4)
endif()

if(NOT EXISTS "${TEST_PROGRAM}")
  add_test("${TEST_NAME}.not_built" "${TEST_PROGRAM}")
  return()
endif()

if(NOT EXISTS "${SHARD_FILE}" OR "${TEST_PROGRAM}" IS_NEWER_THAN "${SHARD_FILE}")
  execute_process(COMMAND "${TEST_PROGRAM}" --gtest_list_tests
                  WORKING_DIRECTORY "${WORKING_FOLDER}"
                  OUTPUT_VARIABLE listing ERROR_VARIABLE errors RESULT_VARIABLE result
                  TIMEOUT 60)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "${TEST_PROGRAM} --gtest_list_tests failed (${result}):\n${errors}")
  endif()
  # Suite lines start in the first column; test lines are indented.
  string(REGEX MATCHALL "\n  [^ \n]" tests "\n${listing}")
  list(LENGTH tests test_count)
  math(EXPR shard_count "(${test_count} + ${TESTS_PER_SHARD} - 1) / ${TESTS_PER_SHARD}")
  if(shard_count LESS 1)
    set(shard_count 1)
  elseif(shard_count GREATER MOST_SHARDS)
    set(shard_count ${MOST_SHARDS})
  endif()
  file(WRITE "${SHARD_FILE}" "set(SHARD_COUNT ${shard_count})\n")
endif()

include("${SHARD_FILE}")
set(shard_environment "${TEST_ENVIRONMENT}")
if(LABELLED_SUITE)
  list(GET LABELLED_SUITE 0 suite)
  list(GET LABELLED_SUITE 1 label)
  list(APPEND shard_environment "GTEST_FILTER=-${suite}.*")
  add_test("${TEST_NAME}.${suite}" "${TEST_PROGRAM}")
  set_tests_properties("${TEST_NAME}.${suite}" PROPERTIES WORKING_DIRECTORY "${WORKING_FOLDER}" LABELS "${label}"
                       ENVIRONMENT "${TEST_ENVIRONMENT};GTEST_FILTER=${suite}.*" TIMEOUT 3600 COST 10000)
endif()
math(EXPR last_shard "${SHARD_COUNT} - 1")
foreach(shard RANGE ${last_shard})
  set(name "${TEST_NAME}.shard_${shard}_of_${SHARD_COUNT}")
  add_test("${name}" "${TEST_PROGRAM}" --gtest_shuffle)
  set_tests_properties("${name}" PROPERTIES WORKING_DIRECTORY "${WORKING_FOLDER}" COST "${SHARD_COST}" ENVIRONMENT
                       "${shard_environment};GTEST_TOTAL_SHARDS=${SHARD_COUNT};GTEST_SHARD_INDEX=${shard}")
endforeach()
