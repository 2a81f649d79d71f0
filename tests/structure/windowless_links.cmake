# SPDX-License-Identifier: GPL-3.0-or-later
# Fails when LINKED, every library LIBRARY links (separated by commas), names a library FORBIDDEN
# matches: by default one of Qt's widget modules, or printing, multimedia or SVG. Run with
# cmake -D LIBRARY=... -D LINKED=... [-D FORBIDDEN=...] -P windowless_links.cmake.
if(NOT FORBIDDEN)
  set(FORBIDDEN "^Qt6::(.*Widgets|PrintSupport|Multimedia|Svg)")
endif()
string(REPLACE "," ";" LINKED "${LINKED}")
set(found)
foreach(library IN LISTS LINKED)
  if(library MATCHES "${FORBIDDEN}")
    list(APPEND found ${library})
  endif()
endforeach()
if(NOT LINKED)
  message(FATAL_ERROR "${LIBRARY} links nothing: the list did not come through")
elseif(found)
  message(FATAL_ERROR "${LIBRARY} must not link ${found}")
endif()
message(STATUS "${LIBRARY} links ${LINKED}")
