# The browser build: corridors.js + corridors.wasm, and the page (index.html, style.css)
# beside them in the build folder. Included from src/CMakeLists.txt under EMSCRIPTEN.
file(GLOB corridors_web_sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/platform/web/*.cpp)
add_executable(corridors ${corridors_web_sources})
target_include_directories(corridors PRIVATE ${CMAKE_CURRENT_SOURCE_DIR})
target_link_libraries(corridors PRIVATE corridors_game corridors_gles corridors_openal)
set_target_properties(corridors PROPERTIES SUFFIX ".js" RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR})
target_link_options(corridors PRIVATE
  -sENVIRONMENT=web
  -sUSE_WEBGL2=1 -sMAX_WEBGL_VERSION=2 -sMIN_WEBGL_VERSION=2
  -sFETCH=1 -sFETCH_SUPPORT_INDEXEDDB=0  # no download cache in IndexedDB
  -sALLOW_MEMORY_GROWTH=1
  # The test hooks: window.corridors.state(), .level(mode, level) and .daily(date).
  "-sEXPORTED_FUNCTIONS=_main,_corridors_state,_corridors_level,_corridors_daily"
  "-sEXPORTED_RUNTIME_METHODS=UTF8ToString")

# The page is our own (emcc's generated shell is not used).
set(corridors_page_files index.html style.css)
set(corridors_page_outputs)
foreach(f IN LISTS corridors_page_files)
  add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/${f}
    COMMAND ${CMAKE_COMMAND} -E copy ${PROJECT_SOURCE_DIR}/web/${f} ${CMAKE_BINARY_DIR}/${f}
    DEPENDS ${PROJECT_SOURCE_DIR}/web/${f})
  list(APPEND corridors_page_outputs ${CMAKE_BINARY_DIR}/${f})
endforeach()
add_custom_target(corridors_page ALL DEPENDS ${corridors_page_outputs})
add_dependencies(corridors corridors_page)
