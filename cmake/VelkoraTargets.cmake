# Shared compile settings and the helpers that turn one folder into one library or test program.

add_library(velkora_settings INTERFACE)
target_compile_features(velkora_settings INTERFACE cxx_std_20)
target_include_directories(velkora_settings INTERFACE "${PROJECT_SOURCE_DIR}/src")
target_compile_options(velkora_settings INTERFACE -Wall -Wextra -Wpedantic)
if(VELKORA_WERROR)
  target_compile_options(velkora_settings INTERFACE -Werror)
endif()
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
  # g++ 12 at -O3 reports overlapping copies inside std::string's own operator+ (GCC bug 105329).
  target_compile_options(velkora_settings INTERFACE -Wno-restrict)
endif()
if(VELKORA_SANITIZE)
  target_compile_options(velkora_settings INTERFACE -fsanitize=address,undefined -fno-omit-frame-pointer
                                                    -fno-sanitize-recover=undefined)
  target_link_options(velkora_settings INTERFACE -fsanitize=address,undefined)
endif()

# velkora_module(NAME DIRS dir... [FLAT dir...] [DEPS target...]): a static library from every .cpp
# under DIRS (recursively) and directly in FLAT.
function(velkora_module name)
  cmake_parse_arguments(ARG "" "" "DIRS;FLAT;DEPS" ${ARGN})
  set(sources)
  foreach(dir IN LISTS ARG_DIRS)
    file(GLOB_RECURSE found CONFIGURE_DEPENDS "${dir}/*.cpp")
    list(APPEND sources ${found})
  endforeach()
  foreach(dir IN LISTS ARG_FLAT)
    file(GLOB found CONFIGURE_DEPENDS "${dir}/*.cpp")
    list(APPEND sources ${found})
  endforeach()
  if(sources)
    add_library(velkora_${name} STATIC ${sources})
    target_link_libraries(velkora_${name} PUBLIC velkora_settings ${ARG_DEPS})
  else()
    add_library(velkora_${name} INTERFACE)
    target_link_libraries(velkora_${name} INTERFACE velkora_settings ${ARG_DEPS})
  endif()
endfunction()

# velkora_test(NAME DIR [DEPS ...]): one GoogleTest program from every .cpp under DIR.
function(velkora_test name dir)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${dir}/*.cpp")
  if(NOT sources)
    return()
  endif()
  add_executable(test_${name} ${sources})
  target_link_libraries(test_${name} PRIVATE velkora_settings GTest::gtest GTest::gmock GTest::gtest_main ${ARGN})
  target_include_directories(test_${name} PRIVATE "${PROJECT_SOURCE_DIR}/tests/support")
  target_compile_definitions(test_${name} PRIVATE
    VELKORA_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
    VELKORA_TEST_BINARY_DIR="${CMAKE_CURRENT_BINARY_DIR}")
  include(GoogleTest)
  gtest_discover_tests(test_${name} DISCOVERY_MODE PRE_TEST
    PROPERTIES ENVIRONMENT "SDL_VIDEODRIVER=dummy;SDL_AUDIODRIVER=dummy")
endfunction()
