// SPDX-License-Identifier: GPL-3.0-or-later
#include "system/DesktopMailOpener.h"

#include "system/MessageBoxes.h"

#include <QProcess>

namespace quillory {

// The opener runs beside the program: it may stay until the mail program it started ends, and
// its status says only then whether one was found. It is left running when the program ends.
void DesktopMailOpener::open(const QUrl& link)
{
    auto* opener = new QProcess;
    opener->setProgram(QStringLiteral("xdg-open"));
    opener->setArguments({link.toString(QUrl::FullyEncoded)});
    opener->setProcessChannelMode(QProcess::ForwardedChannels);
    QObject::connect(opener, &QProcess::finished, opener,
                     [this, opener, link](int status, QProcess::ExitStatus how) {
                         opener->deleteLater();
                         // xdg-open's own answers for "nothing handles this link": 3, no
                         // program for it; 4, the desktop's opener failed. Any other status
                         // may be the mail program's own, long after the mail was written.
                         if (how == QProcess::NormalExit && (status == 3 || status == 4))
                             tellNoMailProgram(link);
                     });
    QObject::connect(opener, &QProcess::errorOccurred, opener,
                     [this, opener, link](QProcess::ProcessError error) {
                         if (error != QProcess::FailedToStart)
                             return;
                         opener->deleteLater();
                         tellNoMailProgram(link);
                     });
    opener->start();
}

void DesktopMailOpener::tellNoMailProgram(const QUrl& link)
{
    messages_.show(QStringLiteral("No mail program was found to write to\n\n%1\n\nCopy the "
                                  "address into the mail program you use.")
                       .arg(link.path(QUrl::FullyDecoded)),
                   MessageBoxes::warning, QStringLiteral("Send Email"));
}

} // namespace quillory
