// SPDX-License-Identifier: GPL-3.0-or-later
#include "store/NameCollation.h"

#include <unicode/ucol.h>
#include <unicode/uversion.h>

namespace quillory {

namespace {

// Turns names into byte keys with an ICU collator that the constructor opens once and the
// destructor closes. The language that picks the collator also goes into the identity, along with
// the collator's version. The C locale is mapped to English here, and without a collator keys are
// case-folded UTF-8.
QByteArray collationLanguage(const QLocale& locale)
{
    if (locale.language() == QLocale::C)
        return QByteArrayLiteral("en");
    return locale.bcp47Name().toLatin1();
}

} // namespace

NameCollation::NameCollation(const QLocale& locale)
{
    const QByteArray language = collationLanguage(locale);
    UErrorCode status = U_ZERO_ERROR;
    collator_ = ucol_open(language.constData(), &status);
    if (U_FAILURE(status)) {
        // ICU calls do nothing while status holds a failure, so it is cleared before the second
        // attempt.
        status = U_ZERO_ERROR;
        collator_ = ucol_open("", &status); // the root collation, for every language alike
    }
    // Secondary strength: letters and accents count, case does not.
    if (collator_)
        ucol_setStrength(collator_, UCOL_SECONDARY);
    UVersionInfo version{};
    if (collator_)
        ucol_getVersion(collator_, version);
    char versionText[U_MAX_VERSION_STRING_LENGTH] = {};
    u_versionToString(version, versionText);
    identity_ = QStringLiteral("%1 %2").arg(QString::fromLatin1(language),
                                            QString::fromLatin1(versionText));
}

NameCollation::~NameCollation()
{
    if (collator_)
        ucol_close(collator_);
}

QByteArray NameCollation::sortKey(const QString& name) const
{
    if (!collator_)
        return name.toCaseFolded().toUtf8();
    const auto* text = reinterpret_cast<const UChar*>(name.utf16());
    // A first guess at the size: a name of 10 UTF-16 units gets 64 bytes, one of 20 gets 80.
    QByteArray key(qMax(qsizetype(64), name.size() * 4), Qt::Uninitialized);
    int32_t size = ucol_getSortKey(collator_, text, int32_t(name.size()),
                                   reinterpret_cast<uint8_t*>(key.data()), int32_t(key.size()));
    // ICU returns the size it needs even when the key did not fit, so one retry is enough.
    if (size > key.size()) {
        key.resize(size);
        size = ucol_getSortKey(collator_, text, int32_t(name.size()),
                               reinterpret_cast<uint8_t*>(key.data()), int32_t(key.size()));
    }
    // The key ends in a zero byte, which is no part of the order.
    key.resize(qMax(0, size - 1));
    return key;
}

QString NameCollation::identity() const
{
    return identity_;
}

} // namespace quillory
