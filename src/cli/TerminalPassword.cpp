// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/TerminalPassword.h"

#include "sync/PasswordError.h"

#include <QByteArray>
#include <csignal>
#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

namespace quillory {

namespace {

// What an interrupt needs to put the terminal back before the program ends.
int echoOffTerminal = -1;
termios echoOnSettings{};

extern "C" void restoreAndStop(int signal)
{
    if (echoOffTerminal >= 0)
        tcsetattr(echoOffTerminal, TCSAFLUSH, &echoOnSettings);
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}

// The terminal to ask on, and whether it was opened here (and is closed here).
struct Terminal
{
    int fd = -1;
    bool opened = false;

    Terminal()
    {
        fd = ::open("/dev/tty", O_RDWR | O_NOCTTY | O_CLOEXEC);
        opened = fd >= 0;
        if (!opened && isatty(STDIN_FILENO) == 1)
            fd = STDIN_FILENO;
    }
    ~Terminal()
    {
        if (opened)
            ::close(fd);
    }
    Terminal(const Terminal&) = delete;
    Terminal& operator=(const Terminal&) = delete;

    void write(const QByteArray& text) const
    {
        // Standard input may be read-only: the prompt then goes to standard error.
        const int out = opened ? fd : STDERR_FILENO;
        if (::write(out, text.constData(), size_t(text.size())) < 0) {
            // Nowhere to show the prompt; the user types anyway.
        }
    }

    QByteArray readLine() const
    {
        QByteArray line;
        char c = 0;
        while (::read(fd, &c, 1) == 1 && c != '\n')
            line.append(c);
        if (line.endsWith('\r'))
            line.chop(1);
        return line;
    }
};

} // namespace

QString TerminalPassword::ask(const QString& prompt)
{
    const Terminal terminal;
    if (terminal.fd < 0)
        throw PasswordError(QStringLiteral(
            "there is no terminal to ask the password on: give --password-command CMD"));
    terminal.write(prompt.toUtf8());
    termios settings{};
    const bool echoOff = tcgetattr(terminal.fd, &settings) == 0;
    if (echoOff) {
        echoOnSettings = settings;
        echoOffTerminal = terminal.fd;
        std::signal(SIGINT, restoreAndStop);
        std::signal(SIGTERM, restoreAndStop);
        settings.c_lflag &= tcflag_t(~ECHO);
        settings.c_lflag |= ECHONL;
        tcsetattr(terminal.fd, TCSAFLUSH, &settings);
    }
    const QByteArray typed = terminal.readLine();
    if (echoOff) {
        tcsetattr(terminal.fd, TCSAFLUSH, &echoOnSettings);
        std::signal(SIGINT, SIG_DFL);
        std::signal(SIGTERM, SIG_DFL);
        echoOffTerminal = -1;
    }
    if (typed.isEmpty())
        throw PasswordError(QStringLiteral("no password was typed"));
    return QString::fromUtf8(typed);
}

} // namespace quillory
