// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "sync/SyncFields.h"
#include "transfer/VCardProperty.h"

#include <QByteArray>
#include <QString>
#include <array>
#include <vector>

namespace quillory {

// A server's vCard as the sync reads it: each content line kept byte for byte (its folding and
// line end included), and the fourteen fields with the line each came from. FN is the name
// (else N joined); the first cell, work and home (or plain) TEL the three phones; the first two
// EMAILs; the first home or preferred ADR (else the first) the address; IMPP icq: or X-ICQ;
// BDAY; the first NOTE. Unlike an import, nothing else goes into the notes: further phones,
// e-mails, addresses and labels stay in the text, which an upload edits in place.
class ServerCard final
{
public:
    struct Line
    {
        QByteArray raw; // as the text has it, folded, with its line end
        VCardProperty property;
        bool isProperty = false; // inside the card and a property
    };

    // Throws TransferError for a value not valid in its charset.
    explicit ServerCard(const QByteArray& text);

    const SyncFields& fields() const { return fields_; }
    QString uid() const { return uid_; }
    bool isVersion4() const { return version_ == "4.0"; }
    bool isVersion21() const { return version_ == "2.1"; }
    const std::vector<Line>& lines() const { return lines_; }
    // The line a field came from; the five parts of the address share one. -1 for none.
    int sourceOf(int field) const { return sources_[field]; }
    // The N line, -1 for none.
    int structuredName() const { return structuredName_; }
    // The END:VCARD line, or the number of lines when there is none.
    int end() const { return end_; }
    // The line end the text uses: CR LF unless its first line ends otherwise.
    QByteArray lineEnd() const { return lineEnd_; }

private:
    void split(const QByteArray& text);
    void read();
    void take(int field, int line, const QString& value);
    void readPhone(int line);
    void readAddress(int line, bool& preferred);
    void readBirthday(int line);
    void readIcq(int line);
    QString text(int line) const;

    std::vector<Line> lines_;
    SyncFields fields_;
    std::array<int, SyncFields::count> sources_;
    int structuredName_ = -1;
    int end_ = 0;
    QString uid_;
    QByteArray version_;
    QByteArray lineEnd_ = "\r\n";
};

} // namespace quillory
