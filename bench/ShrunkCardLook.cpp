// SPDX-License-Identifier: GPL-3.0-or-later
// What the shrunk card shows at its first paint and nothing more: the frameless tool window in
// the card's font and style, with its two captions, the name and phone boxes and the expand
// button, placed as on the card. No book, no lock, no tray, no pictures, no program libraries.
// startup.sh times it beside the card and the bare window: it is the least the card's own look
// costs over a bare window.

#include "FirstPaintExit.h"
#include "card/MainFormLayout.h"
#include "platform/WindowFont.h"
#include "system/Twips.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>

using namespace quillory;
using namespace quillory::MainFormLayout;

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const FirstPaintExit exitWhenPainted;
    const Twips twips(1440.0 / QGuiApplication::primaryScreen()->logicalDotsPerInchX());
    QWidget card(nullptr, Qt::Tool | Qt::FramelessWindowHint);
    card.setFont(windowFont());
    card.setStyleSheet(QStringLiteral("QLineEdit, QPlainTextEdit { background: white; color: black;"
                                      " border: 1px solid #808080; padding: 0px 1px; }"));
    for (const Caption& c : {labels[0], labels[1]}) {
        auto* label = new QLabel(QString::fromLatin1(c.text), &card);
        label->setGeometry(twips.rect(c.left + frame, c.top + frame, c.width, c.height));
    }
    for (const Place& p : {boxes[0], boxes[1]}) {
        auto* box = new QLineEdit(&card);
        box->setGeometry(twips.rect(p.left + frame, p.top + frame, p.width, p.height));
    }
    auto* expand = new QPushButton(QStringLiteral(">>"), &card);
    expand->setGeometry(twips.rect(expandShrunkLeft + frame, expandShrunkTop + frame,
                                   boxes[2].width, boxes[2].height));
    QFont small(QStringLiteral("MS Serif"));
    small.setStyleHint(QFont::Serif);
    small.setPointSizeF(6.75);
    expand->setFont(small);
    card.resize(twips.toPixels(shrunkWidth), twips.toPixels(shrunkHeight));
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    card.move(screen.right() - card.width() - 12, screen.bottom() - card.height() - 30);
    card.show();
    return app.exec();
}
