// SPDX-License-Identifier: GPL-3.0-or-later
#include "printing/PainterSurface.h"

#include <QFontMetricsF>
#include <QPrinter>

namespace quillory {

std::unique_ptr<PrinterSurface> PainterSurface::start(QPrinter& printer)
{
    // The constructor begins painting; a painter left inactive means the printer refused the
    // document.
    std::unique_ptr<PainterSurface> surface(new PainterSurface(printer));
    if (!surface->painter_.isActive())
        return nullptr;
    return surface;
}

PainterSurface::PainterSurface(QPrinter& printer)
    : printer_(printer), dotsPerTwip_(printer.resolution() / 1440.0)
{
    painter_.begin(&printer_);
    // The printer's default face; only size and style change.
    font_ = painter_.font();
    applyFont();
}

void PainterSurface::fitWidth(int twips)
{
    const double printable = painter_.device()->width();
    // Wide content shrinks, narrow content is never enlarged. At 1200 dots per inch, 14400 twips
    // are 12000 dots; on a 9600 dot page the scale is 0.8.
    scale_ = dots(twips) > printable ? printable / dots(twips) : 1.0;
    painter_.setTransform(QTransform::fromScale(scale_, scale_));
}

void PainterSurface::setFontSize(double points)
{
    font_.setPointSizeF(points);
    applyFont();
}

void PainterSurface::setBold(bool bold)
{
    font_.setBold(bold);
    applyFont();
}

void PainterSurface::setItalic(bool italic)
{
    font_.setItalic(italic);
    applyFont();
}

void PainterSurface::setUnderline(bool underline)
{
    font_.setUnderline(underline);
    applyFont();
}

void PainterSurface::applyFont()
{
    painter_.setFont(font_);
    // Measured for the printer, because print() adds the ascent to a position in printer dots;
    // every font change must pass through here to keep it right.
    ascent_ = QFontMetricsF(font_, painter_.device()).ascent();
}

void PainterSurface::print(const QString& text)
{
    painter_.drawText(QPointF(dots(x_), dots(y_) + ascent_), text);
}

bool PainterSurface::newPage()
{
    if (!printer_.newPage())
        return false;
    // Set again so that each new page keeps the scale chosen by fitWidth().
    painter_.setTransform(QTransform::fromScale(scale_, scale_));
    return true;
}

bool PainterSurface::endDocument()
{
    return painter_.end();
}

void PainterSurface::abort()
{
    // Aborted while the painter is still active: ending the painter first would complete the
    // document instead of discarding it.
    printer_.abort();
    painter_.end();
}

} // namespace quillory
