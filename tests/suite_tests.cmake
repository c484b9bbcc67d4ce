# Read by ctest in the checked build: one test per suite of a test program
# instead of one per test. A sanitized process costs about two seconds to
# start and end (the leak check reads the whole heap), which per test would
# double the run. Set by the caller: PROGRAM, PROGRAM_NAME, TIMEOUT,
# DISCOVERY_TIMEOUT.
if(NOT EXISTS "${PROGRAM}")
  get_filename_component(name "${PROGRAM}" NAME)
  add_test("${name}_NOT_BUILT" "${name}_NOT_BUILT")
  return()
endif()
execute_process(COMMAND "${PROGRAM}" --gtest_list_tests OUTPUT_VARIABLE listing RESULT_VARIABLE result
                TIMEOUT ${DISCOVERY_TIMEOUT})
if(NOT result EQUAL 0)
  message(FATAL_ERROR "${PROGRAM} could not list its tests (${result}):\n${listing}")
endif()

# A suite line is "Name.  # TypeParam = …" with no indent; its tests follow
# indented. The number of tests guides ctest's order before it has timings.
string(REPLACE ";" "\\;" listing "${listing}")
string(REPLACE "\n" ";" lines "${listing}")
set(suites "")
foreach(line IN LISTS lines)
  if(line MATCHES "^([^ #][^ ]*)\\.")
    set(suite "${CMAKE_MATCH_1}")
    list(APPEND suites "${suite}")
    set(count_${suite} 0)
  elseif(line MATCHES "^  [^ ]" AND DEFINED suite)
    math(EXPR count_${suite} "${count_${suite}} + 1")
  endif()
endforeach()
foreach(suite IN LISTS suites)
  add_test("${suite}" "${PROGRAM}" "--gtest_filter=${suite}.*")
  set_tests_properties("${suite}" PROPERTIES TIMEOUT ${TIMEOUT} COST ${count_${suite}})
endforeach()
include(${CMAKE_CURRENT_LIST_DIR}/test_labels.cmake)
pelmaro_label_tests(${PROGRAM_NAME} ${suites})
