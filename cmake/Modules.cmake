# vq_module(name): an object library of every .cpp in src/<name>/.
function(vq_module name)
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/src/${name}/*.cpp")
  if(NOT srcs)
    set(srcs "${PROJECT_SOURCE_DIR}/cmake/empty.cpp")
  endif()
  add_library(vq_${name} OBJECT ${srcs})
  target_include_directories(vq_${name} PUBLIC "${PROJECT_SOURCE_DIR}/src")
endfunction()

# The game's folders, in the order a full link needs them.
set(VQ_GAME_MODULES shell ui device progression aquarium pond online data framework platform
    CACHE INTERNAL "")

# vq_link(target mod...): link the object libraries of the given folders (all when none given).
function(vq_link target)
  set(mods ${ARGN})
  if(NOT mods)
    set(mods ${VQ_GAME_MODULES})
  endif()
  foreach(m ${mods})
    target_link_libraries(${target} PRIVATE vq_${m})
  endforeach()
endfunction()

# vq_test(folder [MODULES mod...]): one GoogleTest executable of every .cpp in tests/<folder>/.
function(vq_test folder)
  cmake_parse_arguments(T "" "" "MODULES" ${ARGN})
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/tests/${folder}/*.cpp")
  if(NOT srcs)
    return()
  endif()
  add_executable(test_${folder} ${srcs} "${PROJECT_SOURCE_DIR}/tests/support/TestMain.cpp")
  target_include_directories(test_${folder} PRIVATE "${PROJECT_SOURCE_DIR}/tests" "${PROJECT_SOURCE_DIR}/src")
  vq_link(test_${folder} ${T_MODULES})
  target_link_libraries(test_${folder} PRIVATE GTest::gtest GTest::gmock)
  target_compile_definitions(test_${folder} PRIVATE VQ_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
    VQ_BINARY_DIR="${PROJECT_BINARY_DIR}")
  gtest_discover_tests(test_${folder} DISCOVERY_TIMEOUT 60)
endfunction()
