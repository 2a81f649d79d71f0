// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/QtSaveDialog.h"

#include <QFileDialog>
#include <QRegularExpression>

namespace quillory {

namespace {

// The extension a filter such as "Comma Delimited (*.csv)" names, without its dot.
QString extensionOf(const QString& filter)
{
    static const QRegularExpression pattern(QStringLiteral("\\*\\.(\\w+)"));
    return pattern.match(filter).captured(1);
}

} // namespace

QString QtSaveDialog::askSavePath(QWidget* parent, const QString& title, const QString& filter)
{
    QFileDialog dialog(parent, title, lastPath_, filter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    // The user said which file to write; asking again before replacing it would be one
    // question too many for an export that is run over and over to the same file.
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    // A name typed without an extension gets the filter's, so the file opens as what it is.
    dialog.setDefaultSuffix(extensionOf(filter));
    if (dialog.exec() != QDialog::Accepted)
        return {};
    QString path = dialog.selectedFiles().value(0);
    if (!path.isEmpty())
        lastPath_ = path;
    return path;
}

} // namespace quillory
