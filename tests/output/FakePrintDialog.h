// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/PrintDialog.h"

#include <QPrinter>
#include <QTemporaryDir>

namespace quillory::test {

// A print dialog answered by the test. Its printer writes PDF files, "copy-1.pdf" and on, into
// a folder of its own.
class FakePrintDialog final : public PrintDialog
{
public:
    FakePrintDialog() { printer.setOutputFormat(QPrinter::PdfFormat); }

    bool choose(QWidget*, const QString& title) override
    {
        titles << title;
        return !cancel;
    }
    int copies() const override { return copyCount; }
    QPrinter& printerFor(int copy) override
    {
        printer.setOutputFileName(pdf(copy));
        return printer;
    }
    QString pdf(int copy) const { return folder.filePath(QStringLiteral("copy-%1.pdf").arg(copy)); }

    bool cancel = false;
    int copyCount = 1;
    QStringList titles;
    QPrinter printer{QPrinter::HighResolution};
    QTemporaryDir folder;
};

} // namespace quillory::test
