// SPDX-License-Identifier: GPL-3.0-or-later
#include "printing/QtPrintDialog.h"

#include <QDir>
#include <QFileInfo>
#include <QPrintDialog>

namespace quillory {

QPrinter& QtPrintDialog::printer()
{
    if (!printer_)
        printer_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
    return *printer_;
}

bool QtPrintDialog::choose(QWidget* parent, const QString& title)
{
    QPrintDialog dialog(&printer(), parent);
    dialog.setWindowTitle(title);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    copies_ = qMax(1, printer().copyCount());
    // The copies are made here, one document each, so the printer must print each once.
    printer().setCopyCount(1);
    chosenFile_ = printer().outputFileName();
    return true;
}

QString QtPrintDialog::copyFile(const QString& chosen, int copy)
{
    if (copy <= 1)
        return chosen;
    const QFileInfo file(chosen);
    const QString suffix = file.suffix().isEmpty() ? QString() : "." + file.suffix();
    const QString base =
        file.dir().filePath(file.completeBaseName() + QStringLiteral("-%1").arg(copy));
    // A file already there is someone's earlier print: the copy takes a name of its own.
    QString name = base + suffix;
    for (int taken = 2; QFileInfo::exists(name); ++taken)
        name = base + QStringLiteral(" (%1)").arg(taken) + suffix;
    return name;
}

QPrinter& QtPrintDialog::printerFor(int copy)
{
    if (!chosenFile_.isEmpty())
        printer().setOutputFileName(copyFile(chosenFile_, copy));
    return printer();
}

} // namespace quillory
