// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

class QWidget;

namespace quillory {

// The desktop's file-save dialog, so the export can be driven without a person in the tests.
class SaveDialog
{
public:
    virtual ~SaveDialog() = default;
    // The path the user chose, with the filter's extension added to a name typed without one
    // (an existing file is replaced without a question); empty when the user cancelled.
    // filter is one entry in the form "Comma Delimited (*.csv)".
    virtual QString askSavePath(QWidget* parent, const QString& title, const QString& filter) = 0;
};

} // namespace quillory
