# Small helpers so every module owns its own CMakeLists and a new source file
# needs no build edit.

set(TORVIK_WARNINGS -Wall -Wextra -Wpedantic -Wno-unused-parameter)

# torvik_library(NAME DIR [DEPS libs...]) — a static library of every .cpp under DIR.
function(torvik_library name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp")
  if(NOT srcs)
    # A module still being written: headers only for now.
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE "${PROJECT_SOURCE_DIR}/src")
    target_link_libraries(${name} INTERFACE ${ARG_DEPS})
    set_property(GLOBAL APPEND PROPERTY TORVIK_PLATFORM_LIBS ${name})
    return()
  endif()
  add_library(${name} STATIC ${srcs})
  target_include_directories(${name} PUBLIC "${PROJECT_SOURCE_DIR}/src")
  target_compile_options(${name} PRIVATE ${TORVIK_WARNINGS})
  target_link_libraries(${name} PUBLIC ${ARG_DEPS})
  set_property(GLOBAL APPEND PROPERTY TORVIK_PLATFORM_LIBS ${name})
endfunction()

# torvik_test(NAME [LIBS libs...]) — one GoogleTest binary of every .cpp in this folder.
function(torvik_test name)
  cmake_parse_arguments(ARG "" "" "LIBS" ${ARGN})
  file(GLOB srcs CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp")
  add_executable(${name} ${srcs})
  target_include_directories(${name} PRIVATE "${PROJECT_SOURCE_DIR}/src" "${PROJECT_SOURCE_DIR}/tests")
  target_compile_options(${name} PRIVATE ${TORVIK_WARNINGS})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gmock GTest::gtest_main)
  target_compile_definitions(${name} PRIVATE TORVIK_BINARY_DIR="${PROJECT_BINARY_DIR}"
                                             TORVIK_TEST_CONTENT_DIR="${TORVIK_CONTENT_DIR}")
  include(GoogleTest)
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 300)
endfunction()

# torvik_bench(NAME [LIBS libs...]) — a benchmark program from NAME.cpp.
function(torvik_bench name)
  cmake_parse_arguments(ARG "" "" "LIBS" ${ARGN})
  add_executable(${name} "${CMAKE_CURRENT_SOURCE_DIR}/${name}.cpp")
  target_include_directories(${name} PRIVATE "${PROJECT_SOURCE_DIR}/src" "${PROJECT_SOURCE_DIR}/bench")
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} benchmark::benchmark)
  set_property(GLOBAL APPEND PROPERTY TORVIK_BENCHES ${name})
endfunction()
