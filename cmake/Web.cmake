# The browser build (emscripten, configured by tools/web/build.sh): the same
# engine, services, game and application layers as the desktop, over the SDL
# backend, with the web page's services from src/engine/backend/web and the
# browser's entry point in src/app/web. The libraries come from
# TRIVORA_WEB_PREFIX, built there by tools/web/build-libs.sh from Debian's
# sources. No tests or benchmarks: the browser tests drive the page itself.
#
# One thread: the worker work of the services runs on the main loop (see
# ServiceWorker), so the page needs no cross-origin isolation to be served.

if(NOT TRIVORA_WEB_PREFIX)
  message(FATAL_ERROR "TRIVORA_WEB_PREFIX must name the folder of the web libraries (tools/web/build-libs.sh)")
endif()

set(TRIVORA_WEB_COMPILE_OPTIONS -fexceptions)
add_compile_options(${TRIVORA_WEB_COMPILE_OPTIONS})
# <coroutine> for the libc++ of Debian's emscripten (see the header).
include_directories(BEFORE SYSTEM "${CMAKE_SOURCE_DIR}/src/engine/backend/web/include")
add_compile_definitions(TRIVORA_SINGLE_THREADED=1 TRIVORA_NO_CURL=1 TRIVORA_NO_PROCESSES=1)

function(trivora_web_library name file)
  add_library(${name} STATIC IMPORTED)
  set_target_properties(${name} PROPERTIES IMPORTED_LOCATION "${TRIVORA_WEB_PREFIX}/lib/${file}"
    INTERFACE_INCLUDE_DIRECTORIES "${TRIVORA_WEB_PREFIX}/include;${TRIVORA_WEB_PREFIX}/include/SDL2")
endfunction()
trivora_web_library(web_sdl2 libSDL2.a)
trivora_web_library(web_sdl2_ttf libSDL2_ttf.a)
trivora_web_library(web_sdl2_image libSDL2_image.a)
trivora_web_library(web_sdl2_mixer libSDL2_mixer.a)
trivora_web_library(web_freetype libfreetype.a)
trivora_web_library(web_harfbuzz libharfbuzz.a)
trivora_web_library(web_sqlite3 libsqlite3.a)
# nlohmann-json is header-only; build-libs.sh copies Debian's headers beside the libraries.
add_library(web_json INTERFACE)
target_include_directories(web_json INTERFACE "${TRIVORA_WEB_PREFIX}/include")

set(TRIVORA_ASSET_DIR "/assets")  # where the packaged resources sit in the page's file system

function(trivora_web_sources out)
  set(sources)
  foreach(dir IN LISTS ARGN)
    file(GLOB_RECURSE found CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/src/${dir}/*.cpp")
    list(APPEND sources ${found})
  endforeach()
  set(${out} ${sources} PARENT_SCOPE)
endfunction()

trivora_web_sources(ENGINE_SOURCES engine)
list(FILTER ENGINE_SOURCES EXCLUDE REGEX "/src/engine/backend/")
add_library(trivora_engine STATIC ${ENGINE_SOURCES})
target_include_directories(trivora_engine PUBLIC "${CMAKE_SOURCE_DIR}/src")
target_compile_definitions(trivora_engine PRIVATE
  TRIVORA_ASSET_DIR="${TRIVORA_ASSET_DIR}"
  TRIVORA_VERSION_CODE=${PROJECT_VERSION_MAJOR}${PROJECT_VERSION_MINOR}${PROJECT_VERSION_PATCH})
target_link_libraries(trivora_engine PUBLIC web_json)

trivora_web_sources(BACKEND_SOURCES engine/backend/headless engine/backend/sdl engine/backend/web)
add_library(trivora_backends STATIC ${BACKEND_SOURCES})
target_include_directories(trivora_backends PUBLIC "${CMAKE_SOURCE_DIR}/src")
target_link_libraries(trivora_backends PUBLIC trivora_engine web_sdl2_ttf web_sdl2_image web_sdl2_mixer web_sdl2)

# The cloud accounts and database go through engine::Http (the page's Fetch).
trivora_web_sources(SERVICE_SOURCES services)
add_library(trivora_services STATIC ${SERVICE_SOURCES} "${CMAKE_SOURCE_DIR}/cmake/layer.cpp")
target_include_directories(trivora_services PUBLIC "${CMAKE_SOURCE_DIR}/src")
target_link_libraries(trivora_services PUBLIC trivora_engine web_sqlite3)

set(TRIVORA_GAME_FOLDERS core content quiz puzzle camera achievements ads signin shell)
trivora_web_sources(GAME_SOURCES ${TRIVORA_GAME_FOLDERS})
add_library(trivora_game STATIC ${GAME_SOURCES} "${CMAKE_SOURCE_DIR}/cmake/layer.cpp")
target_include_directories(trivora_game PUBLIC "${CMAKE_SOURCE_DIR}/src")
target_link_libraries(trivora_game PUBLIC trivora_services trivora_engine)

trivora_web_sources(APP_SOURCES app)
list(FILTER APP_SOURCES EXCLUDE REGEX "/src/app/(main|GameMain)\\.cpp$")  # the desktop's two programs
add_executable(trivora ${APP_SOURCES})
target_include_directories(trivora PRIVATE "${CMAKE_SOURCE_DIR}/src")
target_link_libraries(trivora PRIVATE trivora_game trivora_services trivora_backends
  web_sdl2_ttf web_harfbuzz web_freetype web_sdl2_image web_sdl2_mixer web_sdl2 web_sqlite3)

set(TRIVORA_WEB_PAGE_DIR "${CMAKE_SOURCE_DIR}/tools/web/page")
set(TRIVORA_WEB_EXPORTS "_main,_malloc,_free,_trivora_locate,_trivora_current_window,_trivora_frame_count,_trivora_camera,_trivora_touches,_trivora_click,_trivora_page_sync_finished,_trivora_page_fetch_finished,_trivora_page_stream_chunk")
target_link_options(trivora PRIVATE
  -fexceptions
  -sALLOW_MEMORY_GROWTH=1
  -sINITIAL_MEMORY=64MB
  -sMAX_WEBGL_VERSION=2
  -sEXPORTED_FUNCTIONS=${TRIVORA_WEB_EXPORTS}
  -sEXPORTED_RUNTIME_METHODS=FS,ccall,UTF8ToString,addRunDependency,removeRunDependency
  -sFORCE_FILESYSTEM=1
  "--js-library=${TRIVORA_WEB_PAGE_DIR}/library.js"
  -lidbfs.js
  "--pre-js=${TRIVORA_WEB_PAGE_DIR}/page.js"
  "--preload-file=${CMAKE_SOURCE_DIR}/assets@/assets"
  "--exclude-file=*.md" "--exclude-file=*proof.png" "--exclude-file=*LICENSE*")
set_target_properties(trivora PROPERTIES SUFFIX ".js"
  LINK_DEPENDS "${TRIVORA_WEB_PAGE_DIR}/page.js;${TRIVORA_WEB_PAGE_DIR}/library.js")
