// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "listing/BrowseRows.h"
#include "output/ContactListPrinter.h"
#include "shared/AppState.h"
#include "shared/Services.h"
#include "system/Twips.h"
#include "widgets/FramedWindow.h"

#include <memory>
#include <optional>

class QComboBox;
class QLabel;
class QTableView;

namespace quillory {

class BrowseModel;
class PictureButton;
class PrintDialog;
class Tooltip;

// The contact list browser: every contact whose name begins with the card's name box text,
// in a grid sorted by name either way, with the print command and a close button. It reads
// the book through a connection of its own for each fill and keeps nothing between openings.
// Closing it unloads it: the window deletes itself.
class DBBrowse final : public FramedWindow
{
    Q_OBJECT

public:
    // Loads the window (it is not shown yet) and fills the grid. makeSurface draws each
    // printed copy; by default on the printer the print dialog set up.
    DBBrowse(AppState& state, const Services& services, PrintDialog& printDialog,
             SurfaceMaker makeSurface);
    ~DBBrowse() override;

    // Shows the window. Modal keeps the other windows from input and returns once the browser
    // is unloaded; modeless returns at once. On a browser already shown it only brings it to
    // the front.
    void open(bool modal);

    // Fills the grid from gBrowseSql. A book that cannot be read leaves the header alone.
    void FormatBrowse();
    // A sort order chosen: refills in that order with the card's present name text.
    void comboSortClick();
    void ImgPrinterClick();
    void imgCloseClick();

    // The browser's current query; none when the name text makes no valid pattern.
    std::optional<BrowseQuery> gBrowseSql;

private:
    void buildControls();
    void buildPictures();
    void fitWidthToScreen();
    void load();
    void buildBrowseSql(bool ascending);
    void applyTextColor(const QColor& color);
    void shapeGrid();
    int ordinalWidth() const;

    // The controls; tests find them by their object names.
    QTableView* GrdBrowse;
    BrowseModel* model_;
    QLabel* Label1;
    QComboBox* comboSort;
    PictureButton* PicPrint;
    PictureButton* picClose;

    AppState& state_;
    Services services_;
    PrintDialog& printDialog_;
    SurfaceMaker makeSurface_;
    Twips twips_;
    std::unique_ptr<Tooltip> printTip_;
};

} // namespace quillory
