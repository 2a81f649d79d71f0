// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArrayView>
#include <QString>

namespace quillory::fuzz {

// A CardDAV server's answer of any content, as a broken or hostile server may send it: read as
// a multistatus it gives resources that each have an href, or fails with
// DavError::BadResponse and nothing else; read as an error body it gives what it can and never
// fails.
//
// The input is the answer's body.
QString davAnswerReading(QByteArrayView input);

} // namespace quillory::fuzz
