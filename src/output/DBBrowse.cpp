#include "output/DBBrowse.h"

#include "output/BrowseLayout.h"
#include "output/BrowseModel.h"
#include "output/PainterSurface.h"
#include "platform/DragForm.h"
#include "platform/WindowFont.h"
#include "widgets/PictureButton.h"
#include "widgets/Tooltip.h"

#include <QComboBox>
#include <QEventLoop>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QTableView>
#include <qdrawutil.h>

namespace quillory {

namespace {

using namespace BrowseLayout;

const QColor designedBackground(128, 128, 255);
const QColor sortBackground(192, 255, 255);

} // namespace

DBBrowse::DBBrowse(AppState& state, const Services& services, PrintDialog& printDialog,
                   SurfaceMaker makeSurface)
    : QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint), state_(state), services_(services),
      printDialog_(printDialog),
      makeSurface_(makeSurface ? std::move(makeSurface) : SurfaceMaker(&PainterSurface::start)),
      twips_(services.screen.twipsPerPixel())
{
    setObjectName(QStringLiteral("DBBrowse"));
    setWindowTitle(QStringLiteral("Quillory"));
    setWindowIcon(QIcon(QStringLiteral(":/icons/quillory.svg")));
    setAttribute(Qt::WA_DeleteOnClose);
    setAutoFillBackground(true);
    applyBackground(designedBackground);
    setFont(windowFont());
    setFixedSize(twips_.toPixels(clientWidth + 2 * frame),
                 twips_.toPixels(clientHeight + 2 * frame));
    const QRect screen = services_.screen.geometry();
    move(screen.center() - rect().center());
    buildControls();
    buildPictures();
    load();
}

DBBrowse::~DBBrowse() = default;

void DBBrowse::buildControls()
{
    auto place = [&](QWidget* control, const Place& p) {
        control->setGeometry(twips_.rect(p.left + frame, p.top + frame, p.width, p.height));
    };
    model = new BrowseModel(this);
    GrdBrowse = new QTableView(this);
    GrdBrowse->setObjectName(QStringLiteral("GrdBrowse"));
    GrdBrowse->setModel(model);
    GrdBrowse->setEditTriggers(QAbstractItemView::NoEditTriggers);
    GrdBrowse->setWordWrap(false);
    GrdBrowse->verticalHeader()->hide();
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
    comboSort->setInsertPolicy(QComboBox::NoInsert);
    comboSort->setToolTip(QStringLiteral("Sort"));
    QPalette colours = comboSort->palette();
    colours.setColor(QPalette::Base, sortBackground);
    colours.setColor(QPalette::Text, Qt::black);
    comboSort->setPalette(colours);
    comboSort->lineEdit()->setPalette(colours);
    place(comboSort, sortCombo);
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
    connect(PicPrint, &PictureButton::clicked, this, &DBBrowse::ImgPrinterClick);

    picClose = new PictureButton(
        this, {QStringLiteral("picClose"), QStringLiteral("imgClose"),
               QStringLiteral(":/icons/close-button.svg"),
               twips_.rect(closeImage.left + frame, closeImage.top + frame, closeImage.width,
                           closeImage.height),
               QPoint(twips_.toPixels(closePressedLeft + frame),
                      twips_.toPixels(closePressedTop + frame)),
               QSize(twips_.toPixels(closeImage.width), twips_.toPixels(closeImage.height)), true});
    connect(picClose, &PictureButton::clicked, this, &DBBrowse::imgCloseClick);
}

void DBBrowse::open(bool modal)
{
    if (isVisible()) {
        raise();
        activateWindow();
        return;
    }
    setWindowModality(modal ? Qt::ApplicationModal : Qt::NonModal);
    show();
    raise();
    activateWindow();
    if (!modal)
        return;
    // Unloading deletes the window; the loop ends with it, and nothing here is touched after.
    QEventLoop loop;
    connect(this, &QObject::destroyed, &loop, &QEventLoop::quit);
    loop.exec();
}

void DBBrowse::imgCloseClick()
{
    close();
}

void DBBrowse::mousePressEvent(QMouseEvent* event)
{
    // Any button on the body or the caption moves the window, as a title bar would.
    DragForm(this);
    event->accept();
}

void DBBrowse::paintEvent(QPaintEvent* event)
{
    QWidget::paintEvent(event);
    QPainter painter(this);
    qDrawWinPanel(&painter, rect(), palette(), false);
}

void DBBrowse::applyBackground(const QColor& color)
{
    QPalette colours = palette();
    colours.setColor(QPalette::Window, color);
    setPalette(colours);
}

void DBBrowse::applyTextColor(const QColor& color)
{
    QPalette colours = Label1->palette();
    colours.setColor(QPalette::WindowText, color);
    Label1->setPalette(colours);
}

} // namespace quillory
