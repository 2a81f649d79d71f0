// SPDX-License-Identifier: GPL-3.0-or-later
#include "syncwindow/SyncWindow.h"

#include "syncwindow/SyncRunner.h"
#include "system/FitOnScreen.h"
#include "system/ScreenInfo.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>

namespace quillory {

namespace {

// Builds the Sync window's controls and fills them from the book through store_. The constructor
// makes the controls first, because the signal handlers and the show functions write to them, and
// places the window last, when its contents are known. The runner works on another thread and
// answers with signals, which reach the window on its own thread. showAccount(), showLastOutcome()
// and showConflicts() each read the store afresh, so they can be called again after a change.
template <typename Control>
Control* named(Control* control, const char* objectName, const QString& spoken)
{
    control->setObjectName(QString::fromLatin1(objectName));
    control->setAccessibleName(spoken);
    return control;
}

// The buddy lets the letter after "&" in the caption move the focus to the control. A caption
// without "&", such as "Last result:", has no such key.
QLabel* captionFor(QWidget* control, const QString& text)
{
    auto* caption = new QLabel(text);
    caption->setBuddy(control);
    return caption;
}

} // namespace

// store_ is made from the member book_, as the parameter has been moved from by then. This needs
// book_ to stay declared before store_ in the class.
SyncWindow::SyncWindow(std::shared_ptr<Database> book, SyncRunner& runner, SyncBackend& backend,
                       MessageBoxes& messages, const ScreenInfo& screen)
    : QWidget(nullptr, Qt::Window), book_(std::move(book)), store_(*book_), runner_(runner),
      backend_(backend), messages_(messages)
{
    setObjectName(QStringLiteral("SyncWindow"));
    setWindowTitle(QStringLiteral("Quillory Sync"));
    setWindowIcon(QIcon(QStringLiteral(":/icons/quillory.svg")));
    // Closing destroys the window. BackgroundSync holds it in a QPointer, which then turns null,
    // so the next showWindow() makes a new one.
    setAttribute(Qt::WA_DeleteOnClose);
    buildControls();
    // Naming this window as the receiver ends the connections with it, so it may be closed while a
    // sync or a search is still running.
    connect(&runner_, &SyncRunner::addressBooksFound, this, &SyncWindow::addressBooksFound);
    connect(&runner_, &SyncRunner::discoveryFailed, this, &SyncWindow::discoveryFailed);
    connect(&runner_, &SyncRunner::syncStarted, this,
            [this] { setStatus(QStringLiteral("Syncing...")); });
    connect(&runner_, &SyncRunner::syncFinished, this,
            [this](const SyncJobResult& run) { syncFinished(run); });
    // No syncFinished() follows a skipped sync, so the button has to be enabled again here.
    connect(&runner_, &SyncRunner::syncSkipped, this, [this] {
        setStatus({});
        cmdSyncNow->setEnabled(true);
    });
    showAccount();
    showLastOutcome();
    showConflicts();
    placeOnScreen(screen);
}

SyncWindow::~SyncWindow() = default;

// The controls are made first, then laid out, then connected. Values set while they are made
// therefore call none of the window's own functions.
void SyncWindow::buildControls()
{
    txtServer = named(new QLineEdit, "txtServer", QStringLiteral("Server"));
    txtServer->setPlaceholderText(QStringLiteral("https://example.com/remote.php/dav"));
    // Widths are measured in letters of the window's font, so they grow with it.
    txtServer->setMinimumWidth(fontMetrics().horizontalAdvance(QLatin1Char('x')) * 40);
    txtUser = named(new QLineEdit, "txtUser", QStringLiteral("User"));
    txtPassword = named(new QLineEdit, "txtPassword", QStringLiteral("Password"));
    txtPassword->setEchoMode(QLineEdit::Password);
    cmdFind = named(new QPushButton(QStringLiteral("Find address books")), "cmdFind",
                    QStringLiteral("Find address books"));
    cmbAddressBook = named(new QComboBox, "cmbAddressBook", QStringLiteral("Address book"));
    spnInterval = named(new QSpinBox, "spnInterval", QStringLiteral("Sync every (minutes)"));
    // From one minute to a day, 1440 minutes.
    spnInterval->setRange(1, 24 * 60);
    spnInterval->setValue(SyncAccount().intervalMinutes);
    spnInterval->setSuffix(QStringLiteral(" min"));
    cmdSyncNow = named(new QPushButton(QStringLiteral("Sync now")), "cmdSyncNow",
                       QStringLiteral("Sync now"));
    lblLastResult = named(new QLabel, "lblLastResult", QStringLiteral("Last result"));
    lblLastResult->setWordWrap(true);
    lblLastResult->setMinimumWidth(fontMetrics().horizontalAdvance(QLatin1Char('x')) * 28);
    lblLastResult->setTextInteractionFlags(Qt::TextSelectableByMouse);
    cmdGoOn = named(new QPushButton(QStringLiteral("Sync and delete...")), "cmdGoOn",
                    QStringLiteral("Sync and delete"));
    lblStatus = named(new QLabel, "lblStatus", QStringLiteral("Status"));
    lblStatus->setWordWrap(true);
    tblConflicts = named(new QTableWidget(0, 4), "tblConflicts", QStringLiteral("Conflicts"));
    tblConflicts->setHorizontalHeaderLabels({QStringLiteral("Contact"), QStringLiteral("Field"),
                                             QStringLiteral("Mine"), QStringLiteral("Theirs")});
    tblConflicts->setSelectionBehavior(QAbstractItemView::SelectRows);
    // One row at a time, as chosenConflict() gives back a single id.
    tblConflicts->setSelectionMode(QAbstractItemView::SingleSelection);
    tblConflicts->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tblConflicts->verticalHeader()->hide();
    tblConflicts->horizontalHeader()->setStretchLastSection(true);
    tblConflicts->setMinimumHeight(fontMetrics().height() * 5);
    cmdKeepMine = named(new QPushButton(QStringLiteral("Keep mine")), "cmdKeepMine",
                        QStringLiteral("Keep mine"));
    cmdKeepTheirs = named(new QPushButton(QStringLiteral("Keep theirs")), "cmdKeepTheirs",
                          QStringLiteral("Keep theirs"));
    cmdRemove = named(new QPushButton(QStringLiteral("Remove account...")), "cmdRemove",
                      QStringLiteral("Remove account"));

    // The account on the left, the sync and how it went on the right, the conflicts below.
    auto* account = new QFormLayout;
    account->setFieldGrowthPolicy(QFormLayout::ExpandingFieldsGrow);
    account->addRow(captionFor(txtServer, QStringLiteral("&Server:")), txtServer);
    account->addRow(captionFor(txtUser, QStringLiteral("&User:")), txtUser);
    account->addRow(captionFor(txtPassword, QStringLiteral("&Password:")), txtPassword);
    account->addRow(QString(), cmdFind);
    account->addRow(captionFor(cmbAddressBook, QStringLiteral("&Address book:")), cmbAddressBook);
    account->addRow(captionFor(spnInterval, QStringLiteral("Sync &every:")), spnInterval);

    auto* syncButtons = new QHBoxLayout;
    syncButtons->addWidget(cmdSyncNow);
    syncButtons->addWidget(cmdGoOn);
    syncButtons->addStretch();
    auto* sync = new QVBoxLayout;
    sync->addLayout(syncButtons);
    sync->addWidget(captionFor(lblLastResult, QStringLiteral("Last result:")));
    sync->addWidget(lblLastResult);
    sync->addWidget(lblStatus);
    sync->addStretch();

    auto* top = new QHBoxLayout;
    top->addLayout(account, 3);
    top->addSpacing(fontMetrics().horizontalAdvance(QLatin1Char('x')) * 2);
    top->addLayout(sync, 2);

    auto* conflictButtons = new QHBoxLayout;
    conflictButtons->addWidget(cmdKeepMine);
    conflictButtons->addWidget(cmdKeepTheirs);
    conflictButtons->addStretch();
    conflictButtons->addWidget(cmdRemove);

    // The controls were made without a parent. They become the window's children, and are deleted
    // with it, once their layouts are added to this one.
    auto* column = new QVBoxLayout(this);
    column->addLayout(top);
    column->addWidget(captionFor(tblConflicts, QStringLiteral("&Conflicts:")));
    // Only the table has a stretch factor here, so it takes the spare height.
    column->addWidget(tblConflicts, 1);
    column->addLayout(conflictButtons);

    connect(cmdFind, &QPushButton::clicked, this, &SyncWindow::findAddressBooks);
    // activated comes only from the user's choice, so filling the box in code does not choose a
    // book. valueChanged below also comes from setValue(), which is why showAccount() blocks it.
    connect(cmbAddressBook, &QComboBox::activated, this, &SyncWindow::chooseAddressBook);
    connect(spnInterval, &QSpinBox::valueChanged, this, &SyncWindow::changeInterval);
    connect(cmdSyncNow, &QPushButton::clicked, this, &SyncWindow::syncNow);
    connect(cmdGoOn, &QPushButton::clicked, this, &SyncWindow::goOnAndDelete);
    connect(cmdKeepMine, &QPushButton::clicked, this, &SyncWindow::keepMine);
    connect(cmdKeepTheirs, &QPushButton::clicked, this, &SyncWindow::keepTheirs);
    connect(cmdRemove, &QPushButton::clicked, this, &SyncWindow::removeAccount);
    connect(tblConflicts, &QTableWidget::itemSelectionChanged, this, [this] {
        const bool chosen = chosenConflict().has_value();
        cmdKeepMine->setEnabled(chosen);
        cmdKeepTheirs->setEnabled(chosen);
    });
}

// The whole window inside the screen's usable area, in the middle of it: as large as its
// controls want, or as the area allows (the conflicts' list is the part that gives way).
void SyncWindow::placeOnScreen(const ScreenInfo& screen)
{
    const QRect area = screen.available();
    const QSize frame(24, 48); // room for the window manager's frame and title bar
    QSize wanted = sizeHint();
    // Labels that wrap need more height when the window is narrower, which sizeHint() alone may
    // not allow for; the larger height is taken.
    if (layout()->hasHeightForWidth())
        wanted.setHeight(std::max(wanted.height(), layout()->totalHeightForWidth(wanted.width())));
    // In an area of 1920 by 1080 the contents get at most 1896 by 1032, which leaves room for the
    // frame.
    resize(wanted.boundedTo(area.size() - frame));
    // Taking the window's own middle from the area's gives the top left corner: for 800 by 600 in
    // an area of 1920 by 1080 starting at 0,0 that is 959 - 399 = 560 and 539 - 299 = 240. The
    // size passed on includes the frame.
    move(fitOnScreen(QRect(area.center() - rect().center(), size() + frame), area));
}

void SyncWindow::keyPressEvent(QKeyEvent* event)
{
    // A plain QWidget, unlike a QDialog, does not close on Escape by itself.
    if (event->key() == Qt::Key_Escape) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

void SyncWindow::showAccount()
{
    const auto account = store_.account();
    found_.clear();
    cmbAddressBook->clear();
    // The box stays empty even when there is a password; the placeholder tells where it comes
    // from.
    txtPassword->clear();
    // Without an account the server, user and interval fields keep what they hold.
    if (!account) {
        txtPassword->setPlaceholderText({});
        cmdRemove->setEnabled(false);
        return;
    }
    txtServer->setText(account->url);
    txtServer->setCursorPosition(0); // the server's name, not the end of its path
    txtUser->setText(account->user);
    // found_ and the box are cleared and filled together, so index 0 means the same address book
    // in both.
    found_.append({QUrl(account->url), account->addressBook, account->vcard4});
    cmbAddressBook->addItem(account->addressBook);
    {
        // Showing the stored interval must not count as the user changing it: without the blocker
        // setValue() would call changeInterval(). The signals come back at the end of this block.
        const QSignalBlocker quiet(spnInterval);
        spnInterval->setValue(account->intervalMinutes);
    }
    showPasswordSource(*account);
}

// An account with a password command shows that command; one without is shown as using the
// keyring. Called only when there is an account, so there is also one to remove.
void SyncWindow::showPasswordSource(const SyncAccount& account)
{
    txtPassword->setPlaceholderText(account.passwordCommand.isEmpty()
                                        ? QStringLiteral("kept in the keyring")
                                        : QStringLiteral("from: %1").arg(account.passwordCommand));
    cmdRemove->setEnabled(true);
}

void SyncWindow::showLastOutcome()
{
    const auto last = store_.lastOutcome();
    // Set before the early return, so that the button is hidden as well when there is no outcome
    // yet. Status 3 is the safety stop, the one case it is meant for.
    cmdGoOn->setVisible(last && last->status == 3);
    if (!last) {
        lblLastResult->setText(QStringLiteral("Not synced yet."));
        return;
    }
    const QString when = QLocale().toString(last->at.toLocalTime(), QLocale::ShortFormat);
    // Both values go into one arg() call, which replaces them in a single pass: a "%1" inside the
    // summary stays as it is. This text stands for any status but 1 and 3.
    QString text = QStringLiteral("%1: %2").arg(when, last->summary);
    if (last->status == 1)
        text = QStringLiteral("%1: failed: %2").arg(when, last->summary);
    else if (last->status == 3)
        text = QStringLiteral("%1: stopped for safety: %2").arg(when, last->summary);
    // The pause adds a line to whichever text was chosen, so the reason stays readable above it.
    if (last->paused)
        text += QStringLiteral("\nSyncing is paused until the password is typed again.");
    lblLastResult->setText(text);
}

void SyncWindow::showConflicts()
{
    const auto conflicts = store_.conflicts();
    // The rows are filled anew: no row stays chosen for a conflict it no longer shows.
    tblConflicts->clearSelection();
    tblConflicts->setRowCount(int(conflicts.size()));
    for (int row = 0; row < int(conflicts.size()); ++row) {
        const SyncConflict& conflict = conflicts[size_t(row)];
        // The order must match the header labels set in buildControls().
        const QString cells[] = {conflict.contactName, conflict.field, conflict.mine,
                                 conflict.theirs};
        for (int column = 0; column < 4; ++column) {
            auto* item = new QTableWidgetItem(cells[column]);
            // Each cell carries the conflict's id; chosenConflict() reads it from the first
            // column. setItem() then hands the item to the table, which deletes the one it
            // replaces.
            item->setData(Qt::UserRole, conflict.id);
            tblConflicts->setItem(row, column, item);
        }
    }
    tblConflicts->resizeColumnsToContents();
    // clearSelection() sends no signal when no row was chosen, as on the first filling, so the
    // buttons are turned off here too.
    cmdKeepMine->setEnabled(false);
    cmdKeepTheirs->setEnabled(false);
}

std::optional<qint64> SyncWindow::chosenConflict() const
{
    const auto rows = tblConflicts->selectionModel()->selectedRows();
    if (rows.isEmpty())
        return std::nullopt;
    // The first cell is there for every row, because showConflicts() fills all four columns.
    return tblConflicts->item(rows.first().row(), 0)->data(Qt::UserRole).toLongLong();
}

void SyncWindow::setStatus(const QString& text)
{
    lblStatus->setText(text);
}

} // namespace quillory
