# The web build (emscripten): the same libraries under the same target names as the desktop
# build finds with pkg-config, taken from the WebAssembly builds of Debian's SDL2, FreeType and
# SDL2_ttf sources (tools/web/build_deps.sh) and from emscripten itself (OpenAL).
set(SILKLOOP_WEB_PREFIX "${CMAKE_SOURCE_DIR}/build/web-deps/prefix" CACHE PATH
  "Where tools/web/build_deps.sh installed SDL2, FreeType and SDL2_ttf for WebAssembly")
set(prefix "${SILKLOOP_WEB_PREFIX}")
foreach(lib libSDL2.a libSDL2_ttf.a libfreetype.a)
  if(NOT EXISTS "${prefix}/lib/${lib}")
    message(FATAL_ERROR "${prefix}/lib/${lib} is missing: run ./web.sh (it builds the web libraries first)")
  endif()
endforeach()

add_library(PkgConfig::SDL2 INTERFACE IMPORTED)
target_include_directories(PkgConfig::SDL2 INTERFACE "${prefix}/include/SDL2" "${prefix}/include")
target_link_libraries(PkgConfig::SDL2 INTERFACE "${prefix}/lib/libSDL2.a")
add_library(PkgConfig::SDL2_TTF INTERFACE IMPORTED)
target_link_libraries(PkgConfig::SDL2_TTF INTERFACE "${prefix}/lib/libSDL2_ttf.a" "${prefix}/lib/libfreetype.a")
add_library(PkgConfig::OPENAL INTERFACE IMPORTED)
target_link_options(PkgConfig::OPENAL INTERFACE -lopenal)
add_library(Threads::Threads INTERFACE IMPORTED)

# nlohmann/json is header-only: its Debian headers, without the rest of /usr/include.
set(json_include "${CMAKE_BINARY_DIR}/include-json")
file(MAKE_DIRECTORY "${json_include}")
file(CREATE_LINK /usr/include/nlohmann "${json_include}/nlohmann" SYMBOLIC)
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
target_include_directories(nlohmann_json::nlohmann_json INTERFACE "${json_include}")

# emscripten's libc++ keeps the coroutine types in <experimental/coroutine>; web/include has a
# <coroutine> that brings them into std.
include_directories(BEFORE SYSTEM "${CMAKE_SOURCE_DIR}/web/include")
# USE_SDL=0: emscripten would otherwise put its own SDL 1 headers and library in the way.
# The software rasteriser's SSE2 rows compile to WebAssembly SIMD (every current browser has it).
add_compile_options(-Wno-deprecated-experimental-coroutine -sUSE_SDL=0 -msimd128 -msse2)
add_link_options(-sUSE_SDL=0)
