# Libraries from Debian 12; nothing is vendored.
find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)
find_package(GTest REQUIRED)
find_package(benchmark REQUIRED)
find_package(fmt REQUIRED)
find_package(nlohmann_json REQUIRED)
find_package(absl REQUIRED)
find_package(ZLIB REQUIRED)
find_package(OpenSSL REQUIRED)
find_package(SQLite3 REQUIRED)
find_package(Protobuf REQUIRED)
find_package(CLI11 REQUIRED)
find_package(tsl-ordered-map REQUIRED)
include(GoogleTest)

pkg_check_modules(LUA REQUIRED IMPORTED_TARGET lua5.4-c++)
pkg_check_modules(LIBZIP REQUIRED IMPORTED_TARGET libzip)
pkg_check_modules(LIBDW REQUIRED IMPORTED_TARGET libdw)

# lua-cjson's pkg-config pulls in the C build of Lua; link its static archive alone. The archive is
# not position-independent, so with shared engine libraries it goes into each program, which then
# lends `luaopen_cjson` to the library that opens it.
add_library(korvane_cjson INTERFACE)
if(KORVANE_SHARED_LIBRARIES)
  target_link_libraries(korvane_cjson INTERFACE
    "$<$<STREQUAL:$<TARGET_PROPERTY:TYPE>,EXECUTABLE>:-Wl,--undefined=luaopen_cjson;-l:liblua5.4-cjson.a>")
else()
  target_link_libraries(korvane_cjson INTERFACE -l:liblua5.4-cjson.a)
endif()
