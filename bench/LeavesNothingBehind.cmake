# Runs the benchmarks FILTER names in PROGRAM, briefly, with FOLDER (made empty) as the
# temporary folder; fails when the program fails or leaves anything there.
file(REMOVE_RECURSE "${FOLDER}")
file(MAKE_DIRECTORY "${FOLDER}")
execute_process(
  COMMAND "${CMAKE_COMMAND}" -E env "TMPDIR=${FOLDER}" "${PROGRAM}" "--benchmark_filter=${FILTER}"
          --benchmark_min_time=0.01
  RESULT_VARIABLE status)
file(GLOB left "${FOLDER}/*")
file(REMOVE_RECURSE "${FOLDER}")
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${PROGRAM} ended with ${status}")
endif()
if(left)
  message(FATAL_ERROR "${PROGRAM} left ${left}")
endif()
