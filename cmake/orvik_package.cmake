# One static library per package from src/, one test binary from tests/.
# Sources are globbed so that adding a module needs no edit here.

# Most files parse the JSON and test headers; precompiling them keeps a cold
# build on two cores short.
set(ORVIK_COMMON_PCH <string> <vector> <map> <set> <optional> <memory> <functional>
    <algorithm> <stdexcept> <nlohmann/json.hpp>)

function(orvik_package name)
  cmake_parse_arguments(PKG "" "" "DEPS;TEST_DEPS" ${ARGN})
  file(GLOB_RECURSE pkg_sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/src/*.cpp)
  if(pkg_sources)
    add_library(${name} STATIC ${pkg_sources})
    target_include_directories(${name} PUBLIC ${CMAKE_CURRENT_SOURCE_DIR}/include
                                         PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/src)
    target_link_libraries(${name} PUBLIC ${PKG_DEPS})
    target_link_libraries(${name} PRIVATE nlohmann_json::nlohmann_json)
    target_precompile_headers(${name} PRIVATE ${ORVIK_COMMON_PCH})
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${CMAKE_CURRENT_SOURCE_DIR}/include)
    target_link_libraries(${name} INTERFACE ${PKG_DEPS})
  endif()
  if(ORVIK_BUILD_TESTS AND EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/tests)
    file(GLOB_RECURSE pkg_tests CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/tests/*.cpp)
    if(pkg_tests)
      add_executable(${name}_tests ${pkg_tests})
      target_include_directories(${name}_tests PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/tests
                                                       ${CMAKE_CURRENT_SOURCE_DIR}/src)
      target_link_libraries(${name}_tests PRIVATE ${name} ${PKG_TEST_DEPS} GTest::gtest GTest::gtest_main GTest::gmock)
      target_compile_definitions(${name}_tests PRIVATE ORVIK_TEST_DATA_DIR="${CMAKE_CURRENT_SOURCE_DIR}/tests/data")
      target_link_libraries(${name}_tests PRIVATE nlohmann_json::nlohmann_json)
      target_precompile_headers(${name}_tests PRIVATE ${ORVIK_COMMON_PCH} <gtest/gtest.h>)
      gtest_discover_tests(${name}_tests DISCOVERY_TIMEOUT 60 PROPERTIES ENVIRONMENT "TZ=UTC")
    endif()
  endif()
endfunction()
