# The master-data version check on a copy of the sources: whole, changed without a new
# version, changed with only the hash updated, and changed with the version raised.
#   cmake -DSOURCE_DIR=<project> -DWORK=<scratch folder> -P CheckMasterVersionTest.cmake
set(script "${SOURCE_DIR}/cmake/CheckMasterVersion.cmake")
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")
file(COPY "${SOURCE_DIR}/assets/master" DESTINATION "${WORK}")
file(COPY "${SOURCE_DIR}/src/data/ORMAccessMst.h" DESTINATION "${WORK}")
file(COPY "${SOURCE_DIR}/cmake/MasterDataVersions.txt" DESTINATION "${WORK}")

function(check expect what)
  execute_process(COMMAND "${CMAKE_COMMAND}" -DMASTER_DIR=${WORK}/master -DHEADER=${WORK}/ORMAccessMst.h
    -DHISTORY=${WORK}/MasterDataVersions.txt -P "${script}" RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(expect STREQUAL "pass" AND NOT rc EQUAL 0)
    message(FATAL_ERROR "${what}: the check failed:\n${err}")
  elseif(expect STREQUAL "fail" AND rc EQUAL 0)
    message(FATAL_ERROR "${what}: the check passed")
  endif()
  set(last_error "${err}" PARENT_SCOPE)
endfunction()

check(pass "shipped sources")

file(APPEND "${WORK}/master/mst_sell.csv" "\n")
check(fail "a changed source without a new version")
string(REGEX MATCH "content[ \n]+hash[ \n]+([0-9a-f]+)" _ "${last_error}")
set(hash "${CMAKE_MATCH_1}")
if(hash STREQUAL "")
  message(FATAL_ERROR "the failure does not name the new content hash:\n${last_error}")
endif()

file(READ "${WORK}/ORMAccessMst.h" header)
string(REGEX REPLACE "DBverMasterHash = \"[0-9a-f]*\"" "DBverMasterHash = \"${hash}\"" header "${header}")
file(WRITE "${WORK}/ORMAccessMst.h" "${header}")
file(APPEND "${WORK}/MasterDataVersions.txt" "18 ${hash}\n")
check(fail "only the hash updated, the version left")

string(REGEX MATCH "DBver = ([0-9]+);" _ "${header}")
math(EXPR next "${CMAKE_MATCH_1} + 1")
string(REGEX REPLACE "DBver = [0-9]+;" "DBver = ${next};" header "${header}")
file(WRITE "${WORK}/ORMAccessMst.h" "${header}")
file(COPY "${SOURCE_DIR}/cmake/MasterDataVersions.txt" DESTINATION "${WORK}")
file(APPEND "${WORK}/MasterDataVersions.txt" "${next} ${hash}\n")
check(pass "the version raised and recorded")
file(REMOVE_RECURSE "${WORK}")
