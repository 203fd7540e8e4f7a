# icon_maker paints the game's icon into PNG files during the build (under node in the
# browser build). Included from src/CMakeLists.txt once corridors_assets exists.
add_executable(corridors_icon_maker ${CMAKE_CURRENT_LIST_DIR}/icon_maker.cpp)
target_link_libraries(corridors_icon_maker PRIVATE corridors_assets)
if(EMSCRIPTEN)
  target_sources(corridors_icon_maker PRIVATE ${PROJECT_SOURCE_DIR}/src/platform/web/stb_implementation.cpp)
  target_link_options(corridors_icon_maker PRIVATE -sENVIRONMENT=node -sNODERAWFS=1 -sALLOW_MEMORY_GROWTH=1
    -sWASM_ASYNC_COMPILATION=0)
endif()

# corridors_icon_set(TARGET SIZE SHAPE FILE [SIZE SHAPE FILE ...]): a target, built by
# default, that makes these icon files in one run of the tool.
function(corridors_icon_set target)
  set(outputs)
  set(args ${ARGN})
  list(LENGTH args n)
  math(EXPR last "${n} - 1")
  foreach(i RANGE 2 ${last} 3)
    list(GET args ${i} file)
    list(APPEND outputs ${file})
  endforeach()
  add_custom_command(OUTPUT ${outputs}
    COMMAND corridors_icon_maker ${args}
    DEPENDS corridors_icon_maker
    VERBATIM)
  add_custom_target(${target} ALL DEPENDS ${outputs})
endfunction()
