// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/HelpViewer.h"

#include "platform/HelpWindow.h"
#include "system/MessageBoxes.h"

#include <QFileInfo>
#include <QGuiApplication>
#include <QScreen>
#include <QTextBrowser>
#include <QUrl>

namespace quillory {

HelpViewer::~HelpViewer()
{
    // The window has no parent to delete it. If the user has closed it already, the QPointer is
    // null and this does nothing.
    delete window_;
}

void HelpViewer::showContents(const QString& file)
{
    if (!QFileInfo(file).isReadable()) {
        messages_.show(QStringLiteral("The help file could not be found:\n%1").arg(file),
                       MessageBoxes::warning, QStringLiteral("Help"));
        return;
    }
    // Closing deletes the window and clears the QPointer, so the next call builds a new one; a
    // window still open is reused at the size the user gave it.
    if (!window_) {
        window_ = new HelpWindow;
        window_->setObjectName(QStringLiteral("HelpViewer"));
        window_->setWindowTitle(QStringLiteral("Quillory Help"));
        window_->setAttribute(Qt::WA_DeleteOnClose);
        window_->setOpenExternalLinks(true);
        QSize size(680, 600);
        // On a small screen the guide keeps within the part windows may use.
        if (const QScreen* screen = QGuiApplication::primaryScreen())
            size = size.boundedTo(screen->availableGeometry().size());
        window_->resize(size);
    }
    // The absolute path keeps a relative file name from being resolved against the page already
    // showing.
    window_->setSource(QUrl::fromLocalFile(QFileInfo(file).absoluteFilePath()));
    window_->home();
    window_->show();
    window_->raise();
    window_->activateWindow();
}

} // namespace quillory
