# Nearly every file includes the same standard and library headers, and parsing them is
# most of a file's compile: each group of targets parses them once, into one precompiled
# header the others reuse. The page's build (emscripten) compiles without, so a file that
# forgets an include still fails to build there.
option(CORRIDORS_PCH "Precompile the standard and library headers most files include" ON)

set(corridors_pch_common
  <algorithm> <array> <chrono> <cmath> <cstddef> <cstdint> <cstdio> <cstdlib> <cstring>
  <deque> <filesystem> <fstream> <functional> <map> <memory> <mutex> <optional> <set>
  <sstream> <string> <string_view> <thread> <unordered_map> <utility> <vector>
  <glm/glm.hpp> <glm/gtc/matrix_transform.hpp> <glm/gtc/quaternion.hpp> <nlohmann/json.hpp>)

# corridors_precompile(TARGET GROUP): TARGET uses GROUP's header ("game": the game's
# libraries; "tests": the same plus GoogleTest). The first target of a group builds it.
function(corridors_precompile target group)
  if(NOT CORRIDORS_PCH OR EMSCRIPTEN)
    return()
  endif()
  get_property(owner GLOBAL PROPERTY corridors_pch_owner_${group})
  if(owner)
    target_precompile_headers(${target} REUSE_FROM ${owner})
    return()
  endif()
  set(headers ${corridors_pch_common})
  if(group STREQUAL "tests")
    list(APPEND headers <gtest/gtest.h> <gmock/gmock.h>)
  endif()
  target_precompile_headers(${target} PRIVATE ${headers})
  set_property(GLOBAL PROPERTY corridors_pch_owner_${group} ${target})
endfunction()
