# Precompiled headers, each built once and read by every library or every test program. A
# precompiled header serves only code compiled with the same code-generation flags: libraries are
# position-independent, programs keep the compiler's default (position-independent executables).
#
# A macro that the C library reads must be the same where the header was precompiled and where it is
# used: SDL's flags define _REENTRANT (a no-op on this C library), so every target defines it.
add_compile_definitions(_REENTRANT)

add_library(korvane_pch_library OBJECT ${PROJECT_SOURCE_DIR}/cmake/pch/empty.cpp)
target_precompile_headers(korvane_pch_library PRIVATE ${PROJECT_SOURCE_DIR}/cmake/pch/std.h)

add_library(korvane_pch_test OBJECT ${PROJECT_SOURCE_DIR}/cmake/pch/empty.cpp)
set_target_properties(korvane_pch_test PROPERTIES POSITION_INDEPENDENT_CODE OFF)
target_link_libraries(korvane_pch_test PRIVATE GTest::gtest GTest::gmock)
target_precompile_headers(korvane_pch_test PRIVATE ${PROJECT_SOURCE_DIR}/cmake/pch/test.h)
korvane_test_optimisation(korvane_pch_test)
