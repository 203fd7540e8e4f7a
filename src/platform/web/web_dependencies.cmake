# The libraries the shared code needs, for em++. Never /usr/include itself (it would pull
# in glibc's headers over emscripten's libc): a folder of links to the header-only
# libraries only, under the names the native build gets from find_package / pkg-config.
set(CORRIDORS_WEB_INCLUDE ${CMAKE_BINARY_DIR}/em-include)
file(MAKE_DIRECTORY ${CORRIDORS_WEB_INCLUDE})
foreach(dir glm nlohmann toml++)
  if(NOT EXISTS /usr/include/${dir})
    message(FATAL_ERROR "/usr/include/${dir} is missing: run scripts/setup.sh")
  endif()
  file(CREATE_LINK /usr/include/${dir} ${CORRIDORS_WEB_INCLUDE}/${dir} SYMBOLIC)
endforeach()
foreach(h stb_image.h stb_image_write.h stb_truetype.h stb_rect_pack.h stb_perlin.h)
  if(NOT EXISTS /usr/include/stb/${h})
    message(FATAL_ERROR "/usr/include/stb/${h} is missing: run scripts/setup.sh")
  endif()
  file(CREATE_LINK /usr/include/stb/${h} ${CORRIDORS_WEB_INCLUDE}/${h} SYMBOLIC)
endforeach()

# Imported targets: their include folders count as system ones, so warnings inside
# those headers stay out of our -Wall -Wextra build.
foreach(t glm::glm nlohmann_json::nlohmann_json tomlplusplus::tomlplusplus PkgConfig::STB)
  add_library(${t} INTERFACE IMPORTED)
  set_target_properties(${t} PROPERTIES INTERFACE_INCLUDE_DIRECTORIES ${CORRIDORS_WEB_INCLUDE})
endforeach()
# toml++ in its header-only form; parse errors come back as results (a throw in the
# browser build would end the page rather than be caught).
set_target_properties(tomlplusplus::tomlplusplus PROPERTIES
  INTERFACE_COMPILE_DEFINITIONS "TOML_HEADER_ONLY=1;TOML_EXCEPTIONS=0")
# The stb implementations are compiled in src/platform/web/stb_implementation.cpp.

# clang 14 has only <experimental/coroutine> (see engine/coroutine.h) and warns at every
# co_await that it is deprecated; it is what this toolchain offers.
add_compile_options(-Wno-deprecated-experimental-coroutine)

# emscripten's own OpenAL (Web Audio underneath).
add_library(OpenAL::OpenAL INTERFACE IMPORTED)
set_target_properties(OpenAL::OpenAL PROPERTIES INTERFACE_LINK_OPTIONS "-lopenal")

# emcc's JavaScript steps need Debian's node modules; the preset sets NODE_PATH too,
# this covers a plain `ninja` in the build folder.
if(NOT DEFINED ENV{NODE_PATH})
  set_property(GLOBAL PROPERTY RULE_LAUNCH_LINK "${CMAKE_COMMAND} -E env NODE_PATH=/usr/share/nodejs")
endif()
