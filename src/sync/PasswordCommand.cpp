// SPDX-License-Identifier: GPL-3.0-or-later
#include "sync/PasswordCommand.h"

#include "sync/PasswordError.h"

#include <QProcess>

namespace quillory {

namespace {

// The first line of the command's complaint, short enough for one message.
QString complaint(QProcess& process)
{
    // Trimming first lets the complaint begin after leading blank lines. Silence gives an empty
    // string, so the caller's message then ends without a colon.
    const QString text = QString::fromUtf8(process.readAllStandardError()).trimmed();
    const QString line = text.section(QLatin1Char('\n'), 0, 0).left(200);
    return line.isEmpty() ? QString() : QStringLiteral(": %1").arg(line);
}

} // namespace

QString PasswordCommand::run(const QString& command, int timeout)
{
    QProcess process;
    // A command that asks (a GnuPG passphrase) reads the user's terminal, not ours.
    process.setInputChannelMode(QProcess::ForwardedInputChannel);
    // The shell parses the command, so pipes, quotes and variables in it work.
    process.start(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), command});
    if (!process.waitForStarted())
        throw PasswordError(QStringLiteral("the password command could not be started: %1")
                                .arg(process.errorString()));
    if (!process.waitForFinished(timeout)) {
        process.kill();
        // Waits for the killed process to end, so that the QProcess is not destroyed while it
        // still runs.
        process.waitForFinished();
        // Rounds up to whole seconds: 60000 ms gives 60, and 1500 ms gives 2 rather than 1.
        throw PasswordError(QStringLiteral("the password command did not finish within %1 s")
                                .arg((timeout + 999) / 1000));
    }
    // Tested before the exit code, which means nothing after a crash.
    if (process.exitStatus() != QProcess::NormalExit)
        throw PasswordError(
            QStringLiteral("the password command crashed%1").arg(complaint(process)));
    if (process.exitCode() != 0)
        throw PasswordError(QStringLiteral("the password command failed with status %1%2")
                                .arg(process.exitCode())
                                .arg(complaint(process)));
    // Further lines, such as notes kept below the password, are dropped. Spaces stay, since they
    // may belong to the password.
    QString password =
        QString::fromUtf8(process.readAllStandardOutput()).section(QLatin1Char('\n'), 0, 0);
    // Output with CR LF line ends leaves the CR behind after the cut at the LF.
    if (password.endsWith(QLatin1Char('\r')))
        password.chop(1);
    if (password.isEmpty())
        throw PasswordError(QStringLiteral("the password command printed no password"));
    return password;
}

} // namespace quillory
