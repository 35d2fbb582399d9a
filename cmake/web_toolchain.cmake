# The browser build: the system's Emscripten toolchain, with the libraries that
# scripts/web/libs.sh built into DT_WEB_PREFIX found before anything else.
include(/usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake)
if(NOT DT_WEB_PREFIX)
  set(DT_WEB_PREFIX "$ENV{DT_WEB_PREFIX}")
endif()
if(NOT DT_WEB_PREFIX OR NOT EXISTS "${DT_WEB_PREFIX}/.complete")
  message(FATAL_ERROR "DT_WEB_PREFIX (\"${DT_WEB_PREFIX}\") is not a finished library prefix; "
                      "scripts/web.sh builds one and passes it")
endif()
set(DT_WEB_PREFIX "${DT_WEB_PREFIX}" CACHE PATH "the browser build's libraries" FORCE)
# CMake's own check builds read this file again; they get the prefix too.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES DT_WEB_PREFIX)
list(APPEND CMAKE_FIND_ROOT_PATH "${DT_WEB_PREFIX}")
list(APPEND CMAKE_PREFIX_PATH "${DT_WEB_PREFIX}")
set(ENV{PKG_CONFIG_LIBDIR} "${DT_WEB_PREFIX}/lib/pkgconfig:${DT_WEB_PREFIX}/share/pkgconfig")
set(ENV{PKG_CONFIG_PATH} "")
# The packaged optimiser's passes at -O1 and above load node's acorn from where Debian keeps it,
# which node does not look in by itself.
set(CMAKE_CXX_LINKER_LAUNCHER env NODE_PATH=/usr/share/nodejs)
set(CMAKE_C_LINKER_LAUNCHER env NODE_PATH=/usr/share/nodejs)
