# Configures (once) and builds the fuzz targets with clang++, and makes the
# folders their runs write to. Run by the main build's test fuzz.build:
#   cmake -DSOURCE=<tests/fuzz> -DBUILD=<dir> -DCXX=<clang++> -DGENERATOR=<gen> -DJOBS=<n> -P build.cmake
if(NOT EXISTS ${BUILD}/CMakeCache.txt)
  execute_process(COMMAND ${CMAKE_COMMAND} -S ${SOURCE} -B ${BUILD} -G ${GENERATOR}
                          -DCMAKE_CXX_COMPILER=${CXX} RESULT_VARIABLE failed)
  if(failed)
    file(REMOVE ${BUILD}/CMakeCache.txt)
    message(FATAL_ERROR "configuring the fuzz targets failed")
  endif()
endif()
execute_process(COMMAND ${CMAKE_COMMAND} --build ${BUILD} --parallel ${JOBS} RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "building the fuzz targets failed")
endif()
file(GLOB targets RELATIVE ${SOURCE}/corpus ${SOURCE}/corpus/*)
foreach(t ${targets})
  file(MAKE_DIRECTORY ${BUILD}/corpus/${t})
endforeach()
file(MAKE_DIRECTORY ${BUILD}/crashes)
