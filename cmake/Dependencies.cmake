# Every third-party library the project uses, found once here so that subsystem folders only
# link the imported targets. scripts/setup installs them all as Debian packages.
find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)
find_package(CURL REQUIRED)
find_package(OpenSSL REQUIRED)
find_package(SQLite3 REQUIRED)
find_package(nlohmann_json 3.10 REQUIRED)
find_package(SDL2 REQUIRED)
find_package(GTest REQUIRED)
find_package(benchmark REQUIRED)

pkg_check_modules(BULLET REQUIRED IMPORTED_TARGET bullet)
# OpenGL through libepoxy (it resolves GL and EGL entry points at run time); text through
# FreeType.
pkg_check_modules(EPOXY REQUIRED IMPORTED_TARGET epoxy)
find_package(Freetype REQUIRED)

# Debian ships Recast/Detour without a CMake package: wrap the libraries in one target.
find_path(RECAST_INCLUDE_DIR Recast.h PATH_SUFFIXES recastnavigation REQUIRED)
find_library(RECAST_LIBRARY Recast REQUIRED)
find_library(DETOUR_LIBRARY Detour REQUIRED)
find_library(DETOUR_CROWD_LIBRARY DetourCrowd REQUIRED)
add_library(recast_detour INTERFACE)
target_include_directories(recast_detour SYSTEM INTERFACE ${RECAST_INCLUDE_DIR})
target_link_libraries(recast_detour INTERFACE ${DETOUR_CROWD_LIBRARY} ${DETOUR_LIBRARY}
                                              ${RECAST_LIBRARY})

# cpp-httplib: Debian builds it as a shared library (the header holds declarations only), with
# OpenSSL, zlib and brotli support compiled in; its pkg-config flags must match that build.
pkg_check_modules(HTTPLIB REQUIRED IMPORTED_TARGET cpp-httplib)
add_library(cpp_httplib INTERFACE)
target_link_libraries(cpp_httplib INTERFACE PkgConfig::HTTPLIB Threads::Threads)

find_path(STB_INCLUDE_DIR stb_image.h PATH_SUFFIXES stb REQUIRED)
add_library(stb INTERFACE)
target_include_directories(stb SYSTEM INTERFACE ${STB_INCLUDE_DIR})
