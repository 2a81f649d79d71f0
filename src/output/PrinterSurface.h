// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

namespace quillory {

// One print document being drawn, addressed in twips from the top-left corner of the page's
// printable area. A text is printed with its top-left corner at the current position, in the
// current font: the printer's own face, in the size and style last set.
class PrinterSurface
{
public:
    virtual ~PrinterSurface() = default;

    // Scales everything drawn from now on down, so a layout this many twips wide fits the
    // printable width; a layout that fits is drawn as it is.
    virtual void fitWidth(int twips) = 0;
    virtual void setFontSize(double points) = 0;
    virtual void setBold(bool bold) = 0;
    virtual void setItalic(bool italic) = 0;
    virtual void setUnderline(bool underline) = 0;
    virtual void setCurrentX(int twips) = 0;
    virtual void setCurrentY(int twips) = 0;
    virtual void print(const QString& text) = 0;

    // False when the printer refuses: the document cannot go on.
    virtual bool newPage() = 0;
    // Hands the finished document over. False when the printer refuses it.
    virtual bool endDocument() = 0;
    // Drops the document where the printer can, for a print the user stopped part-way.
    virtual void abort() = 0;
};

} // namespace quillory
