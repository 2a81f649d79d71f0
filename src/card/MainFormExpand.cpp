// SPDX-License-Identifier: GPL-3.0-or-later
#include "card/MainForm.h"
#include "card/MainFormLayout.h"
#include "widgets/BirthdayPicker.h"
#include "widgets/SetUpBalloonTip.h"
#include "widgets/Tooltip.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

namespace quillory {

namespace {

using namespace MainFormLayout;

} // namespace

// Grows the card to show every field, or shrinks it back to the name and phone strip and sends
// it home. Shrinking first offers to save changes not yet saved.
void MainForm::cmdExpandClick()
{
    const QRect screen = services_.screen.geometry();
    const int screenWidth = twips_.fromPixels(screen.width());
    const int screenHeight = twips_.fromPixels(screen.height());

    if (!mExpanded) {
        showRestOfCard();
        setExpandTip(QStringLiteral("Shrink / F11"));
        int left = twips_.fromPixels(x());
        int top = twips_.fromPixels(y());
        if (left + expandedWidth > screenWidth)
            left = screenWidth - expandedWidth;
        // The test uses the card's height, the move leaves room above the taskbar.
        if (top + expandedHeight > screenHeight)
            top = screenHeight - 3180;
        const QPoint fitted = fittedTwips(left, top, expandedWidth, expandedHeight);
        setWindowTwips(fitted.x(), fitted.y());
        setCardSize(expandedWidth, expandedHeight);
        cmdExpand->move(twips_.toPixels(expandExpandedLeft + frame),
                        twips_.toPixels(expandExpandedTop + frame));
        cmdExpand->setText(QStringLiteral("<<"));
        cmdExpand->setAccessibleName(QStringLiteral("Shrink"));
        applyTabOrder(true);
        mExpanded = true;
        if (!txtWho->text().isEmpty())
            cmdHideMe->setFocus();
        else
            txtWho->setFocus();
        return;
    }

    if (!txtWho->text().isEmpty() && session_.card().gEditPending()) {
        if (services_.messages.show(
                QStringLiteral("You have not saved your changes, do you wish to save them now?"),
                MessageBoxes::question, QStringLiteral("Question")) == MessageBoxes::Answer::Yes)
            imgSaveClick();
        session_.card().endEdit();
        DisableBirthdayFields();
    }
    setExpandTip(QStringLiteral("Expand / F11"));
    cmdHideMe->setFocus();
    setCardSize(shrunkWidth, shrunkHeight);
    cmdExpand->move(twips_.toPixels(expandShrunkLeft + frame),
                    twips_.toPixels(expandShrunkTop + frame));
    cmdExpand->setText(QStringLiteral(">>"));
    cmdExpand->setAccessibleName(QStringLiteral("Expand"));
    applyTabOrder(false);
    setWindowTwips(home_.x(), home_.y());
    mExpanded = false;
    txtWho->setFocus();
    txtWho->selectAll();
}

// The expand button comes third in the tab order on the strip and last on the whole card.
void MainForm::applyTabOrder(bool expandedCard)
{
    QList<QWidget*> chain;
    chain << txtWho << txtPhone << txtWPhone << txtMPhone << txtEmail << txtAltEmail << txtICQ
          << txtStreet << txtCity << txtState << txtZip << txtCountry << pickBDay << chkBdayRmd
          << txtNotes << cmdHideMe;
    chain.insert(expandedCard ? chain.size() : 2, cmdExpand);
    for (qsizetype i = 1; i < chain.size(); ++i)
        setTabOrder(chain[i - 1], chain[i]);
}

// The expand button's tip names what the button does next.
void MainForm::setExpandTip(const QString& text)
{
    constexpr size_t expandTip = 12;
    if (tips_.size() <= expandTip)
        return;
    Tooltip& tip = *tips_[expandTip];
    setUpBalloonTip(tip, tip.parentControl(), text);
}

} // namespace quillory
