# SPDX-License-Identifier: GPL-3.0-or-later
# Run by CPack once the project is installed under the package's /opt prefix, before the
# package is made: what the desktop and the shell look for moves to /usr, and the package gets
# the documents every Debian package carries.
set(root "${CPACK_TEMPORARY_DIRECTORY}")
file(MAKE_DIRECTORY "${root}/usr")
file(RENAME "${root}/opt/share" "${root}/usr/share")
file(MAKE_DIRECTORY "${root}/usr/bin" "${root}/usr/share/doc/quillory"
                    "${root}/usr/share/lintian/overrides")
file(CREATE_LINK /opt/quillory/quillory "${root}/usr/bin/quillory" SYMBOLIC)
file(COPY_FILE "${CMAKE_CURRENT_LIST_DIR}/copyright" "${root}/usr/share/doc/quillory/copyright")
file(COPY_FILE "${CMAKE_CURRENT_LIST_DIR}/lintian-overrides"
     "${root}/usr/share/lintian/overrides/quillory")
execute_process(COMMAND gzip -9 --no-name --stdout "${CMAKE_CURRENT_LIST_DIR}/changelog"
                OUTPUT_FILE "${root}/usr/share/doc/quillory/changelog.gz"
                RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "Could not compress the changelog")
endif()
# man looks for compressed pages in a Debian system.
set(manual "${root}/usr/share/man/man1/quillory.1")
execute_process(COMMAND gzip -9 --no-name "${manual}" RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "Could not compress the manual page")
endif()
# The compiler's version notes serve no one who runs the program; Debian's own packages drop them.
execute_process(COMMAND strip --remove-section=.comment "${root}/opt/quillory/quillory"
                        "${root}/opt/quillory/modules/libquillory_sound.so"
                        "${root}/opt/quillory/modules/libquillory_sync.so"
                        "${root}/opt/quillory/modules/libquillory_print.so"
                RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "Could not strip the program")
endif()
