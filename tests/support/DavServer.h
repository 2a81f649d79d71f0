// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "support/BuildFolders.h"

#include <QDeadlineTimer>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>
#include <QUrl>

namespace quillory::test {

// A CardDAV server for one test, on 127.0.0.1 at a free port, its state in a temporary folder:
// a real one (tests/dav/dav_servers.py: "radicale" checks the password, "xandikos" takes any) or
// any script of tests/dav that prints "READY <port> <url>" once it listens (the fault server).
// Stopped (closing its stdin, then SIGTERM) when this goes.
//
//     DavServer server(DavServer::real("radicale", "ann", "secret"));
//     ASSERT_TRUE(server.ready()) << server.error();
//     server.addressBook();  // http://127.0.0.1:<port>/ann/contacts/
class DavServer final
{
public:
    // The script in tests/dav and its arguments; "--dir <state folder>" is added.
    DavServer(const QString& script, const QStringList& arguments)
    {
        process_.setProcessChannelMode(QProcess::SeparateChannels);
        process_.setProgram(QStringLiteral("/usr/bin/python3"));
        process_.setArguments(QStringList{test::sourceFile(QStringLiteral("tests/dav/") + script)}
                              << arguments << QStringLiteral("--dir") << dir_.path());
        process_.start();
        const QDeadlineTimer deadline(100'000);
        QByteArray output;
        while (!deadline.hasExpired() && process_.state() != QProcess::NotRunning) {
            process_.waitForReadyRead(200);
            output += process_.readAllStandardOutput();
            const qsizetype end = output.indexOf('\n');
            if (end < 0)
                continue;
            const QList<QByteArray> words = output.left(end).trimmed().split(' ');
            if (words.size() == 3 && words[0] == "READY") {
                port_ = words[1].toInt();
                addressBook_ = QUrl(QString::fromUtf8(words[2]));
                return;
            }
            break;
        }
        error_ = QStringLiteral("%1 did not start: %2 %3")
                     .arg(script, QString::fromUtf8(output),
                          QString::fromUtf8(process_.readAllStandardError()));
    }

    // Radicale or Xandikos with this user's empty address book.
    static QStringList real(const QString& kind, const QString& user, const QString& password)
    {
        return {QStringLiteral("dav_servers.py"), kind,    QStringLiteral("--user"), user,
                QStringLiteral("--password"),     password};
    }
    explicit DavServer(const QStringList& scriptAndArguments)
        : DavServer(scriptAndArguments.first(), scriptAndArguments.mid(1))
    {
    }

    ~DavServer()
    {
        if (process_.state() == QProcess::NotRunning)
            return;
        process_.closeWriteChannel();
        if (!process_.waitForFinished(10'000)) {
            process_.terminate();
            if (!process_.waitForFinished(10'000))
                process_.kill();
        }
        process_.waitForFinished(5'000);
    }

    DavServer(const DavServer&) = delete;
    DavServer& operator=(const DavServer&) = delete;

    bool ready() const { return port_ > 0; }
    QString error() const { return error_; }
    int port() const { return port_; }
    // http://127.0.0.1:<port>/ (https for the fault server over TLS)
    QUrl root() const { return addressBook_.resolved(QUrl(QStringLiteral("/"))); }
    // The user's address-book collection (for the fault server: its scenario's collection).
    QUrl addressBook() const { return addressBook_; }
    // The server's state folder.
    QString folder() const { return dir_.path(); }

private:
    QTemporaryDir dir_;
    QProcess process_;
    int port_ = 0;
    QUrl addressBook_;
    QString error_;
};

} // namespace quillory::test
