// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "output/ContactListPrinter.h"
#include "output/PrinterSurface.h"

#include <QList>
#include <deque>

namespace quillory::test {

// One text as it went to the printer, with the font and place in effect.
struct PrintedText
{
    QString text;
    int x, y;
    double size;
    bool bold, italic, underline;
};

// A print document as drawn: its pages, each the texts printed on it, and how it ended.
struct PrintedDocument
{
    QList<QList<PrintedText>> pages{{}};
    bool ended = false;
    bool aborted = false;

    // The texts of one page printed at this y.
    QStringList line(int page, int y) const
    {
        QStringList texts;
        for (const PrintedText& t : pages[page])
            if (t.y == y)
                texts << t.text;
        return texts;
    }
    const PrintedText* find(int page, const QString& text) const
    {
        for (const PrintedText& t : pages[page])
            if (t.text == text)
                return &t;
        return nullptr;
    }
};

class RecordingSurface final : public PrinterSurface
{
public:
    explicit RecordingSurface(PrintedDocument& document) : document_(document) {}

    // The recording keeps the layout's own twips, whatever the paper.
    void fitWidth(int) override {}
    void setFontSize(double points) override { size_ = points; }
    void setBold(bool bold) override { bold_ = bold; }
    void setItalic(bool italic) override { italic_ = italic; }
    void setUnderline(bool underline) override { underline_ = underline; }
    void setCurrentX(int twips) override { x_ = twips; }
    void setCurrentY(int twips) override { y_ = twips; }
    void print(const QString& text) override
    {
        document_.pages.back().append(PrintedText{text, x_, y_, size_, bold_, italic_, underline_});
    }
    bool newPage() override
    {
        document_.pages.append(QList<PrintedText>());
        return true;
    }
    bool endDocument() override
    {
        document_.ended = true;
        return true;
    }
    void abort() override { document_.aborted = true; }

private:
    PrintedDocument& document_;
    double size_ = 0;
    bool bold_ = false, italic_ = false, underline_ = false;
    int x_ = -1, y_ = -1;
};

// Every document the printing started, in order. refuseFrom: the printer refuses to start
// this copy and every later one (0: never).
struct PrintRecorder
{
    std::deque<PrintedDocument> documents;
    int refuseFrom = 0;

    SurfaceMaker maker()
    {
        return [this](QPrinter&) -> std::unique_ptr<PrinterSurface> {
            if (refuseFrom > 0 && int(documents.size()) + 1 >= refuseFrom)
                return nullptr;
            documents.emplace_back();
            return std::make_unique<RecordingSurface>(documents.back());
        };
    }
};

} // namespace quillory::test
