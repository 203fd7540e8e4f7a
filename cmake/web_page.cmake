# Writes DIR/index.html from TEMPLATE (web/index.html) with the byte count of the game's
# files (corridors.js + corridors.wasm, as the page receives them once decoded), so the
# loading bar can show how much of them has arrived.
#   cmake -DDIR=build/web -DTEMPLATE=web/index.html -P web_page.cmake
foreach(v DIR TEMPLATE)
  if(NOT DEFINED ${v})
    message(FATAL_ERROR "web_page.cmake: -D${v}=... is missing")
  endif()
endforeach()
set(total 0)
foreach(f corridors.js corridors.wasm)
  if(NOT EXISTS ${DIR}/${f})
    message(FATAL_ERROR "web_page.cmake: ${DIR}/${f} is missing")
  endif()
  file(SIZE ${DIR}/${f} size)
  math(EXPR total "${total} + ${size}")
endforeach()
file(READ ${TEMPLATE} page)
string(REPLACE "@CORRIDORS_GAME_BYTES@" "${total}" page "${page}")
file(WRITE ${DIR}/index.html "${page}")
