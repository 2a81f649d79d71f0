#include "platform/QtPrintDialog.h"

#include <QDir>
#include <QFileInfo>
#include <QPrintDialog>

namespace quillory {

QtPrintDialog::QtPrintDialog() : printer_(QPrinter::HighResolution) {}

bool QtPrintDialog::choose(QWidget* parent, const QString& title)
{
    QPrintDialog dialog(&printer_, parent);
    dialog.setWindowTitle(title);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    copies_ = qMax(1, printer_.copyCount());
    // The copies are made here, one document each, so the printer must print each once.
    printer_.setCopyCount(1);
    chosenFile_ = printer_.outputFileName();
    return true;
}

QPrinter& QtPrintDialog::printerFor(int copy)
{
    if (!chosenFile_.isEmpty()) {
        // One file holds one document; later copies go beside the first.
        const QFileInfo chosen(chosenFile_);
        const QString suffix = chosen.suffix().isEmpty() ? QString() : "." + chosen.suffix();
        printer_.setOutputFileName(
            copy <= 1 ? chosenFile_
                      : chosen.dir().filePath(chosen.completeBaseName() +
                                              QStringLiteral("-%1").arg(copy) + suffix));
    }
    return printer_;
}

} // namespace quillory
