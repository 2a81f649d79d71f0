#include "platform/QtSaveDialog.h"

#include <QFileDialog>

namespace quillory {

QString QtSaveDialog::askSavePath(QWidget* parent, const QString& title, const QString& filter)
{
    // The user said which file to write; asking again before replacing it would be one
    // question too many for an export that is run over and over to the same file.
    const QString path = QFileDialog::getSaveFileName(parent, title, lastPath_, filter, nullptr,
                                                      QFileDialog::DontConfirmOverwrite);
    if (!path.isEmpty())
        lastPath_ = path;
    return path;
}

} // namespace quillory
