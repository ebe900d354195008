# Plays one level headless with the bot on a fresh data folder until the next level is reached, and fails with
# the level's file and the end of its event log when it is not.
# -DPROGRAM= -DLEVEL_FILE= (the file played, for the message) -DARGS= (the level options) -DNEXT= (the level to
# reach) -DFRAMES= -DWORK= (a folder of this test's own)
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
set(events ${WORK}/events.jsonl)
execute_process(COMMAND ${PROGRAM} --headless --autoplay --frames ${FRAMES} ${ARGS} --until-level ${NEXT}
                        --events ${events} --data-dir ${WORK}/data
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
string(REGEX MATCHALL "autoplay: [^\n]*" bot_lines "${err}")
string(REPLACE ";" "\n" bot_lines "${bot_lines}")
if(rc EQUAL 0)
  message(STATUS "${LEVEL_FILE}\n${bot_lines}")
  return()
endif()
set(tail "")
if(EXISTS ${events})
  file(STRINGS ${events} lines)
  list(LENGTH lines count)
  math(EXPR first "${count} - 20")
  if(first LESS 0)
    set(first 0)
  endif()
  list(SUBLIST lines ${first} 20 last)
  string(REPLACE ";" "\n" tail "${last}")
endif()
message(FATAL_ERROR "the bot did not win ${LEVEL_FILE} (exit code ${rc}):\n${bot_lines}\n"
                    "the last lines of the event log:\n${tail}\n${out}")
