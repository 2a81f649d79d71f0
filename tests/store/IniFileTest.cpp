// SPDX-License-Identifier: GPL-3.0-or-later
#include "store/IniFile.h"

#include "support/QtPrinters.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <ostream>
#include <string>
#include <vector>

using quillory::ReadIni;
using quillory::WriteIni;

namespace {

// A scratch folder holding one settings file on disk, the way the program keeps its own.
class Folder
{
public:
    // A constructor cannot hold an ASSERT_ macro, which returns from the function it stands in, so
    // a folder that could not be made is reported with EXPECT_TRUE.
    Folder() { EXPECT_TRUE(dir_.isValid()); }

    // Only builds the path and creates nothing, so tests can also name files that do not exist or
    // lie in a missing subfolder.
    QString path(const QString& name = QStringLiteral("settings.ini")) const
    {
        return dir_.filePath(name);
    }

    // Replaces the whole file with exactly these bytes. It is opened without text mode, so CR, LF
    // and a byte-order mark reach the disk as given. A failed ASSERT_ leaves put alone, and the
    // calling test goes on.
    void put(const QByteArray& bytes, const QString& name = QStringLiteral("settings.ini")) const
    {
        QFile file(path(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ASSERT_EQ(file.write(bytes), bytes.size());
    }

    QByteArray get(const QString& name = QStringLiteral("settings.ini")) const
    {
        QFile file(path(name));
        // A marker instead of an empty array, so that a missing file cannot pass for an empty one
        // in a comparison.
        if (!file.open(QIODevice::ReadOnly))
            return "<unreadable>";
        return file.readAll();
    }

    // Everything in the folder, hidden files included, so that a temporary file left over
    // from a save shows up.
    QStringList entries() const
    {
        // "." and ".." are left out, so an untouched folder gives an empty list.
        return QDir(dir_.path())
            .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    }

private:
    // Removes the folder and what is in it when the Folder object goes out of scope.
    QTemporaryDir dir_;
};

// Spells out line ends, so that a failed comparison shows whether a CR or an LF differs.
// Backslashes pass through unchanged, which makes a written \n and a real break print alike;
// ValuesRoundTrip, whose values hold backslashes, compares the raw bytes instead.
std::string printable(const QByteArray& bytes)
{
    std::string text;
    for (const char c : bytes) {
        if (c == '\n')
            text += "\\n";
        else if (c == '\r')
            text += "\\r";
        else
            text += c;
    }
    return text;
}

} // namespace

TEST(IniFileRead, FindsTheRightValue)
{
    struct Case
    {
        const char* name;
        const char* file; // UTF-8
        const char* section;
        const char* key;
        // Empty both for a key that is not found and for an empty file, since ReadIni gives back
        // the same empty text for them.
        const char* expected; // UTF-8
    };
    // The first section of a matching name is the only one searched: with "[A] x=1" followed by
    // "[a] y=3", asking A for y gives nothing. Within a section the first matching key wins, and
    // the value starts after the first "=", so "key=a=b" reads as "a=b". In values, \n, \r and a
    // doubled backslash are decoded, while other backslashes stay, as in "C:\temp\x\". The C++
    // literals double each backslash that the file holds.
    const std::vector<Case> cases = {
        {"plain", "[Main]\nkey=value\n", "Main", "key", "value"},
        {"section and key ignore case", "[Contacts]\nLastFile=a.db\n", "CONTACTS", "lastFILE",
         "a.db"},
        {"case beyond ASCII", "[Général]\nÉté=oui\n", "GÉNÉRAL", "été", "oui"},
        {"blanks around names", "[ Main\t]\n  key \t=v\n", " main ", "KEY ", "v"},
        {"blanks around value", "[Main]\nkey= \t two words \t\n", "Main", "key", "two words"},
        {"value holding '='", "[Main]\nkey=a=b\n", "Main", "key", "a=b"},
        {"CRLF file", "[Main]\r\nkey=value\r\n", "Main", "key", "value"},
        {"last line without ending", "[Main]\nkey=value", "Main", "key", "value"},
        {"CR file", "[A]\rx=1\r[Main]\rkey=value\r", "Main", "key", "value"},
        {"mixed line ends", "[A]\rx=1\r\n[Main]\nother=2\rkey=value", "Main", "key", "value"},
        {"byte-order mark before the first section", "\xEF\xBB\xBF[Main]\r\nkey=value\r\n", "Main",
         "key", "value"},
        {"missing section", "[Main]\nkey=value\n", "Other", "key", ""},
        {"missing key", "[Main]\nkey=value\n", "Main", "other", ""},
        {"key of another section", "[A]\nx=1\n[B]\ny=2\n", "B", "x", ""},
        {"key before any section", "x=0\n[A]\nx=1\n", "A", "x", "1"},
        {"comment is not a key", "[A]\n;x=0\n#x=0\nx=1\n", "A", "x", "1"},
        {"first of two keys", "[A]\nx=1\nX=2\n", "A", "x", "1"},
        {"first of two sections", "[A]\nx=1\n[B]\nx=5\n[a]\nx=2\ny=3\n", "A", "x", "1"},
        {"later section of same name unread", "[A]\nx=1\n[a]\ny=3\n", "A", "y", ""},
        {"escaped line breaks", "[A]\nv=one\\ntwo\\r\\nthree\n", "A", "v", "one\ntwo\r\nthree"},
        {"escaped backslash", "[A]\nv=\\\\\\\\server\\\\share\n", "A", "v", "\\\\server\\share"},
        {"other backslashes stand", "[A]\nv=C:\\temp\\x\\\n", "A", "v", "C:\\temp\\x\\"},
        {"empty file", "", "A", "x", ""},
    };
    // One folder serves all cases, because put truncates the file and nothing of the case before
    // remains.
    Folder folder;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        folder.put(c.file);
        EXPECT_EQ(ReadIni(c.section, c.key, folder.path()), QString::fromUtf8(c.expected));
    }
}

TEST(IniFileRead, MissingOrUnreadableFileReadsEmpty)
{
    Folder folder;
    // A readable file lies beside the missing one. Reading it at the end shows that the empty
    // answers come from the file asked for and not from the folder.
    folder.put("[Main]\nkey=value\n", QStringLiteral("other.ini"));

    EXPECT_EQ(ReadIni("Main", "key", folder.path()), QString());
    EXPECT_FALSE(QFileInfo::exists(folder.path())) << "reading must not create the file";

    // A folder where the file should be cannot be read as one.
    ASSERT_TRUE(QDir(folder.path()).mkpath(QStringLiteral("folder.ini")));
    EXPECT_EQ(ReadIni("Main", "key", folder.path(QStringLiteral("folder.ini"))), QString());

    EXPECT_EQ(ReadIni("Main", "key", folder.path(QStringLiteral("other.ini"))), "value");
}

// Each write must change exactly what it names and keep every other byte, line endings included.
TEST(IniFileWrite, ChangesOnlyWhatItNames)
{
    struct Case
    {
        const char* name;
        const char* before;
        const char* section;
        const char* key;
        const char* value;
        const char* after;
    };
    // A replaced line keeps the file's spelling and spacing, so "Name = old" becomes "Name = new"
    // though "name" was asked for. A new key goes behind the last non-blank line of its section:
    // after "; note" and ahead of the two blank lines before "[B]". A new section is set off by
    // one blank line, unless one is there already or the file is empty. Added lines take the
    // file's own line ends, and a last line without an ending gets one first.
    const std::vector<Case> cases = {
        {"replace in place, everything else kept",
         "; Quillory settings\n\n[Main]\n# window\nName = old\nunknown=1\nnot a pair\n\n"
         "[Next]\nname=keep\n",
         "MAIN", "name", "new",
         "; Quillory settings\n\n[Main]\n# window\nName = new\nunknown=1\nnot a pair\n\n"
         "[Next]\nname=keep\n"},
        {"replace the first of two keys", "[A]\nx=1\nx=2\n", "A", "X", "9", "[A]\nx=9\nx=2\n"},
        {"replace in the first of two sections", "[A]\nx=1\n[a]\nx=3\n", "a", "x", "9",
         "[A]\nx=9\n[a]\nx=3\n"},
        {"new key goes to the first of two sections", "[A]\nx=1\n[a]\nx=3\n", "A", "y", "2",
         "[A]\nx=1\ny=2\n[a]\nx=3\n"},
        {"new key before the blank lines ahead of the next section",
         "[A]\nx=1\n; note\n\n\n[B]\ny=2\n", "A", "z", "3",
         "[A]\nx=1\n; note\nz=3\n\n\n[B]\ny=2\n"},
        {"new key in the last section", "[A]\nx=1\n\n[B]\ny=2\n", "B", "z", "3",
         "[A]\nx=1\n\n[B]\ny=2\nz=3\n"},
        {"new key after a last line without ending", "[A]\nx=1", "A", "y", "2", "[A]\nx=1\ny=2\n"},
        {"new key in an empty section", "[A]\n[B]\ny=2\n", "A", "x", "1", "[A]\nx=1\n[B]\ny=2\n"},
        {"new section at the end", "[A]\nx=1\n", "B", "y", "2", "[A]\nx=1\n\n[B]\ny=2\n"},
        {"new section after a blank last line", "[A]\nx=1\n\n", "B", "y", "2",
         "[A]\nx=1\n\n[B]\ny=2\n"},
        {"new section after a last line without ending", "[A]\nx=1", "B", "y", "2",
         "[A]\nx=1\n\n[B]\ny=2\n"},
        {"new section in an empty file", "", " Main ", " key ", "v", "[Main]\nkey=v\n"},
        {"CRLF kept on replace", "[A]\r\nx=1\r\ny=2\r\n", "A", "x", "9", "[A]\r\nx=9\r\ny=2\r\n"},
        {"CRLF used for a new key", "[A]\r\nx=1\r\n\r\n[B]\r\n", "A", "y", "2",
         "[A]\r\nx=1\r\ny=2\r\n\r\n[B]\r\n"},
        {"CRLF used for a new section", "[A]\r\nx=1\r\n", "B", "y", "2",
         "[A]\r\nx=1\r\n\r\n[B]\r\ny=2\r\n"},
        {"LF file stays LF", "[A]\nx=1\n", "A", "y", "2", "[A]\nx=1\ny=2\n"},
        {"CR kept on replace", "[A]\rx=1\ry=2\r", "A", "y", "9", "[A]\rx=1\ry=9\r"},
        {"CR used for a new key and section", "[A]\rx=1\r", "B", "y", "2",
         "[A]\rx=1\r\r[B]\ry=2\r"},
        {"mark kept, no second section", "\xEF\xBB\xBF[SysInfo]\r\nOnTop=0\r\n", "SysInfo",
         "StartMin", "1", "\xEF\xBB\xBF[SysInfo]\r\nOnTop=0\r\nStartMin=1\r\n"},
        {"mark kept on replace", "\xEF\xBB\xBF[A]\nx=1\n", "A", "x", "2", "\xEF\xBB\xBF[A]\nx=2\n"},
        {"same value leaves the file as it was", "[A]\nx = 1\n", "A", "x", "1", "[A]\nx = 1\n"},
    };
    Folder folder;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        folder.put(c.before);
        WriteIni(c.section, c.key, c.value, folder.path());
        EXPECT_EQ(printable(folder.get()), printable(c.after));
        // Reading the value back checks that ReadIni picks the same section and key that WriteIni
        // changed, which matters where a name occurs twice.
        EXPECT_EQ(ReadIni(c.section, c.key, folder.path()), c.value);
        // The save goes through a temporary file beside this one; it must not be left over.
        EXPECT_EQ(folder.entries(), QStringList{QStringLiteral("settings.ini")});
    }
}

TEST(IniFileWrite, CreatesTheFileAndKeepsEarlierValues)
{
    Folder folder;
    // With no file yet, the first write makes one holding just the section and the key, with no
    // blank line on top.
    EXPECT_TRUE(WriteIni("Main", "first", "1", folder.path()));
    EXPECT_EQ(folder.get(), "[Main]\nfirst=1\n");

    WriteIni("Main", "second", "2", folder.path());
    WriteIni("Window", "width", "640", folder.path());
    // Names match without regard to case, so this replaces the first value rather than adding a
    // key, and the file keeps the spelling "first".
    WriteIni("main", "FIRST", "one", folder.path());
    EXPECT_EQ(printable(folder.get()),
              printable("[Main]\nfirst=one\nsecond=2\n\n[Window]\nwidth=640\n"));
    EXPECT_EQ(ReadIni("Main", "second", folder.path()), "2");
    EXPECT_EQ(ReadIni("Window", "width", folder.path()), "640");
    EXPECT_EQ(folder.entries(), QStringList{QStringLiteral("settings.ini")});
}

// Whatever goes in comes back whole, on one line of the file, in UTF-8.
TEST(IniFileWrite, ValuesRoundTrip)
{
    struct Case
    {
        std::string name;
        QString value;
        QByteArray stored; // the value as it must appear in the file
    };
    const QString long300(300, QLatin1Char('x'));
    // Each piece carries the length of the text before it, 0 in the first and 33 in the second, so
    // no two pieces are alike and a lost or swapped one would show.
    QString longText;
    while (longText.size() < 100 * 1024)
        longText += QStringLiteral("Quillory keeps every character %1;").arg(longText.size());
    const QString unicode = QStringLiteral("Zoë Ångström ☎ 日本語 😀");

    // Breaks are stored as \n and \r, and each backslash is doubled so that a typed backslash
    // followed by n cannot be mistaken for a break. A value with a backslash right before a real
    // LF is therefore stored with three backslashes and an n. A byte-order mark that opens a value
    // is part of it and must survive, unlike one that opens the file.
    const std::vector<Case> cases = {
        {"LF", "line one\nline two", "line one\\nline two"},
        {"CRLF", "line one\r\nline two", "line one\\r\\nline two"},
        {"lone CR", "a\rb", "a\\rb"},
        {"only breaks", "\n\n", "\\n\\n"},
        {"backslashes", "C:\\temp\\new\\", "C:\\\\temp\\\\new\\\\"},
        {"typed backslash-n is not a break", "say \\n here", "say \\\\n here"},
        {"backslash before a break", "end\\\nnext", "end\\\\\\nnext"},
        {"empty", "", ""},
        {"300 characters", long300, long300.toUtf8()},
        {"100 KB", longText, longText.toUtf8()},
        {"non-ASCII", unicode, unicode.toUtf8()},
        {"opening byte-order mark", QChar(0xFEFF) + QStringLiteral("note"), "\xEF\xBB\xBFnote"},
    };
    Folder folder;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Without the file of the case before, the write starts from nothing and the whole content
        // can be compared below.
        QFile::remove(folder.path());
        WriteIni("Main", "value", c.value, folder.path());
        EXPECT_EQ(folder.get(), "[Main]\nvalue=" + c.stored + "\n");
        const QString back = ReadIni("Main", "value", folder.path());
        // The sizes are compared first and the texts only as true or false, so a failure reports
        // two lengths rather than printing 100 KB of text.
        EXPECT_EQ(back.size(), c.value.size());
        EXPECT_TRUE(back == c.value);

        // Replacing it in a file with a neighbour keeps the neighbour readable.
        folder.put("[Main]\nvalue=old\nafter=kept\n");
        WriteIni("Main", "value", c.value, folder.path());
        EXPECT_TRUE(ReadIni("Main", "value", folder.path()) == c.value);
        // A break that reached the file undecoded, or a swallowed line end, would cut off or hide
        // the key that follows.
        EXPECT_EQ(ReadIni("Main", "after", folder.path()), "kept");
    }
}

// The blanks that lead a value are written after '=' like any spacing there; writing the same
// value again must not take them for spacing to keep and add its own after them.
TEST(IniFileWrite, RewritingALeadingBlankValueLeavesTheFileAsItWas)
{
    Folder folder;
    // Taking the two leading blanks for spacing would give four blanks after the second write and
    // six after the third.
    for (int write = 0; write < 3; ++write)
        WriteIni("Main", "value", "  x", folder.path());
    EXPECT_EQ(folder.get(), "[Main]\nvalue=  x\n");
    // The counterpart: the blank after "=" is spacing here, as the new value has none of its own,
    // and it stays.
    folder.put("[Main]\nvalue = old\n");
    WriteIni("Main", "value", "new", folder.path());
    EXPECT_EQ(folder.get(), "[Main]\nvalue = new\n");
}

// A read-only settings file stays exactly as it is, even for root, who may replace it anyway.
TEST(IniFileWrite, ReadOnlyFileIsLeftAlone)
{
    Folder folder;
    const QByteArray before = "[Main]\nkey=old\n";
    folder.put(before);
    ASSERT_TRUE(QFile::setPermissions(folder.path(), QFileDevice::ReadOwner |
                                                         QFileDevice::ReadGroup |
                                                         QFileDevice::ReadOther)); // 0444

    // The three calls cover the ways a write can alter a file: replacing a value, adding a key and
    // adding a section. Each must report the refusal by returning false.
    EXPECT_FALSE(WriteIni("Main", "key", "new", folder.path()));
    EXPECT_FALSE(WriteIni("Main", "added", "1", folder.path()));
    EXPECT_FALSE(WriteIni("Other", "key", "1", folder.path()));

    EXPECT_EQ(folder.get(), before);
    EXPECT_EQ(ReadIni("Main", "key", folder.path()), "old");
    EXPECT_EQ(ReadIni("Main", "added", folder.path()), QString());
    // A refused write must not leave a temporary file behind either.
    EXPECT_EQ(folder.entries(), QStringList{QStringLiteral("settings.ini")});

    // Gives the owner write permission back before the folder is cleaned up, since some systems do
    // not delete a read-only file.
    QFile::setPermissions(folder.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

TEST(IniFileWrite, MissingFolderCreatesNothing)
{
    Folder folder;
    // The parent folder of this path does not exist. WriteIni creates a missing file but not a
    // missing folder, so it has to return false.
    const QString file = folder.path(QStringLiteral("missing/settings.ini"));

    EXPECT_FALSE(WriteIni("Main", "key", "value", file));

    EXPECT_EQ(ReadIni("Main", "key", file), QString());
    EXPECT_FALSE(QFileInfo::exists(folder.path(QStringLiteral("missing"))));
    // The list covers hidden files too, so this also rules out a temporary file placed in the
    // existing folder above.
    EXPECT_TRUE(folder.entries().isEmpty()) << folder.entries().join(", ").toStdString();
}
