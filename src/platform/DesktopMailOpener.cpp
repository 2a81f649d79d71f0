/*
 * Hands a mail link to the application the desktop has set for it.
 */
#include "platform/DesktopMailOpener.h"

#include <QDesktopServices>

namespace quillory {

void DesktopMailOpener::open(const QUrl& link)
{
    QDesktopServices::openUrl(link);
}

} // namespace quillory
