// SPDX-License-Identifier: GPL-3.0-or-later
#include "dav/DavError.h"
#include "net/CardDavBook.h"
#include "net/HttpTransport.h"
#include "support/DavServer.h"

#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

namespace quillory {
namespace {

using Kind = DavError::Kind;

// The fault server over TLS with a certificate of its own that no authority signed.
class TlsTest : public ::testing::Test
{
protected:
    // Runs once for the whole suite, so both tests share one certificate and one server. Neither
    // openssl run is checked here: if one fails, it prints no fingerprint, and the length check in
    // SetUp stops each test.
    static void SetUpTestSuite()
    {
        dir_ = std::make_unique<QTemporaryDir>();
        const QString cert = dir_->filePath(QStringLiteral("cert.pem"));
        const QString key = dir_->filePath(QStringLiteral("key.pem"));
        QProcess openssl;
        openssl.start(QStringLiteral("openssl"),
                      {QStringLiteral("req"), QStringLiteral("-x509"), QStringLiteral("-newkey"),
                       QStringLiteral("rsa:2048"), QStringLiteral("-nodes"),
                       QStringLiteral("-subj"), QStringLiteral("/CN=127.0.0.1"),
                       QStringLiteral("-days"), QStringLiteral("2"), QStringLiteral("-keyout"), key,
                       QStringLiteral("-out"), cert});
        // The certificate must be complete on disk before the second run reads it and before the
        // server is given its path.
        openssl.waitForFinished(60'000);
        openssl.start(QStringLiteral("openssl"),
                      {QStringLiteral("x509"), QStringLiteral("-noout"),
                       QStringLiteral("-fingerprint"), QStringLiteral("-sha256"),
                       QStringLiteral("-in"), cert});
        // The fingerprint is whatever follows the first equals sign, with the closing newline
        // trimmed off.
        openssl.waitForFinished(60'000);
        // "sha256 Fingerprint=AB:CD:..."
        fingerprint_ = QString::fromLatin1(openssl.readAllStandardOutput())
                           .section(QLatin1Char('='), 1)
                           .trimmed();
        server_ = std::make_unique<test::DavServer>(
            QStringLiteral("fault_server.py"), QStringList{QStringLiteral("--tls"), cert, key});
    }
    static void TearDownTestSuite()
    {
        // The server goes first, as its certificate and key lie in the directory that is deleted
        // next.
        server_.reset();
        dir_.reset();
    }

    void SetUp() override
    {
        // A fatal failure here keeps the test body from running.
        ASSERT_TRUE(server_->ready()) << server_->error().toStdString();
        ASSERT_EQ(fingerprint_.size(), 95); // 32 hex pairs and their colons
    }

    static QUrl bookUrl(const char* scenario)
    {
        // The path starts with a slash, so it replaces the root's own path and keeps scheme, host
        // and port: "fine" gives /fine/book/.
        return server_->root().resolved(
            QUrl(QStringLiteral("/%1/book/").arg(QLatin1String(scenario))));
    }

    static std::unique_ptr<QTemporaryDir> dir_;
    static std::unique_ptr<test::DavServer> server_;
    static QString fingerprint_;
};

std::unique_ptr<QTemporaryDir> TlsTest::dir_;
std::unique_ptr<test::DavServer> TlsTest::server_;
QString TlsTest::fingerprint_;

TEST_F(TlsTest, CertificateIsRefusedUnlessItsFingerprintIsPinned)
{
    // No pin, the exact pin, the same pin in lower case without colons, and a pin with one wrong
    // pair. AB:CD... becomes 00:CD..., while one that already starts with 00 gets 11, so the last
    // case differs from the real fingerprint whatever certificate was made.
    const struct
    {
        QString pinned;
        bool accepted;
    } cases[] = {
        {QString(), false},
        {fingerprint_, true},
        {fingerprint_.toLower().remove(QLatin1Char(':')), true},
        {QString(fingerprint_)
             .replace(0, 2,
                      fingerprint_.startsWith(QLatin1String("00")) ? QStringLiteral("11")
                                                                   : QStringLiteral("00")),
         false},
    };
    for (const auto& c : cases) {
        HttpTransport http(DavCredentials{QStringLiteral("ann"), QStringLiteral("pw"), c.pinned});
        CardDavBook book(http, bookUrl("fine"), false);
        // Both outcomes check the expectation, so a wrongly accepted certificate fails as surely
        // as a wrongly refused one. A refusal must report the fingerprint the server showed, not
        // the one that was pinned.
        try {
            EXPECT_EQ(book.stateToken(), QByteArray("token-1"));
            EXPECT_TRUE(c.accepted) << c.pinned.toStdString();
        } catch (const DavError& error) {
            EXPECT_FALSE(c.accepted) << c.pinned.toStdString();
            EXPECT_EQ(error.kind(), Kind::Certificate);
            EXPECT_EQ(error.fingerprint(), fingerprint_);
            EXPECT_TRUE(error.message().contains(fingerprint_));
        }
    }
}

TEST_F(TlsTest, RedirectFromHttpsToHttpIsRefused)
{
    // The right pin lets the TLS connection succeed, so the failure expected below comes from the
    // redirect and not from the certificate.
    HttpTransport http(DavCredentials{QStringLiteral("ann"), QStringLiteral("pw"), fingerprint_});
    try {
        http.send({"PROPFIND", bookUrl("to-http"), {}, {}});
        FAIL() << "followed to http";
    } catch (const DavError& error) {
        EXPECT_EQ(error.kind(), Kind::Server);
        EXPECT_EQ(error.status(), 301);
    }
    // A second request would mean that the http address had been tried.
    EXPECT_EQ(http.requests(), 1);
}

} // namespace
} // namespace quillory
