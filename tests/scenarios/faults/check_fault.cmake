# Runs one faulty scenario script on the game and checks how it fails. The script's first line says
# what must happen:  # expect exit CODE: LINE: MESSAGE
# and stderr must hold "SCRIPT:LINE: MESSAGE". Called with -DVELKORA=... -DSCRIPT=... -DDATA_DIR=...

file(STRINGS "${SCRIPT}" header LIMIT_COUNT 1)
if(NOT header MATCHES "^# expect exit ([0-9]+): (.+)$")
  message(FATAL_ERROR "${SCRIPT}:1: the first line must read \"# expect exit CODE: LINE: MESSAGE\"")
endif()
set(expected_code "${CMAKE_MATCH_1}")
set(expected_line "${SCRIPT}:${CMAKE_MATCH_2}")

file(REMOVE_RECURSE "${DATA_DIR}")
execute_process(COMMAND "${VELKORA}" play --headless --script "${SCRIPT}" --data-dir "${DATA_DIR}"
                RESULT_VARIABLE code ERROR_VARIABLE errors OUTPUT_QUIET)
if(NOT code STREQUAL expected_code)
  message(FATAL_ERROR "exit ${code}, expected ${expected_code}; stderr:\n${errors}")
endif()
string(FIND "${errors}" "${expected_line}\n" at)
if(at EQUAL -1)
  message(FATAL_ERROR "stderr lacks the line\n${expected_line}\nstderr:\n${errors}")
endif()
