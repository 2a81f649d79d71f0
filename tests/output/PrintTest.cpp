// SPDX-License-Identifier: GPL-3.0-or-later
#include "OutputFixture.h"
#include "system/AccountName.h"

#include <QFile>
#include <QProcess>
#include <QStandardPaths>

namespace quillory::test {
namespace {

// Checks the printed contact list item by item: text, position, font and page breaks. Most tests
// fill the book, open the browser, trigger its print button and then inspect what the recorder
// collected in printed.documents. The page tests run one body over several contact counts. Two
// tests print through PainterSurface to PDF instead and read the result with pdftotext. Positions
// are in twentieths of a point, with y growing down the page.
const QStringList heads{"Name",   "Phone#", "W Phone", "M Phone", "Email",
                        "Street", "City",   "St",      "Zip"};
// Left edge of the heading with the same index in heads. The row values start at the same x, so
// both lists must keep equal length and order.
const QList<int> headXs{85, 1685, 3285, 4885, 6485, 7900, 9100, 10400, 10950};

class PrintTest : public OutputFixture
{
protected:
    void print() { browser->ImgPrinterClick(); }

    // Every header item where it belongs on one page.
    void expectHeader(const PrintedDocument& document, int page, const QString& title)
    {
        SCOPED_TRACE(page);
        const PrintedText* titleText = document.find(page, title);
        ASSERT_TRUE(titleText);
        EXPECT_EQ(std::tuple(titleText->x, titleText->y, titleText->size, titleText->bold,
                             titleText->italic),
                  std::tuple(85, 200, 14.0, true, true));
        const PrintedText* date = document.find(page, "12/15/2026");
        ASSERT_TRUE(date);
        EXPECT_EQ(std::tuple(date->x, date->y, date->size, date->bold, date->italic),
                  std::tuple(10200, 200, 10.0, false, true));
        EXPECT_EQ(document.line(page, 900), heads);
        for (const PrintedText& t : document.pages[page]) {
            if (t.y == 900) {
                EXPECT_EQ(t.x, headXs[heads.indexOf(t.text)]);
                EXPECT_EQ(std::tuple(t.size, t.bold, t.italic), std::tuple(9.0, false, true));
            }
        }
        // The rule under the headings is drawn as 2344 separate hyphens. Size and count together
        // show that nothing else is on that line.
        const QStringList rule = document.line(page, 1000);
        EXPECT_EQ(rule.size(), 2344);
        EXPECT_EQ(rule.count("-"), 2344);
    }
};

struct PageCase
{
    int contacts;
    int pages;
};

class PrintPagesTest : public PrintTest, public ::testing::WithParamInterface<PageCase>
{
};

TEST_P(PrintPagesTest, SeventySevenRowsAPageUnderARepeatedHeader)
{
    const PageCase& c = GetParam();
    insertNumbered(c.contacts);
    openBrowser();
    print();
    ASSERT_EQ(printed.documents.size(), 1u);
    const PrintedDocument& document = printed.documents.front();
    EXPECT_TRUE(document.ended);
    EXPECT_FALSE(document.aborted);
    ASSERT_EQ(document.pages.size(), c.pages);
    const QString title = accountFullName() + " Contact List";
    int contact = 1;
    for (int page = 0; page < c.pages; ++page) {
        expectHeader(document, page, title);
        // What is left for this page, at most 77. With 155 contacts the pages get 77, 77 and 1;
        // with none, the single page gets 0 and carries the header alone.
        const int rows = qMin(77, c.contacts - 77 * page);
        for (int row = 0; row < rows; ++row, ++contact) {
            // Rows lie 170 apart from 1250 on, so the 77th, row 76, is at 14170.
            const QStringList line = document.line(page, 1250 + 170 * row);
            ASSERT_EQ(line.size(), 9) << "page " << page << " row " << row;
            EXPECT_EQ(line[0], QStringLiteral("Contact %1").arg(contact, 5, 10, QLatin1Char('0')));
        }
        // Nothing below the page's last row.
        for (const PrintedText& t : document.pages[page])
            EXPECT_LE(t.y, 1250 + 170 * qMax(0, rows - 1));
    }
    EXPECT_EQ(contact, c.contacts + 1);
}

// Counts on either side of a full page: 77 still fit on one, 78 open a second, 154 fill two
// without an empty third, and 155 need it. An empty book still prints one page.
INSTANTIATE_TEST_SUITE_P(PrintLists, PrintPagesTest,
                         ::testing::Values(PageCase{0, 1}, PageCase{1, 1}, PageCase{77, 1},
                                           PageCase{78, 2}, PageCase{154, 2}, PageCase{155, 3}),
                         [](const ::testing::TestParamInfo<PageCase>& info) {
                             // googletest allows only letters, digits and underscores in these
                             // names, and they must differ.
                             return std::to_string(info.param.contacts) + "_contacts_on_" +
                                    std::to_string(info.param.pages) + "_pages";
                         });

TEST_F(PrintTest, RowsPrintNineColumnsInEightPointItalic)
{
    // All fourteen fields are filled, so the second e-mail, country, icq, birthday and notes would
    // show up if they were printed.
    insertContacts({{"Ada Lovelace", "555-0101", "555-0102", "555-0103", "ada@example.org",
                     "ada@work.example", "12 St James's Square", "London", "LN", "SW1", "England",
                     "12345", QDate(1815, 12, 10), "Analytical engine"}});
    openBrowser();
    print();
    ASSERT_EQ(printed.documents.size(), 1u);
    const PrintedDocument& document = printed.documents.front();
    // The items are taken in the order they were drawn, so the comparison by index also requires
    // drawing from left to right.
    QList<PrintedText> row;
    for (const PrintedText& t : document.pages[0])
        if (t.y == 1250)
            row << t;
    ASSERT_EQ(row.size(), 9);
    const QStringList values{
        "Ada Lovelace",         "555-0101", "555-0102", "555-0103", "ada@example.org",
        "12 St James's Square", "London",   "LN",       "SW1"};
    for (int i = 0; i < 9; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(row[i].text, values[i]);
        EXPECT_EQ(row[i].x, headXs[i]);
        EXPECT_EQ(std::tuple(row[i].size, row[i].bold, row[i].italic, row[i].underline),
                  std::tuple(8.0, false, true, false));
    }
}

TEST_F(PrintTest, PrintoutFollowsTheGridsOrderAndFilter)
{
    // Bob fails the filter, and the insertion order of the others differs from both name orders,
    // so unsorted output would not pass.
    insertContacts({{"Abe"}, {"Ann"}, {"Bob"}, {"Amy"}});
    state.session.setSearchName("A");
    openBrowser();
    chooseOrder("Descending");
    print();
    ASSERT_EQ(printed.documents.size(), 1u);
    QStringList names;
    // Looks at one row more than expected, so a fourth contact would turn up in names.
    for (int row = 0; row < 4; ++row) {
        const QStringList line = printed.documents.front().line(0, 1250 + 170 * row);
        if (!line.isEmpty())
            names << line[0];
    }
    EXPECT_EQ(names, QStringList({"Ann", "Amy", "Abe"}));
}

TEST_F(PrintTest, EachCopyIsADocumentOfItsOwn)
{
    insertNumbered(80);
    openBrowser();
    printDialog.copyCount = 3;
    print();
    ASSERT_EQ(printed.documents.size(), 3u);
    for (const PrintedDocument& document : printed.documents) {
        EXPECT_TRUE(document.ended);
        ASSERT_EQ(document.pages.size(), 2);
        EXPECT_EQ(document.pages[0].front().text, accountFullName() + " Contact List");
        EXPECT_EQ(document.pages[1].front().text, accountFullName() + " Contact List");
        // Page two holds contacts 78 to 80, which puts the last one on its third row. value(0)
        // gives an empty string if that row is missing.
        EXPECT_EQ(document.line(1, 1250 + 170 * 2).value(0), "Contact 00080");
    }
}

TEST_F(PrintTest, CancelledDialogPrintsNothing)
{
    insertNumbered(3);
    openBrowser();
    printDialog.cancel = true;
    print();
    EXPECT_EQ(printDialog.titles, QStringList({"Print Contacts"}));
    EXPECT_TRUE(printed.documents.empty());
    EXPECT_TRUE(messages.shown.isEmpty());
}

TEST_F(PrintTest, PrinterRefusingACopyEndsThePrint)
{
    insertNumbered(3);
    openBrowser();
    printDialog.copyCount = 3;
    // The second of three copies is refused: the first remains a finished document, no later one
    // follows, and the user gets no message.
    printed.refuseFrom = 2;
    print();
    ASSERT_EQ(printed.documents.size(), 1u);
    EXPECT_TRUE(printed.documents.front().ended);
    EXPECT_TRUE(messages.shown.isEmpty());
}

TEST_F(PrintTest, TitleWithoutAnOwnerKeepsItsLeadingSpace)
{
    insertNumbered(1);
    openBrowser();
    // Uses the printer class directly, since the owner's name comes in through its constructor;
    // the browser is open just to supply the model. The surface records into a local document, not
    // into printed.
    ContactListPrinter printer(model(*browser), QString(), QDate(2026, 12, 15));
    PrintedDocument document;
    RecordingSurface surface(document);
    printer.PrnHeader(surface);
    expectHeader(document, 0, " Contact List");
}

TEST_F(PrintTest, PdfPrintoutReadsAsAList)
{
    const QString pdftotext = QStandardPaths::findExecutable("pdftotext");
    ASSERT_FALSE(pdftotext.isEmpty()) << "pdftotext (package poppler-utils) is needed";
    insertContacts({{"Ada Lovelace", "555-0101", "555-0102", "555-0103", "ada@ex.org", "",
                     "12 Square", "London", "LN", "SW1"},
                    {"Grace Hopper", "555-0202"}});
    // Built here instead of by openBrowser, which would pass the recorder's maker. The PDFs come
    // from the fake dialog's printer, which gets a new file name for each copy. The fixture still
    // deletes the browser.
    browser = new DBBrowse(state, services, printDialog, &PainterSurface::start);
    printDialog.copyCount = 2;
    print();
    for (int copy = 1; copy <= 2; ++copy) {
        SCOPED_TRACE(copy);
        ASSERT_TRUE(QFile::exists(printDialog.pdf(copy)));
        QProcess reader;
        reader.start(pdftotext, {"-layout", printDialog.pdf(copy), "-"});
        ASSERT_TRUE(reader.waitForFinished(30000));
        const QString text = QString::fromUtf8(reader.readAllStandardOutput());
        EXPECT_TRUE(text.contains(accountFullName() + " Contact List")) << text.toStdString();
        EXPECT_TRUE(text.contains("12/15/2026"));
        // pdftotext separates the columns by a varying number of blanks, hence \s+ between them.
        EXPECT_TRUE(text.contains(QRegularExpression(
            R"(Name\s+Phone#\s+W Phone\s+M Phone\s+Email\s+Street\s+City\s+St\s+Zip)")))
            << text.toStdString();
        EXPECT_TRUE(text.contains(QRegularExpression(
            R"(Ada Lovelace\s+555-0101\s+555-0102\s+555-0103\s+ada@ex.org\s+12 Square\s+London\s+LN\s+SW1)")))
            << text.toStdString();
        EXPECT_TRUE(text.contains(QRegularExpression(R"(Grace Hopper\s+555-0202)")));
        // The header comes before the rows.
        EXPECT_LT(text.indexOf("Contact List"), text.indexOf("Ada Lovelace"));
    }
    EXPECT_FALSE(QFile::exists(printDialog.pdf(3)));
}

// Laid out for Letter; on A4, narrower, the whole layout is scaled down to the printable width.
TEST_F(PrintTest, PdfPrintoutFitsTheWidthOfA4AndOfLetter)
{
    const QString pdftotext = QStandardPaths::findExecutable("pdftotext");
    ASSERT_FALSE(pdftotext.isEmpty()) << "pdftotext (package poppler-utils) is needed";
    insertContacts({{"Ada Lovelace", "555-0101", "555-0102", "555-0103", "ada@ex.org", "",
                     "12 Square", "London", "LN", "SW1A"}});
    browser = new DBBrowse(state, services, printDialog, &PainterSurface::start);
    // The re delimiter is needed because the pattern itself contains )", which would end a plain
    // raw string.
    const QRegularExpression pageSize(R"re(<page width="([\d.]+)" height="([\d.]+)")re");
    const QRegularExpression word(
        R"re(<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re");
    for (const QPageSize::PageSizeId paper : {QPageSize::A4, QPageSize::Letter}) {
        SCOPED_TRACE(QPageSize::name(paper).toStdString());
        ASSERT_TRUE(printDialog.printer.setPageSize(QPageSize(paper)));
        print();
        QProcess reader;
        reader.start(pdftotext, {"-bbox", printDialog.pdf(1), "-"});
        ASSERT_TRUE(reader.waitForFinished(30000));
        const QString boxes = QString::fromUtf8(reader.readAllStandardOutput());
        const QRegularExpressionMatch page = pageSize.match(boxes);
        ASSERT_TRUE(page.hasMatch()) << boxes.toStdString();
        const double width = page.captured(1).toDouble(), height = page.captured(2).toDouble();
        // In points: the printable area, and the layout's scale on it.
        const QRectF printable = printDialog.printer.pageLayout().paintRect(QPageLayout::Point);
        // The layout is 11800 units wide, 590 points at 20 units to the point. A printable width
        // of 560 would give a scale of about 0.949; anything wider than 590 stays at 1, as the
        // layout is not enlarged.
        const double scale = qMin(1.0, printable.width() / (11800 / 20.0));
        int words = 0;
        for (const QRegularExpressionMatch& box : word.globalMatch(boxes)) {
            SCOPED_TRACE(box.captured(5).toStdString());
            ++words;
            EXPECT_GE(box.captured(1).toDouble(), 0);
            EXPECT_LE(box.captured(3).toDouble(), width);
            EXPECT_LE(box.captured(4).toDouble(), height);
            // The last column moves most when the scale is off, so its heading and value are the
            // ones measured. At full scale they start 547.5 points right of the printable area's
            // left edge.
            if (box.captured(5) == "Zip" || box.captured(5) == "SW1A") {
                EXPECT_NEAR(box.captured(1).toDouble(), printable.left() + 10950 / 20.0 * scale,
                            1.0);
            }
        }
        // Without this, a pattern that matched no word would let the loop pass unnoticed.
        EXPECT_GT(words, 20);
    }
}

TEST(PrintOwnerNameTest, FullNameBeforeTheFirstCommaElseTheLogin)
{
    struct Case
    {
        const char* gecos;
        const char* login;
        const char* name;
    };
    // ",,," has commas but nothing before the first, so the login stands in. With both empty, the
    // result is empty as well.
    for (const Case& c : {Case{"Ada Lovelace,Room 12,555-0101,", "ada", "Ada Lovelace"},
                          Case{"Grace Hopper", "grace", "Grace Hopper"},
                          Case{"Zoë Ångström,,,", "zoe", "Zoë Ångström"}, Case{"", "alan", "alan"},
                          Case{",,,", "alan", "alan"}, Case{"", "", ""}}) {
        SCOPED_TRACE(c.gecos);
        EXPECT_EQ(fullNameOf(QString::fromUtf8(c.gecos), c.login), QString::fromUtf8(c.name));
    }
    EXPECT_FALSE(accountFullName().isEmpty());
}

} // namespace
} // namespace quillory::test
