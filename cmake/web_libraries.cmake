# The libraries of the desktop build, for WebAssembly: Debian ships them for x86 only, so the
# page compiles their Debian sources (scripts/web/fetch-sources.sh puts them in
# SHOW_WEB_SOURCES; libmpg123 is built beforehand with its own CMake port, in SHOW_WEB_MPG123).
# Each stands under the name the desktop build's pkg-config target has.
if(NOT SHOW_WEB_SOURCES OR NOT SHOW_WEB_MPG123)
  message(FATAL_ERROR "a web build needs -DSHOW_WEB_SOURCES=... and -DSHOW_WEB_MPG123=... (scripts/build-web.sh)")
endif()
# Threads as natively (the layer's workers, the fields' bands): the page must be cross-origin
# isolated for them (scripts/serve-web.sh sends the headers). A pool made before main() starts
# the threads without waiting for the browser, which a thread joined at once would otherwise hang on.
add_compile_options(-pthread -msimd128)
file(GLOB HWY_SOURCE_DIR LIST_DIRECTORIES true ${SHOW_WEB_SOURCES}/highway-*)
file(GLOB KISSFFT_SOURCE_DIR LIST_DIRECTORIES true ${SHOW_WEB_SOURCES}/kissfft-*)
file(GLOB MPG123_SOURCE_DIR LIST_DIRECTORIES true ${SHOW_WEB_SOURCES}/mpg123-*)

# The twins are compiled for every target the compiler can reach (WASM's SIMD here), and the
# run-time dispatch picks it; with that one target alone the dispatch tables have no baseline.
add_library(web_hwy STATIC ${HWY_SOURCE_DIR}/hwy/targets.cc ${HWY_SOURCE_DIR}/hwy/aligned_allocator.cc
                           ${HWY_SOURCE_DIR}/hwy/per_target.cc ${HWY_SOURCE_DIR}/hwy/print.cc)
target_include_directories(web_hwy SYSTEM PUBLIC ${HWY_SOURCE_DIR})
target_compile_options(web_hwy PUBLIC -msimd128)
target_compile_definitions(web_hwy PUBLIC HWY_COMPILE_ALL_ATTAINABLE)
add_library(PkgConfig::HWY ALIAS web_hwy)

add_library(web_kissfft STATIC ${KISSFFT_SOURCE_DIR}/kiss_fft.c ${KISSFFT_SOURCE_DIR}/kiss_fftr.c)
target_include_directories(web_kissfft SYSTEM PUBLIC ${KISSFFT_SOURCE_DIR})
target_compile_definitions(web_kissfft PUBLIC kiss_fft_scalar=float)
add_library(PkgConfig::KISSFFT ALIAS web_kissfft)

add_library(web_mpg123 INTERFACE)
target_include_directories(web_mpg123 SYSTEM INTERFACE ${SHOW_WEB_MPG123}/src/libmpg123 ${MPG123_SOURCE_DIR}/src/include
                                                      ${MPG123_SOURCE_DIR}/src/libmpg123)
target_link_libraries(web_mpg123 INTERFACE ${SHOW_WEB_MPG123}/src/libmpg123/libmpg123.a)
add_library(PkgConfig::MPG123 ALIAS web_mpg123)

# stb and glm from the machine's own headers (the desktop's libstb holds stb's implementations;
# here they are compiled from the headers).
set(WEB_HEADERS ${CMAKE_BINARY_DIR}/web_headers)
file(MAKE_DIRECTORY ${WEB_HEADERS})
file(CREATE_LINK /usr/include/stb ${WEB_HEADERS}/stb SYMBOLIC)
file(CREATE_LINK /usr/include/glm ${WEB_HEADERS}/glm SYMBOLIC)
file(WRITE ${WEB_HEADERS}/stb_implementations.c
  "#define STB_IMAGE_IMPLEMENTATION\n#include <stb/stb_image.h>\n"
  "#define STB_IMAGE_WRITE_IMPLEMENTATION\n#include <stb/stb_image_write.h>\n")
add_library(web_stb STATIC ${WEB_HEADERS}/stb_implementations.c)
target_include_directories(web_stb SYSTEM PUBLIC ${WEB_HEADERS})
add_library(PkgConfig::STB ALIAS web_stb)

# A pool made before main() starts threads without waiting for the browser, which a thread
# joined at once would otherwise hang on: one for each thread the show starts (the layer's
# workers and two sets of row workers, each as many as the cores the browser reports).
set(SHOW_WEB_LINK_OPTIONS -pthread "-sPTHREAD_POOL_SIZE=navigator.hardwareConcurrency*3+2" -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2
    -sINITIAL_MEMORY=768MB -sTOTAL_STACK=1MB -sEXIT_RUNTIME=0 -sENVIRONMENT=web,worker
    -sEXPORTED_FUNCTIONS=_main,_ofWebStart -sEXPORTED_RUNTIME_METHODS=FS,addRunDependency,removeRunDependency)
if(SHOW_WEB_DATA)
  list(APPEND SHOW_WEB_LINK_OPTIONS "SHELL:--preload-file ${SHOW_WEB_DATA}@/")
endif()
