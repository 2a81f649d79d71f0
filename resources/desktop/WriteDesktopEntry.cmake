# SPDX-License-Identifier: GPL-3.0-or-later
# Writes the menu entry from its template with the Exec line naming `program`. A path with
# characters the Exec line reserves is quoted: inside the quotes a backslash goes before '"',
# '`', '$' and '\', and '%' is doubled so it is no field code. The value then takes the escapes
# of every string in a desktop entry, which double each backslash again.
# In: program, template, staged (the file written).
if(program MATCHES "[^-A-Za-z0-9_./+,:@=]")
  set(argument "${program}")
  string(REPLACE "\\" "\\\\" argument "${argument}")
  string(REPLACE "\"" "\\\"" argument "${argument}")
  string(REPLACE "`" "\\`" argument "${argument}")
  string(REPLACE "$" "\\$" argument "${argument}")
  string(REPLACE "%" "%%" argument "${argument}")
  set(exec "\"${argument}\"")
else()
  set(exec "${program}")
endif()
string(REPLACE "\\" "\\\\" exec "${exec}")
string(REPLACE "\n" "\\n" exec "${exec}")
string(REPLACE "\t" "\\t" exec "${exec}")
string(REPLACE "\r" "\\r" exec "${exec}")
configure_file("${template}" "${staged}" @ONLY)
