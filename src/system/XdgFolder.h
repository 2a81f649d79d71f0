// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

namespace quillory {

// A base folder of the desktop's folder scheme: the environment variable's value when it is an
// absolute path (a relative one is to be ignored), otherwise the default under the home folder.
QString xdgFolder(const char* variable, const QString& underHome);

} // namespace quillory
