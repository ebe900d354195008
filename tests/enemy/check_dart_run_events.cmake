# Plays SCRIPT headless on LEVEL with PROGRAM and checks the event log: the ninja throws two darts, the first
# kills the melee fighter "blade" and the second the guard "guard" (each death after its own throw, both by
# dart), nobody hurts the ninja, and the finish line admits it after both deaths.
# The level puts the fighter 7 m to the right of the ninja's start, within its trace distance, so it runs at the
# ninja along z = -10 from the first frame; the script's first drag (straight right) turns the ninja to face it
# and lets go. The guard stands up-left, on the 45-degree line of the second drag, where the dart from the hand
# passes through its middle. The third drag walks the ninja straight up the screen over the finish line.
file(REMOVE ${OUT})
execute_process(COMMAND ${PROGRAM} --headless --level-file ${LEVEL} --input ${SCRIPT} --events ${OUT}
                        --data-dir ${DATA_DIR}
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "${PROGRAM} exited with ${rc}:\n${out}\n${err}")
endif()

# The story of the run, one word per event that matters, in order.
file(STRINGS ${OUT} lines)
set(story "")
foreach(line IN LISTS lines)
  string(JSON event GET "${line}" event)
  if(event STREQUAL "dart_thrown")
    string(JSON by GET "${line}" by)
    list(APPEND story "throw:${by}")
  elseif(event STREQUAL "enemy_died")
    string(JSON id GET "${line}" id)
    string(JSON type GET "${line}" type)
    string(JSON cause GET "${line}" cause)
    list(APPEND story "died:${id}:${type}:${cause}")
  elseif(event MATCHES "^(enemy_hit|player_hurt|player_died|finish_entered)$")
    list(APPEND story "${event}")
  endif()
endforeach()

set(expected "throw:player" "died:blade:Enemy_SecondType:dart" "throw:player" "died:guard:Enemy_FirstType:dart"
             "finish_entered")
if(NOT story STREQUAL expected)
  string(REPLACE ";" "\n  " found "${story}")
  string(REPLACE ";" "\n  " wanted "${expected}")
  message(FATAL_ERROR "the run went otherwise than scripted; expected\n  ${wanted}\nfound\n  ${found}\n"
                      "the whole log:\n${lines}")
endif()
message(STATUS "both enemies died by the ninja's darts, then the finish line admitted it")
