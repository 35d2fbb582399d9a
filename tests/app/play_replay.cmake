# The desktop game's own command line for recordings: a session recorded offscreen by
# `play --record` replays to the same world frame by frame headless (`drive --replay`) and in the
# window (`play --replay`), both ending on the hash the recording says.
# Called by the play/record-replay test (tests/CMakeLists.txt) with PLAY, DRIVE and WORK.
cmake_minimum_required(VERSION 3.25)

set(ENV{SDL_VIDEODRIVER} offscreen)
set(rec ${WORK}/session.rec)
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})

function(run)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "${ARGN}\nexit status: ${rc}\nstdout:\n${out}\nstderr:\n${err}")
  endif()
  set(out "${out}" PARENT_SCOPE)
endfunction()

run(${PLAY} --mute --set net.offline=true --set dataFolder=${WORK}/data --scene DrivingYard
    --frames 90 --record ${rec})
string(REGEX MATCH "recorded 90 frames to [^\n]*, final hash ([0-9a-f]+)" said "${out}")
if(NOT said)
  message(FATAL_ERROR "play --record did not say what it recorded:\n${out}")
endif()
set(hash ${CMAKE_MATCH_1})

run(${DRIVE} --replay ${rec})
string(FIND "${out}" "replayed 90 frames as recorded, final hash ${hash}" at)
if(at EQUAL -1)
  message(FATAL_ERROR "drive --replay did not reach the recorded hash ${hash}:\n${out}")
endif()

run(${PLAY} --mute --replay ${rec})
string(FIND "${out}" "replayed 90 of 90 frames as recorded, final hash ${hash}" at)
if(at EQUAL -1)
  message(FATAL_ERROR "play --replay did not reach the recorded hash ${hash}:\n${out}")
endif()
