// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "output/PrinterSurface.h"

#include <QFont>
#include <QPainter>
#include <memory>

class QPrinter;

namespace quillory {

// Draws a print document on a printer with QPainter, twips turned into the printer's dots.
class PainterSurface final : public PrinterSurface
{
public:
    // Starts the document; null when the printer will not start one.
    static std::unique_ptr<PrinterSurface> start(QPrinter& printer);

    void fitWidth(int twips) override;
    void setFontSize(double points) override;
    void setBold(bool bold) override;
    void setItalic(bool italic) override;
    void setUnderline(bool underline) override;
    void setCurrentX(int twips) override { x_ = twips; }
    void setCurrentY(int twips) override { y_ = twips; }
    void print(const QString& text) override;
    bool newPage() override;
    bool endDocument() override;
    void abort() override;

private:
    explicit PainterSurface(QPrinter& printer);
    double dots(int twips) const { return twips * dotsPerTwip_; }
    void applyFont();

    QPrinter& printer_;
    QPainter painter_;
    QFont font_;
    double dotsPerTwip_;
    double scale_ = 1;
    int x_ = 0;
    int y_ = 0;
    // The ascent of the font in use, so a text's top rather than its baseline stands at y.
    double ascent_ = 0;
};

} // namespace quillory
