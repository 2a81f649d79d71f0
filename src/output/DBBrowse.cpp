// SPDX-License-Identifier: GPL-3.0-or-later
#include "output/DBBrowse.h"

#include "output/BrowseLayout.h"
#include "output/BrowseModel.h"
#include "system/FitOnScreen.h"
#include "system/ScreenInfo.h"
#include "widgets/CompactStyle.h"
#include "widgets/FixedColumnTable.h"
#include "widgets/PictureButton.h"
#include "widgets/Tooltip.h"

#include <QComboBox>
#include <QEventLoop>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QTableView>
#include <algorithm>

namespace quillory {

namespace {

using namespace BrowseLayout;

const QColor designedBackground(128, 128, 255);
const QColor sortBackground(192, 255, 255);

} // namespace

// The base class is built before any member, so the window size needs a temporary Twips; twips_
// does not exist yet. The calls in the body depend on their order: fitWidthToScreen() measures the
// pictures and resizes the grid, and load() fills the combo, colours the label and sets the grid's
// rows, so the controls must be there first.
DBBrowse::DBBrowse(AppState& state, const Services& services, PrintDialog& printDialog,
                   SurfaceMaker makeSurface)
    : FramedWindow(QStringLiteral("DBBrowse"), QStringLiteral("Quillory"),
                   windowSize(Twips(services.screen.twipsPerPixel()), clientWidth, clientHeight),
                   services.screen),
      state_(state), services_(services), printDialog_(printDialog),
      makeSurface_(std::move(makeSurface)), twips_(services.screen.twipsPerPixel())
{
    setBackground(designedBackground);
    buildControls();
    buildPictures();
    fitWidthToScreen();
    load();
}

// Defaulted here because the header only forward-declares Tooltip, and the unique_ptr holding one
// needs the complete type to delete it.
DBBrowse::~DBBrowse() = default;

void DBBrowse::buildControls()
{
    // Layout places are in twips and leave out the window's frame, so frame is added to both
    // offsets, but not to the size, before converting to pixels.
    auto place = [&](QWidget* control, const Place& p) {
        control->setGeometry(twips_.rect(p.left + frame, p.top + frame, p.width, p.height));
    };
    model_ = new BrowseModel(this);
    GrdBrowse = new FixedColumnTable(this);
    GrdBrowse->setObjectName(QStringLiteral("GrdBrowse"));
    GrdBrowse->setAccessibleName(QStringLiteral("Contacts"));
    GrdBrowse->setModel(model_);
    GrdBrowse->setEditTriggers(QAbstractItemView::NoEditTriggers);
    GrdBrowse->setWordWrap(false);
    GrdBrowse->verticalHeader()->hide();
    // With fixed sections the user cannot drag a row's height; shapeGrid() sets it for every row.
    GrdBrowse->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    GrdBrowse->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    GrdBrowse->horizontalHeader()->setHighlightSections(false);
    GrdBrowse->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    GrdBrowse->setStyleSheet(QStringLiteral(
        "QTableView { background: white; color: black; gridline-color: #c0c0c0; }"
        "QHeaderView::section { background: #e0e0e0; color: black; padding: 1px 3px;"
        " border: 0px; border-right: 1px solid #a0a0a0; border-bottom: 1px solid #a0a0a0; }"));
    place(GrdBrowse, grid);

    Label1 = new QLabel(QStringLiteral("Sort by Name:"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    place(Label1, sortLabel);

    comboSort = new QComboBox(this);
    comboSort->setObjectName(QStringLiteral("comboSort"));
    // A combo the user can also type into; only a chosen order re-sorts.
    comboSort->setEditable(true);
    // Without this, pressing Enter on typed text would add that text to the list as a further
    // order.
    comboSort->setInsertPolicy(QComboBox::NoInsert);
    comboSort->setToolTip(QStringLiteral("Sort"));
    comboSort->setAccessibleName(QStringLiteral("Sort by Name"));
    // The edit inside the combo is a widget of its own and takes the focus, so it needs the name
    // too.
    comboSort->lineEdit()->setAccessibleName(comboSort->accessibleName());
    QPalette colours = comboSort->palette();
    colours.setColor(QPalette::Base, sortBackground);
    colours.setColor(QPalette::Text, Qt::black);
    comboSort->setPalette(colours);
    comboSort->lineEdit()->setPalette(colours);
    place(comboSort, sortCombo);
    CompactStyle::apply(comboSort);
    // activated comes only from the user's action, so load() can preset the order without causing
    // a second fill.
    connect(comboSort, &QComboBox::activated, this, &DBBrowse::comboSortClick);
}

void DBBrowse::buildPictures()
{
    PicPrint = new PictureButton(
        this,
        {QStringLiteral("PicPrint"), QStringLiteral("ImgPrinter"),
         QStringLiteral(":/icons/print.svg"),
         twips_.rect(printBox.left + frame, printBox.top + frame, printBox.width, printBox.height),
         QPoint(twips_.toPixels(printPressedLeft + frame),
                twips_.toPixels(printPressedTop + frame)),
         QSize(twips_.toPixels(printBox.width), twips_.toPixels(printBox.height)), false});
    PicPrint->setAccessibleName(QStringLiteral("Print"));
    connect(PicPrint, &PictureButton::clicked, this, &DBBrowse::ImgPrinterClick);

    // Unlike the print picture's, these places are handed over in twips, without frame added,
    // together with twips_.
    picClose =
        addCloseButton(QStringLiteral("picClose"), QStringLiteral("imgClose"), twips_,
                       QRect(closeImage.left, closeImage.top, closeImage.width, closeImage.height),
                       QPoint(closePressedLeft, closePressedTop));
    connect(picClose, &PictureButton::clicked, this, &DBBrowse::imgCloseClick);
}

// A browser wider than the screen's usable area (at a large scale factor) is narrowed to it:
// the grid scrolls sideways as before, and the close picture stays at the right edge, in reach.
// It is never narrowed past the print picture.
void DBBrowse::fitWidthToScreen()
{
    // The furthest the close picture can move left while keeping the print picture's own left
    // margin between the two. With the print picture's right edge at 39, a margin of 8 and the
    // close picture at 500, that is 453 pixels.
    const int room = picClose->x() - PicPrint->geometry().right() - twips_.toPixels(printBox.left);
    // A window 1300 wide on a usable 1200 with room for 453 gives up 100. One that already fits
    // gives zero or less and is left where it stands.
    const int narrower = std::min(width() - services_.screen.available().width(), room);
    if (narrower <= 0)
        return;
    setFixedWidth(width() - narrower);
    GrdBrowse->resize(GrdBrowse->width() - narrower, GrdBrowse->height());
    picClose->shiftBy(-narrower);
    // Moved last, so that geometry() already has the narrowed width.
    move(fitOnScreen(geometry(), services_.screen.available()));
}

void DBBrowse::open(bool modal)
{
    // Modality set on a visible window takes no effect until it is hidden and shown again, so an
    // open browser keeps the mode it has, and this call returns at once even when modal is true.
    if (isVisible()) {
        raise();
        activateWindow();
        return;
    }
    // Modal to the window it was opened over (the card): the reminder pop-up stays usable.
    setWindowModality(modal ? Qt::WindowModal : Qt::NonModal);
    show();
    raise();
    activateWindow();
    if (!modal)
        return;
    // Unloading deletes the window; the loop ends with it, and nothing here is touched after.
    QEventLoop loop;
    // Waits for the deletion, not the closing: were the window merely hidden on close, this call
    // would not return.
    connect(this, &QObject::destroyed, &loop, &QEventLoop::quit);
    loop.exec();
}

void DBBrowse::imgCloseClick()
{
    close();
}

void DBBrowse::applyTextColor(const QColor& color)
{
    // Starts from the label's present palette so that only the text colour changes; load() passes
    // this method on as the receiver of the stored colour.
    QPalette colours = Label1->palette();
    colours.setColor(QPalette::WindowText, color);
    Label1->setPalette(colours);
}

} // namespace quillory
