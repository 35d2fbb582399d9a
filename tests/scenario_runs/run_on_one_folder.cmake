# Plays the scenario files of one folder with drive, in the order of their names, on one data
# folder that starts empty: each file is a run of the game, the next one the game started again.
#
#   cmake -DDRIVE=<drive> -DSCENES=<scenes> -DRUNS=<folder of .scn> -DDATA=<scratch folder>
#         -P tests/scenario_runs/run_on_one_folder.cmake
cmake_minimum_required(VERSION 3.25)
foreach(v DRIVE SCENES RUNS DATA)
  if(NOT ${v})
    message(FATAL_ERROR "run_on_one_folder: pass -D${v}=...")
  endif()
endforeach()
file(GLOB runs ${RUNS}/*.scn)
list(SORT runs)
if(NOT runs)
  message(FATAL_ERROR "run_on_one_folder: no scenario files in ${RUNS}")
endif()
file(REMOVE_RECURSE ${DATA})
file(MAKE_DIRECTORY ${DATA})
foreach(run ${runs})
  execute_process(COMMAND ${DRIVE} --scenes ${SCENES} --set dataFolder=${DATA} ${run}
                  RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT status EQUAL 0)
    file(REMOVE_RECURSE ${DATA})
    message(FATAL_ERROR "${run} failed (status ${status}):\n${out}${err}")
  endif()
  message(STATUS "${run}: ${out}")
endforeach()
file(REMOVE_RECURSE ${DATA})
