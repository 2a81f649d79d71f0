// SPDX-License-Identifier: GPL-3.0-or-later
#include "card/MainForm.h"

#include "card/MainFormLayout.h"
#include "platform/ColorNumber.h"
#include "platform/DragForm.h"
#include "platform/SetTopmost.h"
#include "platform/WindowFont.h"
#include "syncwindow/BackgroundSync.h"
#include "system/DateTexts.h"
#include "system/FitOnScreen.h"
#include "system/KeyCodes.h"
#include "widgets/BirthdayPicker.h"
#include "widgets/CompactStyle.h"
#include "widgets/PictureButton.h"
#include "widgets/Tooltip.h"
#include "widgets/WindowColors.h"

#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <qdrawutil.h>

namespace quillory {

namespace {

using namespace MainFormLayout;

const QColor designedBackground(224, 224, 224);

// The character a key types, as the name box records it; keys that type nothing (Delete,
// arrows, function keys) have none.
std::optional<int> characterOf(const QKeyEvent& key)
{
    if (key.key() == Qt::Key_Backspace)
        return KeyCodes::Backspace;
    if (key.key() == Qt::Key_Delete || key.text().isEmpty())
        return std::nullopt;
    const int code = key.text().front().unicode();
    return code == 0x7F ? std::nullopt : std::optional<int>(code);
}

void colourCaption(QLabel& caption, const QColor& color)
{
    QPalette colours = caption.palette();
    colours.setColor(QPalette::WindowText, color);
    caption.setPalette(colours);
}

bool isUserInput(const QEvent& event)
{
    switch (event.type()) {
    case QEvent::KeyPress:
    case QEvent::InputMethod:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
        return true;
    default:
        return false;
    }
}

// The card's font, and its boxes white with a thin grey line.
void giveCardLook(QWidget& widget)
{
    widget.setFont(windowFont());
    widget.setStyleSheet(QStringLiteral("QLineEdit, QPlainTextEdit { background: white;"
                                        " color: black; border: 1px solid #808080;"
                                        " padding: 0px 1px; }"));
}

} // namespace

// Where the desktop has a tray the card has no taskbar button; where it has none, the taskbar
// is the way back to a card put away, so the card keeps its button there.
MainForm::MainForm(AppState& state, const Services& services, FormHost& host)
    : QWidget(nullptr,
              (services.tray.available() ? Qt::Tool : Qt::Window) | Qt::FramelessWindowHint),
      state_(state), session_(state.session), services_(services), host_(host),
      twips_(services.screen.twipsPerPixel())
{
    setObjectName(QStringLiteral("main"));
    setWindowTitle(QStringLiteral("Quillory"));
    setAutoFillBackground(true);
    applyBackground(designedBackground);
    giveCardLook(*this);
    buildStrip();
    buildMenu();
    // The card sees every key before the control that has the focus, and the name box's and
    // the data fields' focus changes.
    QCoreApplication::instance()->installEventFilter(this);
    setWindowTwips(designedLeft, designedTop);
    setCardSize(designedWidth + 2 * frame, designedHeight + 2 * frame);
    followSettings();
}

bool MainForm::onStrip(const QRect& place) const
{
    return place.intersects(
        QRect(0, 0, twips_.toPixels(shrunkWidth), twips_.toPixels(shrunkHeight)));
}

QRect MainForm::placeOf(const char* box) const
{
    for (const Place& p : boxes) {
        if (qstrcmp(p.name, box) == 0)
            return twips_.rect(p.left + frame, p.top + frame, p.width, p.height);
    }
    return {};
}

template <class Control> Control* MainForm::placed(Control* control, const char* box)
{
    control->setGeometry(placeOf(box));
    control->setObjectName(QString::fromLatin1(box));
    return control;
}

QLineEdit* MainForm::textBox(QWidget* parent, const char* box)
{
    return placed(new QLineEdit(parent), box);
}

// The strip: what the shrunk card shows, built before the card is first shown.
void MainForm::buildStrip()
{
    buildCaptions(this, true);
    txtWho = textBox(this, "txtWho");
    txtPhone = textBox(this, "txtPhone");
    cmdExpand = placed(new QPushButton(QStringLiteral(">>"), this), "cmdExpand");
    QFont small(QStringLiteral("MS Serif"));
    small.setStyleHint(QFont::Serif);
    small.setPointSizeF(6.75);
    cmdExpand->setFont(small);
    // Named by what it does rather than by its arrows.
    cmdExpand->setAccessibleName(QStringLiteral("Expand"));
    txtWPhone = textBox(this, "txtWPhone");
    buildCommandPictures(this, true);
    nameBoxesByCaptions();
    connect(txtWho, &QLineEdit::textChanged, this, &MainForm::nameChanged);
    connect(cmdExpand, &QPushButton::clicked, this, &MainForm::cmdExpandClick);
}

// The controls the shrunk card does not show, built apart in the card's font and style, in
// the colours and with the closed birthday fields the card has.
void MainForm::buildRestOfCard(QWidget* apart)
{
    buildCaptions(apart, false);
    txtMPhone = textBox(apart, "txtMPhone");
    txtEmail = textBox(apart, "txtEmail");
    txtAltEmail = textBox(apart, "txtAltEmail");
    txtICQ = textBox(apart, "txtICQ");
    txtStreet = textBox(apart, "txtStreet");
    txtCity = textBox(apart, "txtCity");
    txtState = textBox(apart, "txtState");
    txtZip = textBox(apart, "txtZip");
    txtCountry = textBox(apart, "txtCountry");
    pickBDay = placed(new BirthdayPicker(apart, [this] { return services_.clock.now().date(); }),
                      "pickBDay");
    pickBDay->setCalendarPopup(true);
    pickBDay->setDisplayFormat(DateTexts::shortDatePattern());
    pickBDay->setDate(services_.clock.now().date());
    CompactStyle::apply(pickBDay);
    pickBDay->setEnabled(false);
    chkBdayRmd = placed(new QCheckBox(apart), "chkBdayRmd");
    CompactStyle::apply(chkBdayRmd);
    chkBdayRmd->setEnabled(false);
    // Built before the notes box, which lies over it.
    cmdHideMe = placed(new QPushButton(QStringLiteral("Hide Me!!"), apart), "cmdHideMe");
    txtNotes = placed(new QPlainTextEdit(apart), "txtNotes");
    txtNotes->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    txtNotes->setTabChangesFocus(true);
    buildCommandPictures(apart, false);
}

// A screen reader names each box built by the caption beside it.
void MainForm::nameBoxesByCaptions()
{
    for (const NamedBy& named : boxCaptions) {
        const QLabel* label = Label[size_t(named.label)];
        auto* box = findChild<QWidget*>(QString::fromLatin1(named.box), Qt::FindDirectChildrenOnly);
        if (!label || !box)
            continue;
        QString caption = label->text();
        if (caption.endsWith(QLatin1Char(':')))
            caption.chop(1);
        box->setAccessibleName(caption);
    }
}

void MainForm::buildCaptions(QWidget* parent, bool strip)
{
    for (const Caption& c : labels) {
        const QRect place = twips_.rect(c.left + frame, c.top + frame, c.width, c.height);
        if (onStrip(place) != strip)
            continue;
        auto* label = new QLabel(QString::fromLatin1(c.text), parent);
        label->setObjectName(QStringLiteral("Label%1").arg(c.index));
        label->setGeometry(place);
        label->setAlignment((c.rightAligned ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
        // A caption set against the box it names ends where the box begins; a pixel between
        // them keeps its last character off the box's edge.
        if (c.rightAligned)
            label->setIndent(1);
        if (captionColour_)
            colourCaption(*label, *captionColour_);
        Label[size_t(c.index)] = label;
    }
}

// The rest of the card comes once the shrunk card has been painted, or as soon as the user
// reaches for the card or expands it: built earlier, it would only keep the card from the
// screen longer. In the order they were built, so they overlap as built: the notes box over
// the hidden button.
void MainForm::showRestOfCard()
{
    if (txtNotes)
        return;
    QWidget apart;
    giveCardLook(apart);
    buildRestOfCard(&apart);
    const auto controls = apart.findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
    for (QWidget* control : controls) {
        // Moved under a style sheet, a control and its parts would lose the font they took
        // from where they were built, which is the card's own: they keep it.
        QList<std::pair<QWidget*, QFont>> fonts{{control, control->font()}};
        for (QWidget* part : control->findChildren<QWidget*>())
            fonts.append({part, part->font()});
        control->setParent(this);
        for (const auto& [widget, font] : fonts)
            widget->setFont(font);
        control->show();
    }
    colourCommandPictures();
    nameBoxesByCaptions();
    applyTabOrder(mExpanded);
}

MainForm::~MainForm()
{
    services_.tray.remove();
}

QList<QWidget*> MainForm::dataFields() const
{
    return {txtPhone,  txtWPhone, txtMPhone, txtEmail, txtAltEmail, txtICQ,
            txtStreet, txtCity,   txtState,  txtZip,   txtCountry,  txtNotes};
}

void MainForm::buildCommandPictures(QWidget* parent, bool strip)
{
    using Run = void (MainForm::*)();
    const Run runs[] = {
        &MainForm::imgCloseClick,  &MainForm::imgMinClick,    &MainForm::imgE1Click,
        &MainForm::imgE2Click,     &MainForm::imgHelpClick,   &MainForm::imgOptionsClick,
        &MainForm::imgBrowseClick, &MainForm::imgExportClick, &MainForm::imgSaveClick,
        &MainForm::imgDeleteClick, &MainForm::imgEditClick,   &MainForm::imgClearClick};
    for (size_t i = 0; i < commands.size(); ++i) {
        const Command& c = commands[i];
        const PictureButton::Shape shape{
            QString::fromLatin1(c.box),
            QString::fromLatin1(c.image),
            QStringLiteral(":/icons/%1.svg").arg(QLatin1String(c.picture)),
            twips_.rect(c.restLeft + frame, c.restTop + frame, c.boxWidth, c.boxHeight),
            QPoint(twips_.toPixels(c.pressedLeft + frame), twips_.toPixels(c.pressedTop + frame)),
            QSize(twips_.toPixels(c.imageWidth), twips_.toPixels(c.imageHeight)),
            c.framed};
        if (onStrip(shape.box) != strip)
            continue;
        pictures_[i] = new PictureButton(parent, shape);
        pictures_[i]->setAccessibleName(QString::fromLatin1(c.spokenName));
        connect(pictures_[i], &PictureButton::clicked, this, runs[i]);
    }
}

void MainForm::buildMenu()
{
    menu = new QMenu(QStringLiteral("menu"), this);
    menu->setObjectName(QStringLiteral("menu"));
    // The keys beside the captions are reminders only: the card's key map runs them.
    const std::pair<const char*, void (MainForm::*)()> items[] = {
        {"Help\tF1", &MainForm::imgHelpClick},     {"Options\tF2", &MainForm::imgOptionsClick},
        {"Browse\tF3", &MainForm::mnuBrowseClick}, {"Show", &MainForm::mshowClick},
        {"Hide\tF12", &MainForm::mhideClick},      {"Sync", &MainForm::mnuSyncClick},
        {"Close", &MainForm::mnucloseClick},
    };
    const char* names[] = {"mnuHelp", "mnuOptions", "mnuBrowse", "mshow",
                           "mhide",   "mnuSync",    "mnuclose"};
    for (size_t i = 0; i < std::size(items); ++i) {
        QAction* item = menu->addAction(QString::fromLatin1(items[i].first));
        item->setObjectName(QString::fromLatin1(names[i]));
        connect(item, &QAction::triggered, this, items[i].second);
    }
}

bool MainForm::eventFilter(QObject* watched, QEvent* event)
{
    // The user reaches for the card before its first paint was done: the whole card is there
    // for the key or the click.
    if (!startFinished_ && watched->isWidgetType() &&
        static_cast<QWidget*>(watched)->window() == this && isUserInput(*event))
        finishStart();
    if (event->type() == QEvent::KeyPress && watched->isWidgetType() &&
        watched == QApplication::focusWidget() &&
        static_cast<QWidget*>(watched)->window() == this) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // Alt+F4 is the desktop's close; where no window manager takes it first, the card
        // closes as from the window manager, rather than exporting as F4 does.
        if (key->key() == Qt::Key_F4 && key->modifiers().testFlag(Qt::AltModifier)) {
            imgCloseClick();
            return true;
        }
        keyDown(key->key());
        // A function key is the card's alone. Passed on, one the control ignores would reach
        // the card again on its way up, were the focus moved while the command ran (a click on
        // the card closing the browser opened by F3 would open it again).
        if (key->key() >= Qt::Key_F1 && key->key() <= Qt::Key_F12)
            return true;
    }
    if (event->type() == QEvent::FocusIn && dataFields().contains(watched)) {
        // Asked once the focus has settled, so a handler that opens the card and then moves
        // the focus is seen with the card open.
        QTimer::singleShot(0, this, &MainForm::FocusNameField);
    }
    if (watched == txtWho && event->type() == QEvent::KeyPress) {
        if (const auto code = characterOf(*static_cast<QKeyEvent*>(event)))
            nameKeyPress(*code);
    } else if (watched == txtWho && event->type() == QEvent::FocusOut) {
        // Only the focus moving on inside the card counts as leaving the box; the whole window
        // losing the focus (a message box, another program) does not.
        const auto reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
            QTimer::singleShot(0, this, &MainForm::nameLostFocus);
    }
    return QWidget::eventFilter(watched, event);
}

void MainForm::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    shownAt_ = pos();
}

// Qt raises the card as it shows it. The window manager may then answer the raise while it is
// still putting the card in its frame, and Qt, asking where the card is, hears the frame's first
// place (0,0). The card stays where it was shown, but a drag or an expand would start from the
// wrong place; a move to where it is puts Qt right.
void MainForm::keepShownPlace()
{
    if (shownAt_ && isVisible() && pos() != *shownAt_)
        move(*shownAt_);
    shownAt_.reset();
}

void MainForm::paintEvent(QPaintEvent* event)
{
    QWidget::paintEvent(event);
    QPainter painter(this);
    qDrawWinPanel(&painter, rect(), palette(), false);
    painter.setPen(QPen(QColor(128, 128, 128), 1));
    for (const Line& line : separators) {
        painter.drawLine(twips_.toPixels(line.x1 + frame), twips_.toPixels(line.y1 + frame),
                         twips_.toPixels(line.x2 + frame), twips_.toPixels(line.y2 + frame));
    }
    if (shownAt_)
        QTimer::singleShot(0, this, &MainForm::keepShownPlace);
    if (!startFinished_)
        QTimer::singleShot(0, this, &MainForm::finishStart);
}

void MainForm::mousePressEvent(QMouseEvent* event)
{
    // Any button on the body or a caption moves the card, as a title bar would.
    DragForm(this, *event);
    event->accept();
}

void MainForm::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    // Hidden once the minimise is done, so nothing shows the card again on its way down.
    if (event->type() == QEvent::WindowStateChange && isMinimized() && services_.tray.available()) {
        QTimer::singleShot(0, this, [this] {
            if (isMinimized())
                hide();
        });
    }
}

void MainForm::closeEvent(QCloseEvent* event)
{
    // Closed from the window manager (Alt+F4, a taskbar's Close): the card has no window to
    // come back to, so this ends the program as the Close command does.
    if (event->spontaneous()) {
        event->ignore();
        imgCloseClick();
        return;
    }
    services_.tray.remove();
    QWidget::closeEvent(event);
}

// The options window changes the card's colours and whether it stays on top by changing the
// settings; the card takes each change as it is stored.
void MainForm::followSettings()
{
    connect(&services_.settings, &Settings::changed, this, [this](const SettingKey& key) {
        const Settings& settings = services_.settings;
        if (key == Settings::SysInfo::OnTop.key) {
            SetTopmost(this, settings.get(Settings::SysInfo::OnTop));
        } else if (key == Settings::Colors::Forms.key) {
            if (const auto colour = settings.get(Settings::Colors::Forms)) {
                applyBackground(colorFromNumber(*colour));
                colourCommandPictures();
            }
        } else if (key == Settings::Colors::Text.key) {
            if (const auto colour = settings.get(Settings::Colors::Text))
                applyLabelColor(colorFromNumber(*colour));
        }
    });
}

void MainForm::applyBackground(const QColor& color)
{
    paintBackground(*this, color);
}

void MainForm::applyLabelColor(const QColor& color)
{
    captionColour_ = color;
    for (QLabel* label : Label) {
        if (label)
            colourCaption(*label, color);
    }
}

void MainForm::setWindowTwips(int left, int top)
{
    move(twips_.toPixels(left), twips_.toPixels(top));
}

QPoint MainForm::fittedTwips(int left, int top, int widthTwips, int heightTwips) const
{
    const QRect card(twips_.toPixels(left), twips_.toPixels(top), twips_.toPixels(widthTwips),
                     twips_.toPixels(heightTwips));
    const QPoint fitted = fitOnScreen(card, services_.screen.available());
    return {fitted.x() == card.x() ? left : twips_.fromPixels(fitted.x()),
            fitted.y() == card.y() ? top : twips_.fromPixels(fitted.y())};
}

void MainForm::setCardSize(int widthTwips, int heightTwips)
{
    setFixedSize(twips_.toPixels(widthTwips), twips_.toPixels(heightTwips));
}

ContactCard MainForm::cardFromBoxes() const
{
    // A note too long to show whole keeps its unseen end, unless the user emptied the box.
    const QString shown = txtNotes->toPlainText();
    const QString notes = shown.isEmpty() ? shown : shown + notesTail_;
    return {txtWho->text(),         txtPhone->text(),
            txtWPhone->text(),      txtMPhone->text(),
            txtEmail->text(),       txtAltEmail->text(),
            txtStreet->text(),      txtCity->text(),
            txtState->text(),       txtZip->text(),
            txtCountry->text(),     txtICQ->text(),
            pickBDay->birthday(),   notes,
            chkBdayRmd->isChecked()};
}

} // namespace quillory
