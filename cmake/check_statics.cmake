# Counts the function-local mutable statics under SRC: state that outlives the engine
# context, so Engine::reset() would not be the whole reset. Each must be listed in ALLOWED
# ("path/in/src.cpp:name", ';'-separated) and there may be at most MAX. Constants, inline
# members and static functions are not counted. Prints one line per static found and
# "statics: N found, M not listed (at most MAX)"; fails on an unlisted one or too many.
#   cmake -DSRC=DIR -DMAX=N "-DALLOWED=a.cpp:x;b.cpp:y" -P check_statics.cmake
cmake_minimum_required(VERSION 3.25)
if(NOT SRC OR NOT DEFINED MAX)
  message(FATAL_ERROR "usage: cmake -DSRC=DIR -DMAX=N -DALLOWED=LIST -P check_statics.cmake")
endif()
get_filename_component(SRC "${SRC}" ABSOLUTE)

file(GLOB_RECURSE files RELATIVE ${SRC} ${SRC}/*.cpp ${SRC}/*.h)
list(SORT files)
set(found 0)
set(unlisted 0)
foreach(f IN LISTS files)
  file(STRINGS ${SRC}/${f} lines REGEX "^[ \t]+static[ \t]")
  foreach(line IN LISTS lines)
    # Up to the first ';' (file(STRINGS) keeps it as "\;"): the declaration itself.
    string(REGEX REPLACE "\\\\?;.*$" "" line "${line}")
    if(NOT line MATCHES "^[ \t]+static[ \t]+(.*)$")
      continue()
    endif()
    set(rest "${CMAKE_MATCH_1}")
    if(rest MATCHES "^(const|constexpr|inline)[^A-Za-z0-9_]")
      continue()
    endif()
    # A static function: a type, a name and a parameter list. Template arguments first go
    # (std::function<void()> has a parameter list of its own), innermost first.
    foreach(pass RANGE 2)
      string(REGEX REPLACE "<[^<>]*>" "<>" rest "${rest}")
    endforeach()
    if(rest MATCHES "^[A-Za-z0-9_:<>, \t*&]+[ \t]+[A-Za-z0-9_]+[ \t]*\\([^;]*\\)[ \t]*(const)?[ \t]*({.*)?$")
      continue()
    endif()
    string(REGEX MATCH "([A-Za-z_][A-Za-z0-9_]*)[ \t]*(=|{|\\[|\\(|$)" named "${rest}")
    set(name "${CMAKE_MATCH_1}")
    math(EXPR found "${found} + 1")
    if("${f}:${name}" IN_LIST ALLOWED)
      message("statics: ${f}: ${name}")
    else()
      math(EXPR unlisted "${unlisted} + 1")
      message("statics: ${f}: ${name} is not listed: keep it in a slot of the engine context (context_slots.h)")
    endif()
  endforeach()
endforeach()
message("statics: ${found} found, ${unlisted} not listed (at most ${MAX})")
if(unlisted GREATER 0 OR found GREATER MAX)
  message(FATAL_ERROR "statics: state outside the engine context")
endif()
