# One static library per package from src/, one test binary from tests/.
# Native and Qt packages alike: sources are globbed recursively, so adding a
# module folder needs no edit here.
#
#   orvik_package(name
#     DEPS ...          public link dependencies
#     TEST_DEPS ...     extra link dependencies of the test binary
#     SOURCES ...       generated sources to add to the library (e.g. a resource file)
#     PCH ...           headers to precompile instead of the common set
#     TEST_PCH ...      further headers to precompile for the tests
#     TEST_ENV ...      environment of every discovered test, besides TZ=UTC
#     TEST_DEFINITIONS ...  compile definitions of the test binary
#     [QT]              run moc and rcc on the library and the tests
#     [OWN_TEST_MAIN]   the tests bring their own main() (e.g. one that makes a QApplication)
#     [TESTS_WITHOUT_MOC]  the tests declare no Q_OBJECT class: skip moc over them
#   )

# Most files parse the JSON and test headers; precompiling them keeps a cold
# build on two cores short.
set(ORVIK_COMMON_PCH <string> <vector> <map> <set> <optional> <memory> <functional>
    <algorithm> <stdexcept> <nlohmann/json.hpp>)

function(orvik_package name)
  cmake_parse_arguments(PKG "QT;OWN_TEST_MAIN;TESTS_WITHOUT_MOC" ""
                        "DEPS;TEST_DEPS;SOURCES;PCH;TEST_PCH;TEST_ENV;TEST_DEFINITIONS" ${ARGN})
  if(NOT PKG_PCH)
    set(PKG_PCH ${ORVIK_COMMON_PCH})
  endif()
  set(src ${CMAKE_CURRENT_SOURCE_DIR}/src)
  set(inc ${CMAKE_CURRENT_SOURCE_DIR}/include)
  file(GLOB_RECURSE pkg_sources CONFIGURE_DEPENDS ${src}/*.cpp)
  if(pkg_sources)
    # Headers are listed so that moc finds the Q_OBJECT classes they declare.
    file(GLOB_RECURSE pkg_headers CONFIGURE_DEPENDS ${inc}/*.hpp ${src}/*.hpp)
    add_library(${name} STATIC ${pkg_sources} ${pkg_headers} ${PKG_SOURCES})
    target_include_directories(${name} PUBLIC ${inc} PRIVATE ${src})
    target_link_libraries(${name} PUBLIC ${PKG_DEPS})
    target_link_libraries(${name} PRIVATE nlohmann_json::nlohmann_json)
    target_precompile_headers(${name} PRIVATE ${PKG_PCH})
    if(PKG_QT)
      set_target_properties(${name} PROPERTIES AUTOMOC ON AUTORCC ON)
    endif()
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${inc})
    target_link_libraries(${name} INTERFACE ${PKG_DEPS})
  endif()

  if(NOT ORVIK_BUILD_TESTS OR NOT EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/tests)
    return()
  endif()
  set(tests ${CMAKE_CURRENT_SOURCE_DIR}/tests)
  file(GLOB_RECURSE pkg_tests CONFIGURE_DEPENDS ${tests}/*.cpp)
  if(NOT pkg_tests)
    return()
  endif()
  add_executable(${name}_tests ${pkg_tests})
  target_include_directories(${name}_tests PRIVATE ${tests} ${src})
  target_link_libraries(${name}_tests PRIVATE ${name} ${PKG_TEST_DEPS} GTest::gtest GTest::gmock
                                              nlohmann_json::nlohmann_json)
  if(NOT PKG_OWN_TEST_MAIN)
    target_link_libraries(${name}_tests PRIVATE GTest::gtest_main)
  endif()
  target_compile_definitions(${name}_tests PRIVATE ORVIK_TEST_DATA_DIR="${tests}/data" ${PKG_TEST_DEFINITIONS})
  target_precompile_headers(${name}_tests PRIVATE ${PKG_PCH} ${PKG_TEST_PCH} <gtest/gtest.h>)
  if(PKG_QT AND NOT PKG_TESTS_WITHOUT_MOC)
    set_target_properties(${name}_tests PROPERTIES AUTOMOC ON)
  endif()
  # Test names never carry parameter values: they must read the same in every build.
  set(test_env TZ=UTC ${PKG_TEST_ENV})
  gtest_discover_tests(${name}_tests DISCOVERY_TIMEOUT 60 NO_PRETTY_VALUES NO_PRETTY_TYPES
                       PROPERTIES ENVIRONMENT "${test_env}")
endfunction()
