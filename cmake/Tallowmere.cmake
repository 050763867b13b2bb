# Project-wide helpers. Every target of ours goes through tm_defaults.
find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)

# Warnings stop every build type. At -O2 and -O3 GCC 12's deeper inlining reports overflows and
# overlaps in the standard library's string code that cannot happen: there those two only warn.
# The default build (-O1) doesn't meet them and keeps them fatal.
option(TALLOWMERE_WERROR "Treat warnings as errors" ON)

function(tm_defaults target)
  target_compile_options(${target} PRIVATE -Wall -Wextra)
  if(TALLOWMERE_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
    if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND NOT TALLOWMERE_DEFAULT_BUILD)
      target_compile_options(${target} PRIVATE -Wno-error=stringop-overflow -Wno-error=restrict)
    endif()
  endif()
  target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR} ${PROJECT_BINARY_DIR}/generated)
endfunction()

# GCC 12 at -O2/-O3 also reports out-of-bounds reads inside libstdc++'s string code (operator+ of
# a string and a literal) that cannot happen. Only the targets that meet them let that one warning
# pass; everywhere else an out-of-bounds read stops the build.
function(tm_tolerate_string_bounds_warnings target)
  if(TALLOWMERE_WERROR AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND NOT TALLOWMERE_DEFAULT_BUILD)
    target_compile_options(${target} PRIVATE -Wno-error=array-bounds)
  endif()
endfunction()

# Sources of a folder, recursively, without the program entry point.
function(tm_sources out dir)
  file(GLOB_RECURSE found CONFIGURE_DEPENDS ${dir}/*.cpp)
  list(FILTER found EXCLUDE REGEX "/main\\.cpp$")
  set(${out} ${found} PARENT_SCOPE)
endfunction()

# A library of a folder's sources; a header-only stand-in until the folder has sources.
function(tm_library target kind dir)
  tm_sources(sources ${dir})
  if(sources)
    add_library(${target} ${kind} ${sources})
    tm_defaults(${target})
  else()
    add_library(${target} INTERFACE)
    target_include_directories(${target} INTERFACE ${PROJECT_SOURCE_DIR} ${PROJECT_BINARY_DIR}/generated)
  endif()
endfunction()

# Links PUBLIC or INTERFACE, whichever the target takes.
function(tm_link target)
  get_target_property(type ${target} TYPE)
  if(type STREQUAL "INTERFACE_LIBRARY")
    target_link_libraries(${target} INTERFACE ${ARGN})
  else()
    target_link_libraries(${target} PUBLIC ${ARGN})
  endif()
endfunction()

# Parses the given headers once per target instead of once per source. ccache caches such
# builds only with its precompiled-header relaxations.
function(tm_precompile target)
  target_precompile_headers(${target} PRIVATE ${ARGN})
  if(CCACHE_PROGRAM)
    set_target_properties(${target} PROPERTIES CXX_COMPILER_LAUNCHER
      "${CMAKE_COMMAND};-E;env;CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime;${CCACHE_PROGRAM}")
  endif()
endfunction()

# The costliest includes every layer shares: the JSON library and the common standard headers.
set(TM_COMMON_HEADERS <nlohmann/json.hpp> <string> <vector> <memory> <functional> <optional>
    <map> <chrono> <filesystem>)
