# The browser build's libraries, under the names the desktop build finds them by, so the
# targets' link lines stay the same. Included from the top CMakeLists.txt when EMSCRIPTEN.
find_package(PkgConfig REQUIRED)
pkg_check_modules(BULLET REQUIRED IMPORTED_TARGET bullet)
find_package(SQLite3 REQUIRED)
find_package(Threads REQUIRED)

# Header-only libraries: the copies the library prefix holds.
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
target_include_directories(nlohmann_json::nlohmann_json SYSTEM INTERFACE ${DT_WEB_PREFIX}/include)
add_library(glm::glm INTERFACE IMPORTED)
target_include_directories(glm::glm SYSTEM INTERFACE ${DT_WEB_PREFIX}/include)
# The browser's fetch takes libcurl's place (platform/web/browser_fetch.cpp).
add_library(CURL::libcurl INTERFACE IMPORTED)
# GLES 3 takes libepoxy's place (frontend/gl_api.h).
add_library(PkgConfig::EPOXY INTERFACE IMPORTED)

find_path(RECAST_INCLUDE_DIR DetourTileCache.h PATH_SUFFIXES recastnavigation REQUIRED)
set(RECAST_LIBRARIES)
foreach(lib Recast Detour DetourCrowd DetourTileCache)
  find_library(RECAST_${lib}_LIBRARY NAMES ${lib} REQUIRED)
  list(APPEND RECAST_LIBRARIES ${RECAST_${lib}_LIBRARY})
endforeach()
add_library(recastnav INTERFACE)
target_include_directories(recastnav SYSTEM INTERFACE ${RECAST_INCLUDE_DIR})
target_link_libraries(recastnav INTERFACE ${RECAST_LIBRARIES})

# The standard library here lacks <coroutine>, std::bit_cast and floating-point charconv; the
# headers in compat/ fill them in, found before the library's own.
include_directories(BEFORE ${PROJECT_SOURCE_DIR}/src/platform/web/compat)
# The game throws and catches (bad scene data, bad scripts); the browser build must too.
add_compile_options(-fexceptions)
add_link_options(-fexceptions -sFETCH=1 -sALLOW_MEMORY_GROWTH=1 -sTOTAL_STACK=4194304)
# Clang 14 warns where GCC 12 does not, on code both compile the same way.
add_compile_options(-Wno-unused-private-field -Wno-unused-command-line-argument
                    -Wno-deprecated-experimental-coroutine)
