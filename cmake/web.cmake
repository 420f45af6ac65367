# The browser build's side of the project (emcmake): libraries from the folder the web script
# builds them into (Debian's own sources, compiled with emscripten), nlohmann/json from Debian's
# headers, and the flags every WebAssembly target shares.
# Rule: nothing of the host system's headers or libraries reaches the browser build but the one
# header-only library copied here.
set(NIGHTWALL_WEB_DEPS "" CACHE PATH "Prefix the web script installed the browser's SDL2 into")

# Debian's nlohmann/json is header only; a copy keeps /usr/include (glibc's headers) out of the
# compiler's path.
set(NIGHTWALL_WEB_INCLUDE ${CMAKE_BINARY_DIR}/web-include)
file(COPY /usr/include/nlohmann DESTINATION ${NIGHTWALL_WEB_INCLUDE})
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
set_target_properties(nlohmann_json::nlohmann_json PROPERTIES
  INTERFACE_INCLUDE_DIRECTORIES ${NIGHTWALL_WEB_INCLUDE})

# Authored content sits in the page's file system at /assets.
set(NIGHTWALL_WEB_ASSETS_DIR /assets)

# The browser's C++ library keeps the coroutine types in std::experimental: a small <coroutine>
# brings them into std (and the compiler's notice that they will move is expected here).
include_directories(SYSTEM ${PROJECT_SOURCE_DIR}/src/platform/web/compat)
add_compile_options(-Wno-deprecated-experimental-coroutine)

# Exceptions are the WebAssembly kind (content errors are thrown and caught at start-up).
add_compile_options(-fwasm-exceptions)
add_link_options(-fwasm-exceptions -sALLOW_MEMORY_GROWTH=1)

# Where the page's file system holds the packed art and the fonts.
set(NIGHTWALL_WEB_ART_DIR /art)
set(NIGHTWALL_WEB_FONTS_DIR /fonts)

# stb's headers from Debian, compiled into the page by platform/web/stb_library.cpp.
file(COPY /usr/include/stb DESTINATION ${NIGHTWALL_WEB_INCLUDE})
# The fonts the page ships are the copies the build makes (NIGHTWALL_FONTS_DIR).
set(NIGHTWALL_FONTS_DIR_SOURCE ${CMAKE_BINARY_DIR}/fonts)
find_package(PkgConfig REQUIRED)
# pkg-config's -L of the deps prefix is lost when CMake re-roots library paths; link from it.
if(NIGHTWALL_WEB_DEPS)
  add_link_options(-L${NIGHTWALL_WEB_DEPS}/lib)
endif()

# The WebAssembly's optimisation, for compiling and for the optimiser at link, chosen by
# measurement (the Node driver's bot, 40 runs, and the .wasm gzipped): -O3 2.5 s, 943 KB;
# -O2 2.6 s, 910 KB; -Os 8.8 s, 820 KB. -O2 is smaller at no cost; -Os would make every frame
# three times the work for a tenth of the download.
set(NIGHTWALL_WEB_OPT -O2 CACHE STRING "The WebAssembly build's optimisation level")
set(CMAKE_CXX_FLAGS_RELEASE "${NIGHTWALL_WEB_OPT} -DNDEBUG")
set(CMAKE_C_FLAGS_RELEASE "${NIGHTWALL_WEB_OPT} -DNDEBUG")
