# Plays one level twice with the bot and the same seed: the two event logs must be the same bytes.
# -DPROGRAM= -DARGS= -DWORK=
file(REMOVE_RECURSE ${WORK})
foreach(run 1 2)
  execute_process(COMMAND ${PROGRAM} --headless --autoplay ${ARGS} --events ${WORK}/events${run}.jsonl
                          --data-dir ${WORK}/data${run}
                  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "run ${run} exited with ${rc}:\n${out}\n${err}")
  endif()
endforeach()
file(READ ${WORK}/events1.jsonl first)
file(READ ${WORK}/events2.jsonl second)
if(NOT first STREQUAL second)
  execute_process(COMMAND diff ${WORK}/events1.jsonl ${WORK}/events2.jsonl OUTPUT_VARIABLE difference)
  message(FATAL_ERROR "the two runs' event logs differ:\n${difference}")
endif()
string(FIND "${first}" "\"event\":\"dart_thrown\",\"by\":\"player\"" thrown)
if(thrown LESS 0)
  message(FATAL_ERROR "the bot threw nothing, so the runs show nothing of it:\n${first}")
endif()
message(STATUS "both runs wrote the same event log")
