# Plays one scenario twice, each time in a drive of its own, and holds the two traces against each
# other: every command, expectation, value shown and log line must come out the same, so what the
# scenario checks does not depend on luck (the random draws replay from the seed) or on where
# things happened to lie in memory. Wall-clock figures in the log ("126 ms") are left out of the
# comparison. Called by the scenario-twice/<file> tests (tests/CMakeLists.txt) with DRIVE, SCENES
# and SCENARIO.
cmake_minimum_required(VERSION 3.25)

function(play_once var)
  execute_process(COMMAND ${DRIVE} --trace --scenes ${SCENES} ${SCENARIO}
                  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "the scenario failed (exit status ${rc}):\n${out}\n${err}")
  endif()
  string(REGEX REPLACE "[0-9]+(\\.[0-9]+)? ms" "N ms" out "${out}")
  set(${var} "${out}" PARENT_SCOPE)
endfunction()

play_once(first)
play_once(second)
if(NOT first STREQUAL second)
  string(REPLACE "\n" ";" a "${first}")
  string(REPLACE "\n" ";" b "${second}")
  list(LENGTH a na)
  list(LENGTH b nb)
  set(line 0)
  foreach(x IN LISTS a)
    if(line GREATER_EQUAL nb)
      break()
    endif()
    list(GET b ${line} y)
    if(NOT x STREQUAL y)
      message(FATAL_ERROR "the two runs part at trace line ${line}:\n  first:  ${x}\n  second: ${y}")
    endif()
    math(EXPR line "${line} + 1")
  endforeach()
  message(FATAL_ERROR "the two runs' traces differ in length: ${na} and ${nb} lines")
endif()
