# Fails when the master-data sources changed without a new ORMAccessMst::DBver: every existing
# install keeps its working copy until that version rises.
#   cmake -DMASTER_DIR=<assets/master> -DHEADER=<ORMAccessMst.h> -DHISTORY=<MasterDataVersions.txt>
#         [-DSTAMP=<file written on success>] -P CheckMasterVersion.cmake
foreach(var MASTER_DIR HEADER HISTORY)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "CheckMasterVersion: ${var} is not set")
  endif()
  get_filename_component(${var} "${${var}}" ABSOLUTE)
endforeach()

# The content hash: every source file's name and SHA-256, in name order.
file(GLOB sources RELATIVE "${MASTER_DIR}" "${MASTER_DIR}/*.sql" "${MASTER_DIR}/*.csv")
list(SORT sources)
set(listing "")
foreach(f ${sources})
  file(SHA256 "${MASTER_DIR}/${f}" h)
  string(APPEND listing "${f} ${h}\n")
endforeach()
string(SHA256 content "${listing}")

file(READ "${HEADER}" header)
string(REGEX MATCH "DBver = ([0-9]+);" _ "${header}")
set(version "${CMAKE_MATCH_1}")
string(REGEX MATCH "DBverMasterHash = \"([0-9a-f]*)\"" _ "${header}")
set(recorded "${CMAKE_MATCH_1}")
if(version STREQUAL "")
  message(FATAL_ERROR "CheckMasterVersion: no 'DBver = <n>;' in ${HEADER}")
endif()
math(EXPR next "${version} + 1")

if(NOT recorded STREQUAL content)
  message(FATAL_ERROR
    "The master data in ${MASTER_DIR} changed (content hash ${content}), but ORMAccessMst::DBverMasterHash "
    "records ${recorded}: installs that have played before would keep their old copy.\n"
    "Raise ORMAccessMst::DBver to ${next}, set DBverMasterHash to \"${content}\", and add the line "
    "\"${next} ${content}\" to ${HISTORY}.")
endif()

# Every shipped version once, rising, each with its content; the last one is the current one.
file(STRINGS "${HISTORY}" lines REGEX "^[0-9]+ [0-9a-f]+$")
set(last_version 0)
set(last_line "")
foreach(line ${lines})
  string(REPLACE " " ";" parts "${line}")
  list(GET parts 0 v)
  list(GET parts 1 h)
  if(NOT v GREATER last_version)
    message(FATAL_ERROR "${HISTORY}: version ${v} does not rise above ${last_version}; "
      "changed master data needs a new version, ${next} here.")
  endif()
  set(last_version ${v})
  set(last_line "${line}")
endforeach()
if(NOT last_line STREQUAL "${version} ${content}")
  if(last_version EQUAL version)
    message(FATAL_ERROR "The master data changed but ORMAccessMst::DBver stays ${version}: raise it to ${next} "
      "and record \"${next} ${content}\" as the last line of ${HISTORY}.")
  endif()
  message(FATAL_ERROR "Record \"${version} ${content}\" as the last line of ${HISTORY}.")
endif()

if(DEFINED STAMP)
  file(WRITE "${STAMP}" "${version} ${content}\n")
endif()
