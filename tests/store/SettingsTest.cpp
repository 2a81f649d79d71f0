// SPDX-License-Identifier: GPL-3.0-or-later
#include "store/Settings.h"

#include "store/IniFile.h"
#include "support/BuildFolders.h"
#include "support/QtPrinters.h"

#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

using namespace quillory;

namespace {

// Typed values as text, so that one table holds every key.
QString shown(bool flag)
{
    return flag ? "true" : "false";
}
QString shown(const std::optional<quint32>& colour)
{
    return colour ? QString::number(*colour) : "none";
}
QString shown(QDate day)
{
    return day.isValid() ? day.toString(Qt::ISODate) : "invalid";
}
QString shown(const QString& text)
{
    return text;
}

// One key: a value as stored and as read, a stored text it cannot use, what a missing value
// reads as, and a write of a value other than the stored one.
struct KeyCase
{
    SettingKey key;
    QString stored, read;
    QString bad, missing;
    std::function<QString(const SettingValues&)> get;
    std::function<bool(Settings&)> setOther;
};

template <typename Setting, typename Value>
KeyCase row(const Setting& setting, const QString& stored, const QString& read, const QString& bad,
            const QString& missing, Value other)
{
    return {setting.key,
            stored,
            read,
            bad,
            missing,
            [setting](const SettingValues& values) { return shown(values.get(setting)); },
            [setting, other](Settings& settings) { return settings.set(setting, other); }};
}

std::vector<KeyCase> everyKey()
{
    using S = Settings::SysInfo;
    using C = Settings::Colors;
    using R = Settings::Reminder;
    // The dates are the test locale's (en_US) short dates.
    return {
        row(S::OnTop, "1", "true", "yes", "false", false),
        row(S::StartMin, "1", "true", "2", "false", false),
        row(S::SetWin, "1.0", "true", "on", "false", false),
        row(S::Lopen, "12/14/2026", "2026-12-14", "14.12.2026", "invalid", QDate(2026, 12, 15)),
        row(S::LastDateChk, "12/14/2026", "12/14/2026", " not a day ", "", QString("12/15/2026")),
        row(S::DateChk, "0", "false", "no", "true", true),
        row(C::Forms, "255", "255", "light grey", "none", quint32(65280)),
        row(C::Text, "16711680", "16711680", "-5", "none", quint32(0)),
        row(R::Date, "1/2/2027", "2027-01-02", "2027-01-02", "invalid", QDate(2027, 1, 3)),
        row(R::Time, "08:15 AM", "08:15 AM", " 08:15 PM ", "", QString("09:00 AM")),
        row(R::Enabled, "1", "true", "x", "false", false),
        row(R::AudNotify, "0", "false", "", "true", true),
        row(R::VisNotify, "0", "false", "maybe", "true", true),
        row(R::Note, "Line one\\nLine two", "Line one\nLine two", "", "", QString("other")),
        row(R::rmdFlag, "0", "false", "armed", "true", true),
    };
}

class SettingsTest : public ::testing::Test
{
protected:
    QString writeFile(const QByteArray& bytes)
    {
        QFile out(file);
        EXPECT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
        out.write(bytes);
        return file;
    }
    QByteArray fileBytes() const
    {
        QFile in(file);
        return in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray();
    }
    static QByteArray line(const KeyCase& c, const QString& value)
    {
        return QByteArray("[") + c.key.section + "]\r\n" + c.key.key + "=" + value.toUtf8() +
               "\r\n";
    }

    QTemporaryDir dir;
    QString file = dir.filePath("psetting.ini");
    Settings settings{file};
};

TEST_F(SettingsTest, EveryKeyReadsItsTypeAndFallsBackOnAMissingOrBadValue)
{
    const std::vector<KeyCase> cases = everyKey();
    ASSERT_EQ(cases.size(), Settings::all.size());
    for (size_t i = 0; i < cases.size(); ++i) {
        const KeyCase& c = cases[i];
        SCOPED_TRACE(std::string(c.key.section) + "/" + c.key.key);
        EXPECT_TRUE(c.key == Settings::all[i]);
        QFile::remove(file);
        EXPECT_EQ(c.get(settings.read()), c.missing) << "no file";
        writeFile("[Other]\r\nkey=1\r\n");
        EXPECT_EQ(c.get(settings.read()), c.missing) << "no key";
        writeFile(line(c, c.stored));
        EXPECT_EQ(c.get(settings.read()), c.read);
        writeFile(line(c, c.bad));
        const QString bad = c.get(settings.read());
        // A text holds whatever is written; every other type falls back.
        if (!c.bad.trimmed().isEmpty() && c.missing.isEmpty())
            EXPECT_EQ(bad, c.bad.trimmed());
        else
            EXPECT_EQ(bad, c.missing) << "bad value " << c.bad.toStdString();
    }
}

// The bytes here were written by the reader and writer of plain texts the program used before it
// had typed settings: a typed write must leave exactly those bytes, in a file another program
// also writes (line endings, spacing, unknown keys and sections kept).
TEST_F(SettingsTest, WritingEveryKeyLeavesTheBytesTheProgramAlwaysWrote)
{
    const QString fixtures = test::sourceFile(QStringLiteral("tests/store/fixtures/"));
    QFile start(fixtures + "settings-shared.ini");
    QFile expected(fixtures + "settings-shared-written.ini");
    ASSERT_TRUE(start.open(QIODevice::ReadOnly));
    ASSERT_TRUE(expected.open(QIODevice::ReadOnly));
    writeFile(start.readAll());

    using S = Settings::SysInfo;
    using C = Settings::Colors;
    using R = Settings::Reminder;
    const std::vector<std::function<bool()>> writes{
        [&] { return settings.set(S::OnTop, true); },
        [&] { return settings.set(S::StartMin, true); },
        [&] { return settings.set(S::SetWin, false); },
        [&] { return settings.set(S::Lopen, QDate(2026, 12, 15)); },
        [&] { return settings.set(S::LastDateChk, "12/15/2026"); },
        [&] { return settings.set(S::DateChk, true); },
        [&] { return settings.set(C::Forms, 3092271); },
        [&] { return settings.set(C::Text, 65280); },
        [&] { return settings.set(R::Date, QDate(2027, 1, 2)); },
        [&] { return settings.set(R::Time, "08:15 AM"); },
        [&] { return settings.set(R::Enabled, true); },
        [&] { return settings.set(R::AudNotify, false); },
        [&] { return settings.set(R::VisNotify, true); },
        [&] { return settings.set(R::Note, "Buy milk\nand bread"); },
        [&] { return settings.set(R::rmdFlag, false); },
    };
    for (const auto& write : writes)
        EXPECT_TRUE(write());
    EXPECT_EQ(fileBytes(), expected.readAll());
}

TEST_F(SettingsTest, ChangedSaysEachRealChangeOnce)
{
    QSignalSpy spy(&settings, &Settings::changed);
    for (const KeyCase& c : everyKey()) {
        SCOPED_TRACE(std::string(c.key.section) + "/" + c.key.key);
        writeFile(line(c, c.stored));
        spy.clear();
        ASSERT_TRUE(c.setOther(settings));
        ASSERT_EQ(spy.size(), 1);
        EXPECT_TRUE(spy[0][0].value<SettingKey>() == c.key);
        ASSERT_TRUE(c.setOther(settings));
        EXPECT_EQ(spy.size(), 1) << "the same value again";
    }

    // Another text of the same value is written as the program writes it, but changes nothing.
    writeFile("[SysInfo]\r\nOnTop=01\r\n");
    spy.clear();
    EXPECT_TRUE(settings.set(Settings::SysInfo::OnTop, true));
    EXPECT_EQ(fileBytes(), "[SysInfo]\r\nOnTop=1\r\n");
    EXPECT_EQ(spy.size(), 0);

    // A write that cannot be made changes nothing, and says nothing.
    ASSERT_TRUE(QFile::setPermissions(file, QFileDevice::ReadOwner));
    EXPECT_FALSE(settings.set(Settings::SysInfo::OnTop, false));
    QFile::setPermissions(file, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    EXPECT_EQ(spy.size(), 0);
    EXPECT_TRUE(settings.get(Settings::SysInfo::OnTop));
}

} // namespace
