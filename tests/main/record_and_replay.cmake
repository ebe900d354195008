# Records a windowed run (SDL's offscreen video driver, no sound device) driven by the options in WINDOW_ARGS (a
# ;-list), replays the recording headless with REPLAY_ARGS, and compares the two event logs byte for byte. With
# TERMINATE set to an event, the windowed run is ended by SIGTERM once its event log holds that event (the log is
# flushed each frame), instead of by its own end.
# The log must hold each event of MUST_HAVE (a ;-list), so that a run which did nothing cannot pass.
file(REMOVE_RECURSE ${DIR})
file(MAKE_DIRECTORY ${DIR})
set(recording ${DIR}/recording.json)
set(window_env SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
    # The software GL driver's compiled shader code is freed by nobody at exit, and has no module a leak
    # suppression could name.
    ASAN_OPTIONS=detect_leaks=0:abort_on_error=1:intercept_tls_get_addr=0)
set(window_command ${PROGRAM} ${WINDOW_ARGS} --record ${recording} --events ${DIR}/window.jsonl --data-dir ${DIR}/window)
if(TERMINATE)
  execute_process(COMMAND ${CMAKE_COMMAND} -E env ${window_env} sh -c
                          "\"$@\" & pid=$!
                           for i in $(seq 1200); do grep -qs '\"event\":\"${TERMINATE}\"' '${DIR}/window.jsonl' && break; sleep 0.1; done
                           sleep 0.5; kill -TERM $pid; wait $pid" sh ${window_command}
                  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
else()
  execute_process(COMMAND ${CMAKE_COMMAND} -E env ${window_env} ${window_command}
                  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
endif()
if(rc EQUAL 1 AND out MATCHES "no display|OpenGL")
  message("SKIPPED: no offscreen OpenGL here: ${out}")
  return()
endif()
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the windowed run exited with ${rc}:\n${out}")
endif()
execute_process(COMMAND ${PROGRAM} --headless --input ${recording} ${REPLAY_ARGS} --events ${DIR}/replay.jsonl
                        --data-dir ${DIR}/replay
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the replay exited with ${rc}:\n${out}")
endif()
file(READ ${DIR}/window.jsonl window)
file(READ ${DIR}/replay.jsonl replay)
foreach(event ${MUST_HAVE})
  if(NOT window MATCHES "\"event\":\"${event}\"")
    message(FATAL_ERROR "the windowed run's log has no ${event}:\n${window}")
  endif()
endforeach()
if(NOT window STREQUAL replay)
  message(FATAL_ERROR "the replay's event log differs from the windowed run's:\n${window}\n--- replay ---\n${replay}")
endif()
