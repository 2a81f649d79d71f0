# SPDX-License-Identifier: GPL-3.0-or-later
# The Debian package (cpack -G DEB in the build folder, or bash setup.sh package): the program
# folder in /opt/quillory, installed for everyone, so each user's contacts and settings live in
# their own data folder; a /usr/bin/quillory link; the desktop's pieces under /usr/share.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME quillory)
set(CPACK_PACKAGE_VENDOR "The Quillory developers")
set(CPACK_PACKAGE_CONTACT "Quillory maintainers <maintainers@users.noreply.c-seed-44c9b055.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "small contact book that lives in the system tray")
string(CONCAT CPACK_PACKAGE_DESCRIPTION
  "A compact card beside the system tray looks names up as you type and\n"
  "completes them. It has a browse grid sorted by name, printing, CSV export,\n"
  "a birthday announcement and a dated reminder. Each user's contacts are kept\n"
  "in an SQLite file in their own data folder.")
set(CPACK_PACKAGING_INSTALL_PREFIX /opt)
set(CPACK_STRIP_FILES ON)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Installing puts everything under the prefix; this moves what belongs to the system out of it.
set(CPACK_PRE_BUILD_SCRIPTS ${CMAKE_CURRENT_LIST_DIR}/IntoSystemFolders.cmake)
include(CPack)
