// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>
#include <stdexcept>

namespace quillory {

// A request to the address-book server that did not do what was asked. The message is for the
// user; it never holds the password.
class DavError final : public std::runtime_error
{
public:
    enum class Kind
    {
        Network,             // no answer: no connection, a timeout, a name that does not resolve
        Certificate,         // the server's certificate does not verify (fingerprint() says which)
        Unauthorized,        // 401: the user name or password is wrong
        Forbidden,           // 403: the server refuses writes (or this one)
        NotFound,            // 404 or 410 on the collection: it moved or is gone
        PreconditionFailed,  // 412: the card changed on the server since its ETag was read
        UidConflict,         // 409 no-uid-conflict: the server holds this UID at href()
        TooLarge,            // 413, or a size or data precondition: this card is refused
        InsufficientStorage, // 507: the server has no room
        RateLimited,         // 429 or 503 still after waiting as Retry-After asked
        BadResponse,         // an answer that is no valid WebDAV (bad XML, missing ETag ...)
        Server,              // any other failure status
    };

    DavError(Kind kind, const QString& message, int status = 0)
        : std::runtime_error(message.toStdString()), kind_(kind), status_(status), message_(message)
    {
    }

    Kind kind() const { return kind_; }
    // The HTTP status, 0 when there was no answer.
    int status() const { return status_; }
    QString message() const { return message_; }

    // Certificate: the server's certificate's SHA-256 fingerprint, hex pairs joined by ':'.
    QString fingerprint() const { return fingerprint_; }
    void setFingerprint(const QString& fingerprint) { fingerprint_ = fingerprint; }
    // UidConflict: the href of the card the server already holds with that UID; empty when the
    // server does not say (Radicale names none).
    QString href() const { return href_; }
    void setHref(const QString& href) { href_ = href; }

private:
    Kind kind_;
    int status_;
    QString message_;
    QString fingerprint_;
    QString href_;
};

} // namespace quillory
