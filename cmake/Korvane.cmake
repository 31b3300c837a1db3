# Compile settings shared by every target, and the helpers that declare them.

find_program(KORVANE_MOLD mold)
if(KORVANE_MOLD)
  add_link_options(-fuse-ld=mold)
endif()

# g++ 12 at -O2 takes some std::string concatenations for reads and writes past a string's inline
# buffer once the standard headers come precompiled (false positives of its inliner's range
# analysis); the address sanitizer checks bounds for real.
add_compile_options(-Wall -Wextra -Wpedantic -Werror -Wno-missing-field-initializers
                    $<$<COMPILE_LANGUAGE:CXX>:-Wnon-virtual-dtor>
                    $<$<CXX_COMPILER_ID:GNU>:-Wno-array-bounds$<SEMICOLON>-Wno-stringop-overflow>)

if(KORVANE_SANITIZE)
  add_compile_options(-fsanitize=${KORVANE_SANITIZE} -fno-omit-frame-pointer -O1)
  add_link_options(-fsanitize=${KORVANE_SANITIZE})
  if(KORVANE_SANITIZE MATCHES "undefined")
    add_compile_options(-fno-sanitize-recover=undefined)
  endif()
endif()

# The sanitized builds link the engine's libraries as shared objects: each of their fifty programs
# would otherwise carry its own copy of the instrumented engine, some 400 MB apiece.
option(KORVANE_SHARED_LIBRARIES "Build the engine's libraries as shared objects" OFF)

# Sources are compiled several to a unit: most of a source file's compile time goes to the headers
# it reads, which a unit reads once. What a file keeps to itself, in an unnamed namespace or as a
# static, is then shared with the unit's other files, so two such helpers of one name meet; and a
# type of an unnamed namespace in a class of a source file looks to the compiler like one in a
# header, which is what -Wsubobject-linkage is about. Turn it off to compile one file at a time
# (clang-tidy reads the files one by one, so its preset does).
option(KORVANE_UNITY_BUILD "Compile the sources of a target several to a unit" ON)
function(korvane_unity name batch)
  if(KORVANE_UNITY_BUILD)
    set_target_properties(${name} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${batch})
    target_compile_options(${name} PRIVATE $<$<COMPILE_LANG_AND_ID:CXX,GNU>:-Wno-subobject-linkage>)
  endif()
endfunction()

# A folder's bindings (its bindings*.cpp) are compiled at -O1 in the optimised builds, each on its
# own. They are glue: each declared member becomes a few small functions that read Lua's stack and
# call the member, and their time at run time is Lua's. -O1 still inlines those, and takes a third
# less time than -O2 over the thousands of them; on their own, because each is already as large
# as a unit.
function(korvane_binding_sources)
  foreach(source ${ARGN})
    get_filename_component(file ${source} NAME)
    if(file MATCHES "^bindings.*\\.cpp$")
      set_property(SOURCE ${source} APPEND PROPERTY COMPILE_OPTIONS $<$<CONFIG:Release,RelWithDebInfo>:-O1>)
      set_property(SOURCE ${source} PROPERTY SKIP_UNITY_BUILD_INCLUSION ON)
    endif()
  endforeach()
endfunction()

# korvane_library(NAME SOURCES... [DEPS targets...]): one folder of src/, one library.
function(korvane_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS;PRIVATE_DEPS" ${ARGN})
  if(KORVANE_SHARED_LIBRARIES)
    add_library(${name} SHARED ${ARG_SOURCES})
  else()
    add_library(${name} STATIC ${ARG_SOURCES})
  endif()
  target_precompile_headers(${name} REUSE_FROM korvane_pch_library)
  korvane_binding_sources(${ARG_SOURCES})
  korvane_unity(${name} 4)
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(${name} PUBLIC ${ARG_DEPS} PRIVATE ${ARG_PRIVATE_DEPS})
endfunction()

# Test programs are compiled at -Og in the optimised builds: the engine's libraries that they test
# keep their -O2, and GoogleTest's expanded assertions cost a fifth more to compile at -O2, and a
# seventh more at -O1, for no gain in what the tests find. The precompiled header of the tests must
# match.
function(korvane_test_optimisation name)
  target_compile_options(${name} PRIVATE $<$<CONFIG:Release,RelWithDebInfo>:-Og>)
endfunction()

# korvane_test(NAME SOURCES... DEPS targets... [LABELS labels...]): a GoogleTest program whose
# tests ctest lists one by one.
function(korvane_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS;LABELS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  set_target_properties(${name} PROPERTIES POSITION_INDEPENDENT_CODE OFF)
  # A test file's own code is small beside the engine headers it reads: eight to a unit.
  korvane_unity(${name} 8)
  target_precompile_headers(${name} REUSE_FROM korvane_pch_test)
  korvane_test_optimisation(${name})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} GTest::gtest GTest::gmock GTest::gtest_main)
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
  # Tests that repeat a whole program run many times take fewer rounds under a sanitizer, which
  # looks for other faults than the rounds do.
  if(KORVANE_SANITIZE)
    target_compile_definitions(${name} PRIVATE KORVANE_SANITIZED=1)
  endif()
  # The GL driver's shader cache writes on a thread of its own that can still run at exit, where
  # the leak checker cannot stop it; tests compile their shaders afresh and write nothing to home.
  set(properties ENVIRONMENT "KORVANE_TEST=1" ENVIRONMENT_MODIFICATION "MESA_SHADER_CACHE_DISABLE=set:true")
  if(ARG_LABELS)
    list(APPEND properties LABELS "${ARG_LABELS}")
  endif()
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST PROPERTIES ${properties})
endfunction()

# korvane_test_folder(NAME DEPS targets...): the tests of one folder as NAME, and those in
# *_threaded_test.cpp files as NAME's threaded program, labelled for the thread sanitizer run.
function(korvane_test_folder name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  set(threaded ${sources})
  list(FILTER threaded INCLUDE REGEX "_threaded_test\\.cpp$")
  list(FILTER sources EXCLUDE REGEX "_threaded_test\\.cpp$")
  if(sources)
    korvane_test(${name} SOURCES ${sources} DEPS ${ARG_DEPS})
  endif()
  if(threaded)
    string(REPLACE "_tests" "_threaded_tests" threaded_name ${name})
    korvane_test(${threaded_name} SOURCES ${threaded} DEPS ${ARG_DEPS} LABELS threaded)
  endif()
endfunction()

# korvane_runs_with(NAME [PROGRAMS targets...] [MADE targets...]): what a test or benchmark program
# needs when it runs, built before it is linked: other programs, and what custom targets make (the
# files they list in their KORVANE_MADE property). add_dependencies would hold back the compiling
# of the program's own sources as well, until the whole engine stood.
function(korvane_runs_with name)
  cmake_parse_arguments(ARG "" "" "PROGRAMS;MADE" ${ARGN})
  foreach(program ${ARG_PROGRAMS})
    set_property(TARGET ${name} APPEND PROPERTY LINK_DEPENDS $<TARGET_FILE:${program}>)
  endforeach()
  foreach(made ${ARG_MADE})
    set_property(TARGET ${name} APPEND PROPERTY LINK_DEPENDS $<TARGET_PROPERTY:${made},KORVANE_MADE>)
  endforeach()
endfunction()

function(korvane_bench name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} benchmark::benchmark)
endfunction()
