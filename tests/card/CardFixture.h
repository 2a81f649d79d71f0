#pragma once

#include "card/MainForm.h"
#include "shared/AppState.h"
#include "store/ContactColumn.h"
#include "support/ContactRows.h"
#include "support/FakeServices.h"
#include "support/QtPrinters.h"

#include <QApplication>
#include <QCheckBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

namespace quillory::test {

// A real card window on a real contact book in a folder of its own, with message boxes that
// answer from a queue.
class CardFixture : public ::testing::Test, protected FakeServices
{
protected:
    AppState state;
    std::unique_ptr<MainForm> form;

    // Adds contacts straight to the book before the window starts.
    void addContacts(const QList<QVariantList>& rows)
    {
        auto db = Database::open(program.database());
        for (const QVariantList& row : rows)
            addContact(*db, row.front().toString(), row.mid(1));
    }

    void start()
    {
        form = std::make_unique<MainForm>(state, services, host);
        ASSERT_TRUE(form->load());
        QApplication::setActiveWindow(form.get());
        form->txtWho->setFocus();
    }

    // Typing comes after whatever the event loop had queued.
    void type(const QString& text)
    {
        QCoreApplication::processEvents();
        QTest::keyClicks(form->txtWho, text);
    }
    void press(Qt::Key key) { QTest::keyClick(form->txtWho, key); }

    // Moves the focus out of the name box and lets the queued leave handling run.
    void leaveNameBox()
    {
        form->cmdHideMe->setFocus(Qt::TabFocusReason);
        QCoreApplication::processEvents();
    }

    // A column of the contact with this name, read from the file through a new connection.
    QVariant stored(const QString& name, int column)
    {
        auto rs =
            Database::open(program.database())->openRecordset(ContactQueries::exactLookup(name));
        return rs->eof() ? QVariant(QStringLiteral("<missing>")) : rs->field(column).value();
    }
    int contactCount()
    {
        auto rs =
            Database::open(program.database())->openRecordset(ContactQueries::prefixLookup(""));
        if (rs->eof())
            return 0;
        rs->moveLast();
        return rs->recordCount();
    }
};

} // namespace quillory::test
