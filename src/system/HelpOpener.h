// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

namespace quillory {

// Shows the program's help file at its contents.
class HelpOpener
{
public:
    virtual ~HelpOpener() = default;
    virtual void showContents(const QString& file) = 0;
};

} // namespace quillory
