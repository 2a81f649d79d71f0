// SPDX-License-Identifier: GPL-3.0-or-later
#include "OutputFixture.h"
#include "output/BrowseLayout.h"
#include "store/Database.h"
#include "store/IniFile.h"
#include "widgets/PictureButton.h"

#include <QCollator>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QScrollBar>
#include <QTimer>

namespace quillory::test {
namespace {

// Checks the contact browser window: its layout, colours, sort order, name filter, paging and life
// cycle. A test first stores contacts, settings or a screen size, then calls openBrowser, after
// which the model can be read at once. Tests that need a visible window, for scrolling, mouse
// input or modality, also call open. Sort changes go through chooseOrder, which makes the window
// read the book again, so a changed name filter or a lost database shows up there. Results are
// compared through the model, the column texts and the geometry of controls found by name.
class BrowseTest : public OutputFixture
{
protected:
    // The grid's rows by name as the locale collates them, ignoring case, ties by id; the
    // other way round when descending. The rows were added in id order with their index as
    // the phone number.
    void expectTheCollatedOrderBothWays(const QStringList& names)
    {
        // The locale is fixed, so the expected order does not depend on the machine that runs the
        // test.
        QCollator collator(QLocale(QLocale::English, QLocale::UnitedStates));
        collator.setCaseSensitivity(Qt::CaseInsensitive);
        QList<int> ids(names.size());
        std::iota(ids.begin(), ids.end(), 0);
        // The sort must be stable: ids start in ascending order, so names that compare equal keep
        // it. For "bob", "Al", "Bob" the ids become 1, 0, 2.
        std::stable_sort(ids.begin(), ids.end(),
                         [&](int a, int b) { return collator.compare(names[a], names[b]) < 0; });
        QStringList phones;
        for (const int id : ids)
            phones << QString::number(id);
        chooseOrder("Ascending");
        EXPECT_EQ(column(2), phones);
        chooseOrder("Descending");
        // Descending is the exact mirror of ascending, ties included, so equal names then run from
        // the highest id to the lowest.
        std::reverse(phones.begin(), phones.end());
        EXPECT_EQ(column(2), phones);
    }
};

TEST_F(BrowseTest, EmptyBookShowsTheHeaderAlone)
{
    DBBrowse& window = openBrowser();
    // Asserted rather than expected, because the loop below asks for the header of exactly these
    // columns.
    ASSERT_EQ(model(window).columnCount(), 15);
    EXPECT_EQ(model(window).rowCount(), 0);
    QStringList headers;
    for (int c = 0; c < 15; ++c)
        headers << model(window).headerData(c, Qt::Horizontal).toString();
    EXPECT_EQ(headers, QStringList({"#", "Name", "Phone#", "Work Phone#", "Mobile Phone#", "Email",
                                    "Alt Email", "Street", "City", "State", "Zip", "Country", "ICQ",
                                    "B-Day", "Notes"}));
    EXPECT_TRUE(messages.shown.isEmpty());
}

TEST_F(BrowseTest, GridHasItsWidthsAlignmentsAndRowHeight)
{
    insertNumbered(3);
    DBBrowse& window = openBrowser();
    for (int c = 0; c < 15; ++c) {
        // Names the column in a failure, since the same checks run fifteen times.
        SCOPED_TRACE(c);
        // 15 twips a pixel on the test screen.
        EXPECT_EQ(control<QTableView>(window, "GrdBrowse").columnWidth(c),
                  qRound(BrowseLayout::columns[c].width / 15.0));
        const QVariant alignment =
            model(window).headerData(c, Qt::Horizontal, Qt::TextAlignmentRole);
        // The header is centred in every column but the first, so the expected value is the
        // comparison c > 0 itself. The cells carry no alignment of their own, which the next check
        // pins down with an empty variant.
        EXPECT_EQ(alignment.isValid() && alignment.toInt() == int(Qt::AlignCenter), c > 0);
        EXPECT_EQ(model(window).index(0, c).data(Qt::TextAlignmentRole), QVariant());
    }
    // Row heights are twips too: 220 / 15 is 14.67, rounded to 15 pixels. The first and last rows
    // are both measured, so a height set on one row alone would fail.
    EXPECT_EQ(control<QTableView>(window, "GrdBrowse").rowHeight(0), qRound(220 / 15.0));
    EXPECT_EQ(control<QTableView>(window, "GrdBrowse").rowHeight(2), qRound(220 / 15.0));
    EXPECT_FALSE(model(window).flags(model(window).index(0, 1)) & Qt::ItemIsEditable);
}

// Four and five digits: the "#" column, 400 twips for the first thousand, widens so that the
// largest ordinal shows whole.
TEST_F(BrowseTest, TheOrdinalColumnHoldsTheLargestOrdinal)
{
    // Ten thousand rows are the fewest that give a five-digit ordinal. The designed 400 twips come
    // to only 27 pixels.
    insertNumbered(10000);
    DBBrowse& window = openBrowser();
    const auto& grid = control<QTableView>(window, "GrdBrowse");
    ASSERT_EQ(model(window).rowCount(), 10000);
    EXPECT_EQ(model(window).index(9999, 0).data().toString(), "10000");
    const int digits = grid.fontMetrics().horizontalAdvance(QStringLiteral("10000"));
    // The text width comes from the grid's own font, so the check holds whatever font the platform
    // supplies; the 4 pixels leave some room around the digits.
    EXPECT_GT(grid.columnWidth(0), digits + 4);
}

TEST_F(BrowseTest, WindowIsLaidOutAndCentred)
{
    DBBrowse& window = openBrowser();
    // Twips turned into pixels: 11235 / 15 is 749 wide and 2940 / 15 is 196 high.
    EXPECT_EQ(window.size(), QSize((11175 + 60) / 15, (2880 + 60) / 15));
    EXPECT_EQ(window.geometry().center(), screen.geometry().center());
    EXPECT_TRUE(window.windowFlags() & Qt::FramelessWindowHint);
    // Qt keeps the window type and the hints in one flags value. Masking leaves only the type, so
    // the frameless hint checked above does not disturb the comparison.
    EXPECT_EQ(window.windowFlags() & Qt::WindowType_Mask, Qt::Tool);
    EXPECT_EQ(control<QLabel>(window, "Label1").text(), "Sort by Name:");
    EXPECT_EQ(control<QLabel>(window, "Label1").geometry(), QRect(13, 172, 71, 14));
    EXPECT_EQ(control<QTableView>(window, "GrdBrowse").geometry(), QRect(4, 4, 741, 163));
    ASSERT_EQ(control<QComboBox>(window, "comboSort").count(), 2);
    EXPECT_EQ(control<QComboBox>(window, "comboSort").itemText(0), "Ascending");
    EXPECT_EQ(control<QComboBox>(window, "comboSort").itemText(1), "Descending");
    EXPECT_EQ(control<QComboBox>(window, "comboSort").currentText(), "Ascending");
    EXPECT_EQ(control<QComboBox>(window, "comboSort").toolTip(), "Sort");
    EXPECT_EQ(control<QComboBox>(window, "comboSort").palette().color(QPalette::Base),
              QColor(192, 255, 255));
    EXPECT_EQ(control<PictureButton>(window, "PicPrint").geometry(), QRect(177, 171, 20, 17));
    EXPECT_EQ(control<PictureButton>(window, "picClose").geometry(), QRect(701, 170, 41, 17));
}

// On a screen narrower than the browser (a large scale factor) the window is narrowed to the
// usable area: the grid loses the difference and scrolls sideways, and the close picture keeps
// its place at the right edge, pressed and let go.
TEST_F(BrowseTest, ABrowserWiderThanTheScreenIsNarrowedWithItsClosePictureInReach)
{
    // The screen has to be replaced before the browser is opened, because the expected geometry is
    // worked out from it.
    screen = FakeScreen({640, 480});
    DBBrowse& window = openBrowser();
    // The window is designed 749 pixels wide, so 109 are lost here. The grid shrinks from 741 to
    // 632 and the close picture moves from 701 to 592, ending at 633, inside the 640.
    const int narrower = (11175 + 60) / 15 - 640;
    // Centring still applies vertically: (480 - 196) / 2 gives the top of 142, while the left edge
    // sits at 0.
    EXPECT_EQ(window.geometry(), QRect(0, 142, 640, (2880 + 60) / 15));
    EXPECT_EQ(control<QTableView>(window, "GrdBrowse").geometry(),
              QRect(4, 4, 741 - narrower, 163));
    auto& close = control<PictureButton>(window, "picClose");
    EXPECT_EQ(close.geometry(), QRect(701 - narrower, 170, 41, 17));
    // The pressed position is stored apart from the resting one, so it has to move by the same 109
    // pixels, or the picture would jump away when pressed.
    EXPECT_EQ(close.pressedPosition(), QPoint(694 - narrower, 171));
    EXPECT_EQ(control<PictureButton>(window, "PicPrint").geometry(), QRect(177, 171, 20, 17));
    EXPECT_TRUE(window.rect().contains(close.geometry()));
}

// One pair of stored colour settings with the colours they should give. An invalid label colour
// means the text setting is not accepted and the label keeps its default.
struct ColourCase
{
    const char* forms;
    const char* text;
    QColor background;
    QColor label;
};

// Adds a parameter to the browser fixture, so the parameterised test keeps all its helpers and
// reads its case through GetParam.
class BrowseColourTest : public BrowseTest, public ::testing::WithParamInterface<ColourCase>
{
};

TEST_P(BrowseColourTest, ColoursComeFromTheSettings)
{
    const ColourCase& c = GetParam();
    // Both settings are written before the browser opens, since the colours are checked straight
    // after opening.
    WriteIni("Colors", "Forms", c.forms, program.settings());
    WriteIni("Colors", "Text", c.text, program.settings());
    // Taken from a fresh label rather than written as a constant, because the default text colour
    // depends on the style and platform.
    const QColor designedLabel = QLabel().palette().color(QPalette::WindowText);
    DBBrowse& window = openBrowser();
    EXPECT_EQ(window.palette().color(QPalette::Window), c.background);
    EXPECT_EQ(control<PictureButton>(window, "PicPrint").palette().color(QPalette::Window),
              c.background);
    EXPECT_EQ(control<QLabel>(window, "Label1").palette().color(QPalette::WindowText),
              c.label.isValid() ? c.label : designedLabel);
    // Ties the label to the parsed setting: a text that is no colour number reads as no value at
    // all, not as black.
    EXPECT_EQ(settings.get(Settings::Colors::Text).has_value(), c.label.isValid());
}

// The numbers hold red in the lowest byte and blue in the highest: 255 is red, 65280 green,
// 16711680 blue, and 65535, red plus green, is yellow. Text such as "blue" is not a number, so the
// default background applies.
INSTANTIATE_TEST_SUITE_P(
    BrowseSettings, BrowseColourTest,
    ::testing::Values(ColourCase{"65280", "255", QColor(0, 255, 0), QColor(255, 0, 0)},
                      ColourCase{"16711680", "65535", QColor(0, 0, 255), QColor(255, 255, 0)},
                      ColourCase{"", "", QColor(128, 128, 255), QColor()},
                      ColourCase{"blue", "red", QColor(128, 128, 255), QColor()}),
    [](const ::testing::TestParamInfo<ColourCase>& info) {
        // Googletest builds the test name from this result, and an empty setting would leave a gap
        // in it, so a word stands in. The first case becomes Forms_65280_Text_255.
        auto named = [](const char* setting) {
            return *setting ? std::string(setting) : std::string("none");
        };
        return "Forms_" + named(info.param.forms) + "_Text_" + named(info.param.text);
    });

TEST_F(BrowseTest, CellsShowEveryColumnWithTheBirthdayAsShortDate)
{
    // The values follow the grid's columns from Name onwards; the ordinal is not stored. Each
    // value is distinct, so two swapped columns would show, and day 10 of month 12 reveals a
    // reversed date.
    insertContacts({{"Ada Lovelace", "555-0101", "555-0102", "555-0103", "ada@example.org",
                     "ada@work.example", "12 St James's Square", "London", "LN", "SW1", "England",
                     "12345", QDate(1815, 12, 10), "Analytical engine"}});
    DBBrowse& window = openBrowser();
    ASSERT_EQ(model(window).rowCount(), 1);
    QStringList row;
    for (int c = 0; c < 15; ++c)
        row << model(window).index(0, c).data().toString();
    EXPECT_EQ(row,
              QStringList({"1", "Ada Lovelace", "555-0101", "555-0102", "555-0103",
                           "ada@example.org", "ada@work.example", "12 St James's Square", "London",
                           "LN", "SW1", "England", "12345", "12/10/1815", "Analytical engine"}));
}

TEST_F(BrowseTest, MissingPhoneStaysEmptyThroughSortChanges)
{
    // Bea's phone is a null in the database and sorts into the middle, so a phone slipping over
    // from a neighbouring row would be noticed in either order.
    insertContacts({{"Bea", QVariant()}, {"Al", "555-0001"}, {"Cy", "555-0003"}});
    openBrowser();
    const QStringList orders{"Ascending", "Descending", "Ascending"};
    const QList<QStringList> names{{"Al", "Bea", "Cy"}, {"Cy", "Bea", "Al"}, {"Al", "Bea", "Cy"}};
    const QList<QStringList> phones{
        {"555-0001", "", "555-0003"}, {"555-0003", "", "555-0001"}, {"555-0001", "", "555-0003"}};
    // The last step returns to the first order, to show that nothing is left over from the
    // descending list.
    for (int step = 0; step < orders.size(); ++step) {
        SCOPED_TRACE(orders[step].toStdString());
        chooseOrder(orders[step]);
        EXPECT_EQ(column(1), names[step]);
        EXPECT_EQ(column(2), phones[step]);
    }
}

TEST_F(BrowseTest, OrdinalsCountFromTheTopInEitherOrder)
{
    // Added out of name order, so ids and places differ.
    insertContacts({{"Mia"}, {"Zed"}, {"Abe"}, {"Kim"}});
    DBBrowse& window = openBrowser();
    // The ordinal is the place in the list, not the id: Abe was added third but is numbered 1, and
    // after the reversal Zed takes that number.
    EXPECT_EQ(column(0), QStringList({"1", "2", "3", "4"}));
    EXPECT_EQ(column(1), QStringList({"Abe", "Kim", "Mia", "Zed"}));
    chooseOrder("Descending");
    EXPECT_EQ(column(0), QStringList({"1", "2", "3", "4"}));
    EXPECT_EQ(column(1), QStringList({"Zed", "Mia", "Kim", "Abe"}));
    EXPECT_EQ(control<QComboBox>(window, "comboSort").currentText(), "Descending");
}

TEST_F(BrowseTest, NamesSortByTheLocaleIgnoringCaseEitherWay)
{
    // Names equal but for case, repeated, and beyond ASCII: ties go by id, É among the E's.
    insertContacts({{"bob", "1"},
                    {"Bob", "2"},
                    {"alice", "3"},
                    {"Álvaro", "4"},
                    {"Zed", "5"},
                    {"bob", "6"},
                    {"zed", "7"},
                    {"Al", "8"},
                    {"al", "9"},
                    {"Ölaf", "10"},
                    {"Émile", "11"},
                    {"eve", "12"},
                    {"Ed", "13"}});
    openBrowser();
    // Each phone number equals the order of adding. So 1, 2, 6 are the three spellings of bob in
    // id order, and 13, 11, 12 are Ed, Émile, eve.
    const QStringList ascending{"8",  "9",  "3",  "4",  "1", "2", "6",
                                "13", "11", "12", "10", "5", "7"};
    EXPECT_EQ(column(2), ascending);
    chooseOrder("Descending");
    // The whole list is mirrored, ties too: the equal names Zed and zed come out as 7, 5.
    EXPECT_EQ(column(2), QStringList(ascending.rbegin(), ascending.rend()));
}

TEST_F(BrowseTest, LongAndRepeatedNamesSortByTheLocaleInALargeBook)
{
    // Names alike in their first sixteen bytes or more, or but for case, accents or length,
    // each many times over: thousands of rows, ties going by id.
    const QStringList names{"Christopher Johnson",
                            "christopher johnsen",
                            "CHRISTOPHER JOHNSON",
                            "Christopher Johnson Jr",
                            "Sixteen letters!",
                            "sixteen letters!",
                            "Sixteen letters",
                            "Sixteen letters!!",
                            "Zoë Ångström-Ölander",
                            "Zoe Angstrom",
                            "",
                            "a"};
    QList<QVariantList> rows;
    QStringList all;
    for (int i = 0; i < 5000; ++i) {
        all << names[i % names.size()];
        // The phone must be the zero-based row index, because the helper rebuilds the expected
        // column from those indexes.
        rows.append({all.back(), QString::number(i)});
    }
    insertContacts(rows);
    openBrowser();
    expectTheCollatedOrderBothWays(all);
}

TEST_F(BrowseTest, TheOrdinalColumnStaysInViewWhenTheGridScrollsSideways)
{
    insertNumbered(100);
    DBBrowse& window = openBrowser();
    // Scroll ranges and child positions are meaningful only once the window is shown and laid out.
    window.open(false);
    QTableView* grid = &control<QTableView>(window, "GrdBrowse");
    // Without a sideways range the scrolling below would do nothing, and the test would pass
    // without proving anything.
    ASSERT_GT(grid->horizontalScrollBar()->maximum(), 0);
    grid->horizontalScrollBar()->setValue(grid->horizontalScrollBar()->maximum());
    grid->verticalScrollBar()->setValue(40);
    QApplication::processEvents();
    // What shows at the grid's left edge, in the header and in the top row shown, as the view
    // drawn there sees it.
    auto viewAt = [&](QPoint at) -> std::pair<QAbstractItemView*, QPoint> {
        // The widget found at a point is the viewport of a view, so its parent is the view itself.
        // The point is mapped into that viewport because index lookups expect its coordinates. A
        // point over no child gives a null view, which the assertions catch.
        QWidget* shown = grid->childAt(at);
        auto* view = shown ? qobject_cast<QAbstractItemView*>(shown->parentWidget()) : nullptr;
        return {view, view ? shown->mapFrom(grid, at) : QPoint()};
    };
    const int left = grid->frameWidth() + 5;
    const auto [header, inHeader] = viewAt({left, grid->frameWidth() + 3});
    ASSERT_TRUE(qobject_cast<QHeaderView*>(header));
    EXPECT_EQ(qobject_cast<QHeaderView*>(header)->logicalIndexAt(inHeader), 0);
    // Just below the header and a few pixels in from the left, which lies inside the first column
    // and the topmost row shown.
    const QPoint firstRow(left, grid->frameWidth() + grid->horizontalHeader()->height() + 3);
    const auto [cells, inCells] = viewAt(firstRow);
    ASSERT_TRUE(cells);
    const QModelIndex index = cells->indexAt(inCells);
    EXPECT_EQ(index.column(), 0);
    // The view at the left edge must show the same row as the grid at that height, so the ordinals
    // have to follow vertical scrolling.
    EXPECT_EQ(index.row(), grid->rowAt(grid->viewport()->mapFrom(grid, firstRow).y()));
    EXPECT_EQ(index.data().toString(), QString::number(index.row() + 1));
    // Confirms that the vertical scroll took effect; at row 0 the match above would hold even if
    // the ordinals stood still.
    EXPECT_GT(index.row(), 0);
}

TEST_F(BrowseTest, ApostrophePrefixFiltersAModelessBrowserAtTheNextSortChange)
{
    insertContacts({{"O'Brien"}, {"Oakley"}, {"O'Connor"}, {"Smith"}});
    DBBrowse& window = openBrowser();
    window.open(false);
    ASSERT_TRUE(window.isVisible());
    EXPECT_EQ(model(window).rowCount(), 4);
    // Typed into the card's name box while the browser stays open.
    state.session.setSearchName("O'");
    // Changing the search name alone does not touch the open list. The filter is applied when the
    // next sort change reads the book again.
    EXPECT_EQ(model(window).rowCount(), 4);
    chooseOrder("Descending");
    EXPECT_EQ(column(1), QStringList({"O'Connor", "O'Brien"}));
    EXPECT_TRUE(messages.shown.isEmpty());
}

TEST_F(BrowseTest, OnlyTheTwoOrdersResort)
{
    insertContacts({{"Abe"}, {"Zed"}});
    DBBrowse& window = openBrowser();
    // Starting from descending makes an unwanted re-sort visible, as falling back to ascending
    // would put Abe first.
    chooseOrder("Descending");
    for (const char* text : {"ascending", "ASCENDING", "Ascending ", "Sideways", ""}) {
        SCOPED_TRACE(text);
        // The text is put in without picking an item and the handler is called directly, so the
        // handler has to reject anything but an exact match, including other case and a trailing
        // space.
        control<QComboBox>(window, "comboSort").setEditText(text);
        window.comboSortClick();
        EXPECT_EQ(column(1), QStringList({"Zed", "Abe"}));
        ASSERT_TRUE(window.gBrowseSql);
        EXPECT_EQ(window.gBrowseSql->order, Qt::DescendingOrder);
    }
}

TEST_F(BrowseTest, UnreadableBookLeavesTheHeaderAlone)
{
    insertContacts({{"Abe"}, {"Zed"}});
    DBBrowse& window = openBrowser();
    ASSERT_EQ(model(window).rowCount(), 2);
    // The file disappears while the browser is open, so the two rows already listed must give way
    // when the sort change reads again.
    ASSERT_TRUE(QFile::remove(program.database()));
    chooseOrder("Descending");
    EXPECT_EQ(model(window).rowCount(), 0);
    EXPECT_EQ(model(window).columnCount(), 15);
    // The columns keep their widths after a failed read: 4900 / 15 is 326.67, rounded to 327.
    EXPECT_EQ(control<QTableView>(window, "GrdBrowse").columnWidth(14), qRound(4900 / 15.0));
    EXPECT_TRUE(messages.shown.isEmpty());
}

TEST_F(BrowseTest, MalformedNamePatternListsNobody)
{
    insertContacts({{"Abe"}});
    state.session.setSearchName("[");
    DBBrowse& window = openBrowser();
    // With a pattern that cannot be used there is no query at all, rather than one without a
    // filter, which would have listed Abe.
    EXPECT_FALSE(window.gBrowseSql);
    EXPECT_EQ(model(window).rowCount(), 0);
    // The same window recovers: a usable name followed by a sort change builds a query again, even
    // though the order chosen is the one already shown.
    state.session.setSearchName("A");
    chooseOrder("Ascending");
    EXPECT_EQ(column(1), QStringList({"Abe"}));
}

TEST_F(BrowseTest, ShowsMoreThan32767Contacts)
{
    // Well past the largest signed 16-bit number, so a row count or index kept in that width would
    // fail.
    insertNumbered(40000);
    DBBrowse& window = openBrowser();
    ASSERT_EQ(model(window).rowCount(), 40000);
    EXPECT_EQ(model(window).index(39999, 0).data().toString(), "40000");
    EXPECT_EQ(model(window).index(39999, 1).data().toString(), "Contact 40000");
}

// The cells are read a page of rows at a time, as the grid shows them, and only recent pages
// are kept: every row shows its own contact however the grid jumps about, also once its page
// had to be read again, and a contact deleted since the list was read leaves its row empty.
TEST_F(BrowseTest, EveryRowShowsItsOwnContactWhereverTheGridJumps)
{
    insertNumbered(17000);
    // The list is read before the deletion below, so it still has a row for the deleted contact.
    DBBrowse& window = openBrowser();
    auto database = Database::open(program.database());
    database->execute("DELETE FROM pdata WHERE name = 'Contact 00301'");
    // Rows 0 and 16999 come up twice with distant rows between them, and 299 to 301 surround the
    // deleted contact, to show that its neighbours do not shift.
    for (const int row : {0, 255, 256, 16999, 8000, 0, 299, 300, 301, 16999}) {
        SCOPED_TRACE(row);
        // The ordinal is the row plus one and needs no contact, so it shows even in the row whose
        // contact is gone.
        EXPECT_EQ(model(window).text(row, 0), QString::number(row + 1));
        // Names are padded to five digits, so row 255 expects "Contact 00256". The phone is padded
        // to at least four, which makes row 16999 "555-17000".
        const QString name = QStringLiteral("Contact %1").arg(row + 1, 5, 10, QLatin1Char('0'));
        EXPECT_EQ(model(window).text(row, 1), row == 300 ? QString() : name);
        EXPECT_EQ(model(window).text(row, 2),
                  row == 300 ? QString()
                             : QStringLiteral("555-%1").arg(row + 1, 4, 10, QLatin1Char('0')));
    }
}

// The card, the command line and other programs change the book between openings; each
// opening lists what the book holds then, in the collated order.
TEST_F(BrowseTest, EachOpeningListsTheBookAsItIsNow)
{
    insertContacts({{"Émile", "1"}, {"emma", "2"}, {"Eve", "3"}, {"Zoë", "4"}});
    openBrowser();
    EXPECT_EQ(column(1), QStringList({"Émile", "emma", "Eve", "Zoë"}));
    // The first window has to go before the book changes, so that the next opening starts from a
    // new one.
    delete browser;
    auto database = Database::open(program.database());
    database->execute("UPDATE pdata SET name = 'Abel' WHERE name = 'Zoë'");
    database->execute("DELETE FROM pdata WHERE name = 'emma'");
    database->execute("INSERT INTO pdata (name, phone) VALUES ('eve', '5'), ('Ève', '6')");
    openBrowser();
    // Eve and eve differ only in case and go by id, 3 before 5. Ève differs by an accent, which
    // does count, so it follows both despite being added last.
    EXPECT_EQ(column(1), QStringList({"Abel", "Émile", "Eve", "eve", "Ève"}));
    EXPECT_EQ(column(2), QStringList({"4", "1", "3", "5", "6"}));
    EXPECT_EQ(column(0), QStringList({"1", "2", "3", "4", "5"}));
    chooseOrder("Descending");
    EXPECT_EQ(column(1), QStringList({"Ève", "eve", "Eve", "Émile", "Abel"}));
    EXPECT_EQ(column(0), QStringList({"1", "2", "3", "4", "5"}));
}

TEST_F(BrowseTest, PicturesShiftWhilePressed)
{
    DBBrowse& window = openBrowser();
    window.open(false);
    struct Case
    {
        PictureButton* box;
        QPoint rest, pressed;
    };
    // The two pictures shift by different amounts: the print picture one pixel left and one down,
    // the close picture seven left and one down.
    for (const Case& c :
         {Case{&control<PictureButton>(window, "PicPrint"), {177, 171}, {176, 172}},
          Case{&control<PictureButton>(window, "picClose"), {701, 170}, {694, 171}}}) {
        SCOPED_TRACE(c.box->objectName().toStdString());
        // The right button shifts a picture without setting off its action, so the browser still
        // exists after the close picture has been pressed and let go.
        QTest::mousePress(c.box->image(), Qt::RightButton);
        EXPECT_EQ(c.box->pos(), c.pressed);
        QTest::mouseRelease(c.box->image(), Qt::RightButton);
        EXPECT_EQ(c.box->pos(), c.rest);
    }
    EXPECT_TRUE(browser);
}

TEST_F(BrowseTest, CloseUnloadsTheWindow)
{
    openBrowser().open(false);
    QTest::mouseClick(control<PictureButton>(*browser, "picClose").image(), Qt::LeftButton);
    // Qt puts off this kind of deletion until its event is handled, and no event loop runs here,
    // so the event is delivered by hand before the pointer is checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(browser);
}

TEST_F(BrowseTest, ModalOpeningWaitsUntilTheBrowserIsClosed)
{
    insertNumbered(2);
    DBBrowse& window = openBrowser();
    bool modalWhileOpen = false;
    // Queued before the opening because open(true) does not return until the browser is closed;
    // the timer fires inside that wait, notes the state and closes the window.
    QTimer::singleShot(0, &window, [&] {
        modalWhileOpen = window.isVisible() && window.isModal();
        window.imgCloseClick();
    });
    window.open(true);
    EXPECT_TRUE(modalWhileOpen);
    // The window is already destroyed when open returns, so the reference must not be used from
    // here on; only the flag and the fixture's pointer are read.
    EXPECT_FALSE(browser);
}

TEST_F(BrowseTest, OpeningAShownBrowserKeepsIt)
{
    insertNumbered(2);
    DBBrowse& window = openBrowser();
    window.open(false);
    // Leaves a state that differs from a fresh opening, so a reloaded or replaced browser would
    // show in the row order at the end.
    chooseOrder("Descending");
    // The browse button while the menu's browser is up: the same window, unchanged, and not
    // turned modal.
    window.open(true);
    EXPECT_TRUE(window.isVisible());
    EXPECT_FALSE(window.isModal());
    EXPECT_EQ(column(1), QStringList({"Contact 00002", "Contact 00001"}));
}

} // namespace
} // namespace quillory::test
