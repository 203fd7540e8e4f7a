# The browser build: corridors.js + corridors.wasm, and the page (index.html, style.css,
# the web app manifest, its icons and the service worker sw.js) beside them in the build
# folder. Included from src/CMakeLists.txt under EMSCRIPTEN.
file(GLOB corridors_web_sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/platform/web/*.cpp)
# The start-up shared with the desktop; the rest of app/ (command line, scripts) stays native.
add_executable(corridors ${corridors_web_sources} ${CMAKE_CURRENT_SOURCE_DIR}/app/game_run.cpp
                         ${CMAKE_CURRENT_SOURCE_DIR}/app/start_marks.cpp)
target_include_directories(corridors PRIVATE ${CMAKE_CURRENT_SOURCE_DIR})
target_link_libraries(corridors PRIVATE corridors_gameplay corridors_gles corridors_openal)
set_target_properties(corridors PROPERTIES SUFFIX ".js" RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR})
target_link_options(corridors PRIVATE
  -sENVIRONMENT=web
  -sUSE_WEBGL2=1 -sMAX_WEBGL_VERSION=2 -sMIN_WEBGL_VERSION=2
  -sFETCH=1 -sFETCH_SUPPORT_INDEXEDDB=0  # no download cache in IndexedDB
  -sALLOW_MEMORY_GROWTH=1
  # Built for size: the page reads no files (settings live in localStorage, everything
  # else is compiled in or downloaded), and emmalloc is a fraction of dlmalloc's code.
  -sFILESYSTEM=0 -sMALLOC=emmalloc
  # Every browser with WebGL 2 has TextDecoder; nothing uses setjmp or reads errno from the runtime.
  -sTEXTDECODER=2 -sSUPPORT_LONGJMP=0 -sSUPPORT_ERRNO=0
  # The test hooks: window.corridors.state(), .level(mode, level) and .daily(date).
  "-sEXPORTED_FUNCTIONS=_main,_corridors_state,_corridors_level,_corridors_daily,_corridors_image_decoded,_corridors_stop,_corridors_restore_apply,_corridors_audio_guide,_corridors_open_code,_corridors_type"
  "-sEXPORTED_RUNTIME_METHODS=UTF8ToString")
# Once more through binaryen's size passes until they find nothing more: about 2.5 kB of
# the gzipped page that emcc's own single run leaves.
find_program(CORRIDORS_WASM_OPT wasm-opt)
if(CORRIDORS_WASM_OPT)
  add_custom_command(TARGET corridors POST_BUILD
    COMMAND ${CORRIDORS_WASM_OPT} -Oz --converge --enable-bulk-memory --enable-mutable-globals --enable-sign-ext
            ${CMAKE_BINARY_DIR}/corridors.wasm -o ${CMAKE_BINARY_DIR}/corridors.wasm
    VERBATIM)
endif()

# The page is our own (emcc's generated shell is not used).
set(corridors_page_files style.css manifest.webmanifest access.js)
set(corridors_page_outputs)
foreach(f IN LISTS corridors_page_files)
  add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/${f}
    COMMAND ${CMAKE_COMMAND} -E copy ${PROJECT_SOURCE_DIR}/web/${f} ${CMAKE_BINARY_DIR}/${f}
    DEPENDS ${PROJECT_SOURCE_DIR}/web/${f})
  list(APPEND corridors_page_outputs ${CMAKE_BINARY_DIR}/${f})
endforeach()
add_custom_target(corridors_page ALL DEPENDS ${corridors_page_outputs})
add_dependencies(corridors corridors_page)
# index.html knows the size of the game's files for its loading bar (cmake/web_page.cmake).
add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/index.html
  COMMAND ${CMAKE_COMMAND} -DDIR=${CMAKE_BINARY_DIR} -DTEMPLATE=${PROJECT_SOURCE_DIR}/web/index.html
          -P ${PROJECT_SOURCE_DIR}/cmake/web_page.cmake
  DEPENDS corridors ${PROJECT_SOURCE_DIR}/web/index.html ${PROJECT_SOURCE_DIR}/cmake/web_page.cmake
  VERBATIM)
add_custom_target(corridors_page_sized ALL DEPENDS ${CMAKE_BINARY_DIR}/index.html)
add_dependencies(corridors_page_sized corridors)

# The icons the manifest and the page name, painted from the game's emblem.
set(corridors_web_icons
  192 any icons/icon-192.png
  512 any icons/icon-512.png
  192 maskable icons/icon-maskable-192.png
  512 maskable icons/icon-maskable-512.png
  180 maskable icons/apple-touch-icon.png
  32 any icons/favicon-32.png)
set(icon_args)
set(icon_files)
foreach(item IN LISTS corridors_web_icons)
  if(item MATCHES "^icons/")
    list(APPEND icon_args ${CMAKE_BINARY_DIR}/${item})
    list(APPEND icon_files ${item})
  else()
    list(APPEND icon_args ${item})
  endif()
endforeach()
corridors_icon_set(corridors_web_icons ${icon_args})

# The service worker, its cache named after the shell's content (cmake/web_shell.cmake).
set(corridors_shell index.html style.css corridors.js corridors.wasm manifest.webmanifest access.js ${icon_files})
set(shell_paths)
foreach(f IN LISTS corridors_shell)
  if(NOT f MATCHES "^corridors\\.")  # the link writes both; DEPENDS corridors covers them
    list(APPEND shell_paths ${CMAKE_BINARY_DIR}/${f})
  endif()
endforeach()
string(REPLACE ";" "," shell_arg "${corridors_shell}")  # one argument, whatever the shell
add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/sw.js
  COMMAND ${CMAKE_COMMAND} -DDIR=${CMAKE_BINARY_DIR} -DTEMPLATE=${PROJECT_SOURCE_DIR}/web/sw.js
          -DFILES=${shell_arg} -P ${PROJECT_SOURCE_DIR}/cmake/web_shell.cmake
  DEPENDS corridors ${shell_paths} ${PROJECT_SOURCE_DIR}/web/sw.js ${PROJECT_SOURCE_DIR}/cmake/web_shell.cmake
  VERBATIM)
add_custom_target(corridors_service_worker ALL DEPENDS ${CMAKE_BINARY_DIR}/sw.js)
add_dependencies(corridors_service_worker corridors corridors_page corridors_page_sized corridors_web_icons)

# Every file the page loads, also precompressed (FILE.gz, and FILE.br where a brotli tool
# is installed) for a server that sends them as they are (scripts/serve_web.py).
find_program(CORRIDORS_GZIP gzip REQUIRED)
find_program(CORRIDORS_BROTLI brotli)
set(corridors_compressed index.html style.css corridors.js corridors.wasm manifest.webmanifest sw.js)
set(compressed_outputs)
foreach(f IN LISTS corridors_compressed)
  list(APPEND compressed_outputs ${CMAKE_BINARY_DIR}/${f}.gz)
endforeach()
string(REPLACE ";" "," compressed_arg "${corridors_compressed}")
add_custom_command(OUTPUT ${compressed_outputs}
  COMMAND ${CMAKE_COMMAND} -DDIR=${CMAKE_BINARY_DIR} -DFILES=${compressed_arg} -DGZIP=${CORRIDORS_GZIP}
          -DBROTLI=$<$<BOOL:${CORRIDORS_BROTLI}>:${CORRIDORS_BROTLI}> -P ${PROJECT_SOURCE_DIR}/cmake/web_precompress.cmake
  DEPENDS corridors ${CMAKE_BINARY_DIR}/index.html ${CMAKE_BINARY_DIR}/sw.js ${corridors_page_outputs}
          ${PROJECT_SOURCE_DIR}/cmake/web_precompress.cmake
  VERBATIM)
add_custom_target(corridors_precompressed ALL DEPENDS ${compressed_outputs})
add_dependencies(corridors_precompressed corridors_service_worker corridors_page_sized)
