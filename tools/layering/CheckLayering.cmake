# Checks the include graph of the game's folders against an allow-list of folder pairs.
#   cmake -DROOT=<tree holding src/ and app/> -DALLOW=<allow-list> -P CheckLayering.cmake
# Every `#include "…"` under src/ and app/ is resolved to the folder it names (src/<folder>/, or
# app/); an edge between two folders that the allow-list does not name is a problem. Game code
# (everything but src/platform/) including SDL, curl, sqlite3 or <filesystem> is a problem too.
# Exits non-zero when there is any, after listing each one.
cmake_minimum_required(VERSION 3.20)

if(NOT ROOT OR NOT ALLOW)
  message(FATAL_ERROR "usage: cmake -DROOT=<tree> -DALLOW=<allow-list> -P CheckLayering.cmake")
endif()

get_filename_component(ROOT "${ROOT}" ABSOLUTE)

# The allow-list: one "from -> to [to ...]" per line, "#" starts a comment.
set(allowed "")
file(STRINGS "${ALLOW}" allow_lines)
foreach(line IN LISTS allow_lines)
  string(REGEX REPLACE "#.*" "" line "${line}")
  string(STRIP "${line}" line)
  if(line STREQUAL "")
    continue()
  endif()
  if(NOT line MATCHES "^([a-z]+)[ \t]*->[ \t]*(.+)$")
    message(FATAL_ERROR "${ALLOW}: cannot read the line \"${line}\"")
  endif()
  set(from "${CMAKE_MATCH_1}")
  string(REGEX REPLACE "[ \t]+" ";" targets "${CMAKE_MATCH_2}")
  foreach(to IN LISTS targets)
    list(APPEND allowed "${from}>${to}")
  endforeach()
endforeach()

# The folder a file of the tree belongs to: "app", a folder under src/, or "" (elsewhere).
function(folder_of relative out)
  if(relative MATCHES "^app/")
    set(${out} "app" PARENT_SCOPE)
  elseif(relative MATCHES "^src/([^/]+)/")
    set(${out} "${CMAKE_MATCH_1}" PARENT_SCOPE)
  else()
    set(${out} "" PARENT_SCOPE)
  endif()
endfunction()

file(GLOB_RECURSE files RELATIVE "${ROOT}" "${ROOT}/src/*" "${ROOT}/app/*")
list(FILTER files INCLUDE REGEX "\\.(h|hpp|cpp|cc|inl)$")
list(SORT files)

set(problems 0)
set(edges 0)
foreach(file IN LISTS files)
  folder_of("${file}" from)
  if(from STREQUAL "")
    continue()
  endif()
  get_filename_component(dir "${file}" DIRECTORY)
  file(STRINGS "${ROOT}/${file}" includes REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"]")
  foreach(line IN LISTS includes)
    if(NOT line MATCHES "^[ \t]*#[ \t]*include[ \t]*([<\"])([^>\"]+)[>\"]")
      continue()
    endif()
    set(kind "${CMAKE_MATCH_1}")
    set(name "${CMAKE_MATCH_2}")

    if(NOT from STREQUAL "platform" AND
       name MATCHES "^(SDL2?/|SDL[_.A-Za-z0-9]*\\.h$|curl/|sqlite3|(experimental/)?filesystem$)")
      message("${file}: <${name}>: game code reaches this only through src/platform/")
      math(EXPR problems "${problems} + 1")
    endif()
    if(NOT kind STREQUAL "\"")
      continue()
    endif()

    # As the compiler looks: beside the including file first, then the src/ and app/ roots.
    set(to "")
    foreach(base "${dir}" "src" "app")
      if(EXISTS "${ROOT}/${base}/${name}")
        folder_of("${base}/${name}" to)
        break()
      endif()
    endforeach()
    if(to STREQUAL "" AND name MATCHES "^([^/]+)/" AND IS_DIRECTORY "${ROOT}/src/${CMAKE_MATCH_1}")
      set(to "${CMAKE_MATCH_1}")  # a file not written yet (generated): its folder still counts
    endif()
    if(to STREQUAL "" OR to STREQUAL from)
      continue()
    endif()
    math(EXPR edges "${edges} + 1")
    if(NOT "${from}>${to}" IN_LIST allowed)
      message("${file}: \"${name}\": ${from} -> ${to} is not in ${ALLOW}")
      math(EXPR problems "${problems} + 1")
    endif()
  endforeach()
endforeach()

list(LENGTH files count)
if(problems GREATER 0)
  message(FATAL_ERROR "layering: ${problems} problems in ${count} files")
endif()
message("layering: ${count} files, ${edges} includes across folders, all allowed")
