// SPDX-License-Identifier: GPL-3.0-or-later
#include "options/OptionsFrm.h"

#include "options/OptionsLayout.h"
#include "system/DateTexts.h"
#include "widgets/CompactStyle.h"
#include "widgets/PictureButton.h"
#include "widgets/TabControl.h"
#include "widgets/Tooltip.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

namespace quillory {

namespace {

using namespace OptionsLayout;

// Builds the options window and connects its controls to their handlers. Sizes and positions come
// from the OptionsLayout constants in twips and are converted to pixels for the screen in use. The
// constructor creates the controls first and connects them afterwards, so nothing set while
// building reaches a handler; values from the settings arrive later, through load. The event
// override resets the shared reminder flags at the first activation after each showing.
const QColor designedBackground(224, 224, 224);

} // namespace

// The base class is constructed before the members, so its size is worked out with a temporary
// Twips and not with twips_. The state, the host and the colour dialog are kept as references and
// must outlive the window, while services_ is the window's own copy.
OptionsFrm::OptionsFrm(AppState& state, const Services& services, FormHost& host,
                       ColorDialog& colorDialog)
    : FramedWindow(QStringLiteral("OptionsFrm"), QStringLiteral("Quillory Options"),
                   windowSize(Twips(services.screen.twipsPerPixel()), clientWidth, clientHeight),
                   services.screen),
      state_(state), services_(services), host_(host), colorDialog_(colorDialog),
      twips_(services.screen.twipsPerPixel())
{
    // This colour holds until load applies the stored ones.
    setBackground(designedBackground);
    buildControls();
    connectHandlers();
}

// Defined here and not in the header, where Tooltip is only declared: destroying the unique_ptr
// saveTip_ needs the complete type.
OptionsFrm::~OptionsFrm() = default;

void OptionsFrm::buildControls()
{
    tabOptions = new TabControl(this, twips_.toPixels(tabStrip));
    tabOptions->setObjectName(QStringLiteral("tabOptions"));
    tabOptions->setGeometry(
        twips_.rect(tabs.left + frame, tabs.top + frame, tabs.width, tabs.height));
    // The order of these calls sets the page numbers, so index 0 below selects the reminder page.
    buildReminderPage(tabOptions->addPage(QStringLiteral("Reminder")));
    buildAppearancePage(tabOptions->addPage(QStringLiteral("Appearance/Options")));
    buildAboutPage(tabOptions->addPage(QStringLiteral("About")));
    tabOptions->setCurrentIndex(0);

    // These measures are passed in twips together with the converter, whereas the save button on
    // the reminder page is given pixels.
    CloseImg =
        addCloseButton(QStringLiteral("picCloseImg"), QStringLiteral("CloseImg"), twips_,
                       QRect(closeImage.left, closeImage.top, closeImage.width, closeImage.height),
                       QPoint(closePressedLeft, closePressedTop));
}

// Creates the reminder controls as children of page, so Qt deletes them with it and the member
// pointers own nothing. The small helpers below keep naming, placing and styling the same for each
// kind of control. The boxes get no values or list entries here: load fills in the texts first and
// the lists after them.
void OptionsFrm::buildReminderPage(QWidget* page)
{
    auto place = [&](QWidget* control, const char* name, const Place& p) {
        control->setObjectName(QString::fromLatin1(name));
        control->setGeometry(twips_.rect(p.left, p.top, p.width, p.height));
    };
    auto label = [&](const char* name, const QString& caption, const Place& p) {
        auto* control = new QLabel(caption, page);
        place(control, name, p);
        return control;
    };
    auto checkBox = [&](const char* name, const Place& p) {
        auto* box = new QCheckBox(page);
        place(box, name, p);
        CompactStyle::apply(box);
        return box;
    };
    auto timeBox = [&](const char* name, const Place& p) {
        auto* box = new QComboBox(page);
        // This has to come first: a combo box has a line edit only once it is editable, and both
        // the completer setting and the accessible names further down depend on that line edit.
        box->setEditable(true);
        // The box takes what is typed as it stands: no completion, nothing added to the list.
        box->setCompleter(nullptr);
        box->setInsertPolicy(QComboBox::NoInsert);
        // A narrow arrow leaves room for two digits or "AM" in these small boxes.
        box->setStyleSheet(QStringLiteral("QComboBox { padding-left: 1px; }"
                                          "QComboBox::drop-down { width: 12px; }"));
        place(box, name, p);
        return box;
    };

    Label9 = label("Label9", QStringLiteral("Enabled:"), enabledLabel);
    chkEnable = checkBox("chkEnable", enableBox);
    Label1 = label("Label1", QStringLiteral("Reminder Note:"), noteLabel);
    txtReminder = new QPlainTextEdit(page);
    txtReminder->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    place(txtReminder, "txtReminder", noteBox);
    rmdDate = new QDateEdit(page);
    rmdDate->setCalendarPopup(true);
    rmdDate->setDisplayFormat(DateTexts::shortDatePattern());
    place(rmdDate, "rmdDate", datePicker);
    CompactStyle::apply(rmdDate);
    cmbHR = timeBox("cmbHR", hourBox);
    Label4 = label("Label4", QStringLiteral(":"), hourColon);
    cmbMIN = timeBox("cmbMIN", minuteBox);
    Label5 = label("Label5", QStringLiteral(":"), minuteColon);
    cmbAMPM = timeBox("cmbAMPM", halfDayBox);
    Label3 = label("Label3", QStringLiteral("Audible Notification:"), soundLabel);
    chkAudNotify = checkBox("chkAudNotify", soundBox);

    PicSaveR = new PictureButton(
        page, {QStringLiteral("PicSaveR"), QStringLiteral("imgRemSave"),
               QStringLiteral(":/icons/save-reminder.svg"),
               twips_.rect(saveBox.left, saveBox.top, saveBox.width, saveBox.height),
               QPoint(twips_.toPixels(savePressedLeft), twips_.toPixels(savePressedTop)),
               QSize(twips_.toPixels(saveBox.width), twips_.toPixels(saveBox.height)), false,
               QPoint(twips_.toPixels(saveReleasedLeft), twips_.toPixels(saveReleasedTop))});
    // What a screen reader calls the boxes: their captions, and for the time what each part is.
    chkEnable->setAccessibleName(QStringLiteral("Enabled"));
    txtReminder->setAccessibleName(QStringLiteral("Reminder Note"));
    rmdDate->setAccessibleName(QStringLiteral("Date"));
    cmbHR->setAccessibleName(QStringLiteral("Hour"));
    cmbMIN->setAccessibleName(QStringLiteral("Minute"));
    cmbAMPM->setAccessibleName(QStringLiteral("AM or PM"));
    // The line edit is a widget of its own and does not take over the box's name. The loop copies
    // the names, so it must follow the three calls that set them.
    for (QComboBox* box : {cmbHR, cmbMIN, cmbAMPM})
        box->lineEdit()->setAccessibleName(box->accessibleName());
    chkAudNotify->setAccessibleName(QStringLiteral("Audible Notification"));
    PicSaveR->setAccessibleName(QStringLiteral("Save Reminder"));
    // Keys reach the box itself, which hands them to its line edit.
    cmbHR->installEventFilter(this);
    cmbMIN->installEventFilter(this);
}

void OptionsFrm::buildAppearancePage(QWidget* page)
{
    auto place = [&](QWidget* control, const char* name, const Place& p) {
        control->setObjectName(QString::fromLatin1(name));
        control->setGeometry(twips_.rect(p.left, p.top, p.width, p.height));
    };
    auto checkBox = [&](const char* name, const Place& p) {
        auto* box = new QCheckBox(page);
        place(box, name, p);
        CompactStyle::apply(box);
        return box;
    };
    cmdSetBakColor = new QPushButton(QStringLiteral("Set Background Color"), page);
    place(cmdSetBakColor, "cmdSetBakColor", backgroundButton);
    cmdTxtColor = new QPushButton(QStringLiteral("Set Text Color"), page);
    place(cmdTxtColor, "cmdTxtColor", textColorButton);
    Line2 = new QWidget(page);
    Line2->setObjectName(QStringLiteral("Line2"));
    // A plain QWidget does not paint its palette's window colour unless this is on; without it the
    // black set below would not show.
    Line2->setAutoFillBackground(true);
    QPalette black = Line2->palette();
    black.setColor(QPalette::Window, Qt::black);
    Line2->setPalette(black);
    // The width is a fixed single pixel and is not converted, so the line stays equally thin at
    // every screen scale; only its position and length follow the twips.
    Line2->setGeometry(twips_.toPixels(separatorX), twips_.toPixels(separatorTop), 1,
                       twips_.toPixels(separatorBottom - separatorTop));
    Label8 = new QLabel(QStringLiteral("Start Minimized?"), page);
    place(Label8, "Label8", startMinimisedLabel);
    chkStMin = checkBox("chkStMin", startMinimisedBox);
    // Despite its prefix, chkStWin is the caption; the check box that belongs to it is chkWinSt.
    chkStWin = new QLabel(QStringLiteral("Start with Windows?"), page);
    place(chkStWin, "chkStWin", startWithSessionLabel);
    chkWinSt = checkBox("chkWinSt", startWithSessionBox);
    Label10 = new QLabel(QStringLiteral("Keep on top?"), page);
    place(Label10, "Label10", onTopLabel);
    chkOnTop = checkBox("chkOnTop", onTopBox);
    chkStMin->setAccessibleName(QStringLiteral("Start Minimized?"));
    chkWinSt->setAccessibleName(QStringLiteral("Start with Windows?"));
    chkOnTop->setAccessibleName(QStringLiteral("Keep on top?"));
}

void OptionsFrm::buildAboutPage(QWidget* page)
{
    txtAbout = new QPlainTextEdit(page);
    txtAbout->setObjectName(QStringLiteral("txtAbout"));
    txtAbout->setAccessibleName(QStringLiteral("About"));
    txtAbout->setReadOnly(true);
    // Being disabled as well as read-only, the text can be neither focused nor selected. load puts
    // the text in.
    txtAbout->setEnabled(false);
    txtAbout->setGeometry(
        twips_.rect(aboutText.left, aboutText.top, aboutText.width, aboutText.height));
}

// Every handler runs on the user's input and whenever the program changes the control.
void OptionsFrm::connectHandlers()
{
    connect(CloseImg, &PictureButton::clicked, this, &OptionsFrm::CloseImgClick);
    connect(PicSaveR, &PictureButton::clicked, this, &OptionsFrm::imgRemSaveClick);
    // toggled also fires when code changes a box, which clicked would not do. load therefore
    // blocks the signals of the boxes it must set without running their handlers.
    connect(chkEnable, &QCheckBox::toggled, this, &OptionsFrm::chkEnableClick);
    connect(chkAudNotify, &QCheckBox::toggled, this, &OptionsFrm::reminderChanged);
    // These changes, like the date, the note and the sound box, all end in reminderChanged.
    // Filling the page in load triggers it too, which is why load clears gReminderChanged as its
    // last step.
    for (QComboBox* box : {cmbHR, cmbMIN, cmbAMPM})
        connect(box, &QComboBox::editTextChanged, this, &OptionsFrm::reminderChanged);
    connect(rmdDate, &QDateEdit::dateChanged, this, &OptionsFrm::reminderChanged);
    connect(txtReminder, &QPlainTextEdit::textChanged, this, &OptionsFrm::reminderChanged);
    connect(cmdSetBakColor, &QPushButton::clicked, this, &OptionsFrm::cmdSetBakColorClick);
    connect(cmdTxtColor, &QPushButton::clicked, this, &OptionsFrm::cmdTxtColorClick);
    connect(chkOnTop, &QCheckBox::toggled, this, &OptionsFrm::chkOnTopClick);
    // This handler can re-enter itself. When the box is ticked and the start-up entry cannot be
    // written, it unticks the box; that fires toggled again, and the inner call deletes the entry
    // and stores false. The outer call then returns without storing anything.
    connect(chkWinSt, &QCheckBox::toggled, this, &OptionsFrm::chkWinStClick);
    connect(chkStMin, &QCheckBox::toggled, this, &OptionsFrm::chkStMinClick);
}

// For example, Show sets activatedSinceShown_ to false, and the first WindowActivate sets it to
// true and clears both flags. If the user then edits the note and a message box opens and closes,
// the next WindowActivate finds true and leaves gReminderChanged set, so the unsaved edit is still
// known.
bool OptionsFrm::event(QEvent* event)
{
    if (event->type() == QEvent::Show) {
        activatedSinceShown_ = false;
    } else if (event->type() == QEvent::WindowActivate && !activatedSinceShown_) {
        activatedSinceShown_ = true;
        state_.gReminderChanged = false;
        state_.gReminderInvalid = false;
    }
    // The events looked at above are passed on like all others, so Qt's own handling of showing
    // and activation still runs.
    return QWidget::event(event);
}

} // namespace quillory
