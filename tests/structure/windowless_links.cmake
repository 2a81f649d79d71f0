# SPDX-License-Identifier: GPL-3.0-or-later
# Fails when LINKED, every library LIBRARY links (separated by commas), names one of Qt's widget modules, or printing,
# multimedia or SVG. Run with cmake -D LIBRARY=... -D LINKED=... -P windowless_links.cmake.
string(REPLACE "," ";" LINKED "${LINKED}")
set(found)
foreach(library IN LISTS LINKED)
  if(library MATCHES "^Qt6::(.*Widgets|PrintSupport|Multimedia|Svg)")
    list(APPEND found ${library})
  endif()
endforeach()
if(NOT LINKED)
  message(FATAL_ERROR "${LIBRARY} links nothing: the list did not come through")
elseif(found)
  message(FATAL_ERROR "${LIBRARY} has no windows, but links ${found}")
endif()
message(STATUS "${LIBRARY} links ${LINKED}")
