// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/CardStartup.h"
#include "card/MainForm.h"
#include "shared/AppState.h"
#include "store/ContactColumn.h"
#include "support/ContactRows.h"
#include "support/Controls.h"
#include "support/FakeServices.h"
#include "support/QtPrinters.h"
#include "widgets/BirthdayPicker.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

namespace quillory::test {

// A real card window, started as the program starts it, on a real contact book in a folder of its
// own, with message boxes that answer from a queue.
class CardFixture : public ::testing::Test, protected FakeServices
{
protected:
    AppState state;
    std::unique_ptr<MainForm> form;
    std::unique_ptr<CardStartup> startup;

    // The card's controls, found by their names.
    QLineEdit* txtWho() { return &control<QLineEdit>(*form, "txtWho"); }
    QLineEdit* txtPhone() { return &control<QLineEdit>(*form, "txtPhone"); }
    QLineEdit* txtWPhone() { return &control<QLineEdit>(*form, "txtWPhone"); }
    QLineEdit* txtAltEmail() { return &control<QLineEdit>(*form, "txtAltEmail"); }
    QLineEdit* txtCity() { return &control<QLineEdit>(*form, "txtCity"); }
    QLineEdit* txtCountry() { return &control<QLineEdit>(*form, "txtCountry"); }
    QPlainTextEdit* txtNotes() { return &control<QPlainTextEdit>(*form, "txtNotes"); }
    BirthdayPicker* pickBDay() { return &control<BirthdayPicker>(*form, "pickBDay"); }
    QCheckBox* chkBdayRmd() { return &control<QCheckBox>(*form, "chkBdayRmd"); }
    QPushButton* cmdExpand() { return &control<QPushButton>(*form, "cmdExpand"); }
    QPushButton* cmdHideMe() { return &control<QPushButton>(*form, "cmdHideMe"); }
    QMenu* menu() { return &control<QMenu>(*form, "menu"); }
    // One of the fifteen captions, numbered as the card numbers them from 0.
    QLabel* label(int index)
    {
        return &control<QLabel>(*form, QStringLiteral("Label%1").arg(index));
    }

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
        startup = std::make_unique<CardStartup>(state, services, host);
        ASSERT_TRUE(startup->start(*form));
        ASSERT_TRUE(QTest::qWaitFor([&] { return form->startFinished(); }));
        QApplication::setActiveWindow(form.get());
        txtWho()->setFocus();
    }

    // Typing comes after whatever the event loop had queued.
    void type(const QString& text)
    {
        QCoreApplication::processEvents();
        QTest::keyClicks(txtWho(), text);
    }
    void press(Qt::Key key) { QTest::keyClick(txtWho(), key); }

    // Moves the focus out of the name box and lets the queued leave handling run.
    void leaveNameBox()
    {
        cmdHideMe()->setFocus(Qt::TabFocusReason);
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
