// The main window made: its frame, its parts, its contents in their order
// when first shown, and the engine attached to it. What it does lives
// beside it: MainWindowShell.cpp (showing, hiding, quitting, talking to the
// user, following the store) and its parts' own files.

#include "MainWindow.h"

#include "AlertBox.h"
#include "CommandKeys.h"
#include "ErrorGuard.h"
#include "FontScale.h"
#include "FreeMemory.h"
#include "LanguageStep.h"
#include "Look.h"
#include "MainMenuBar.h"
#include "NoteWindow.h"
#include "Picture.h"
#include "QuestionBox.h"
#include "ReminderTimers.h"
#include "ScreenCentring.h"
#include "SlotEditorPanel.h"
#include "TaskCommands.h"
#include "TrayIcon.h"
#include "UserMessages.h"
#include "engine/EngineContext.h"
#include "engine/ReminderEngine.h"
#include "language/HiveNotices.h"
#include "language/ObjectNames.h"
#include "store/Hive.h"
#include "store/ValueNames.h"

#include <QApplication>
#include <QLayout>
#include <QPushButton>
#include <QTimer>
#include <utility>

namespace plumtick {

namespace {

// The client area at the default font.
constexpr QSize ClientSize{534, 490};

} // namespace

MainWindow::MainWindow(MainServices services)
    : m_services(std::move(services)), m_store(m_services.hiveFile, m_services.clock)
{
    look::ensurePictures();
    setObjectName(QString::fromLatin1(names::window::mainWindow));
    buildWindow();
    m_tray = new TrayIcon(this);
    m_messages = new UserMessages(this, m_services.catalogue, *m_tray);
    connect(m_messages, &UserMessages::balloonShown, this, &MainWindow::balloonShown);
    m_store.hive->setNoticeHandler([this](const HiveNotice& notice) {
        m_messages->notice(QString::fromStdString(hiveNoticeText(notice, catalogue().language())));
    });
    connectTray();
    // The window sees the keys of all its controls first.
    auto* keys = new CommandKeys(this, [this] { return m_contentsBuilt; });
    connect(keys, &CommandKeys::command, this, &MainWindow::commandKey);
    connect(keys, &CommandKeys::slotChosen, this,
            [this](int slot) { runGuarded(this, [&] { editor().selectSlot(slot); }); });

    if (m_services.startupNet)
        m_services.startupNet(m_store.key, m_store.dates);

    // The create event: the tray icon, then the first-start rule.
    m_tray->add(m_services.wait);
    m_showAtStart = !m_store.key.exists(global::FirstStart);
}

MainWindow::~MainWindow()
{
    m_store.hive->setNoticeHandler({});
    // The engine works on the store: it goes first, not with the children
    // after the store is gone.
    delete m_timers;
}

void MainWindow::buildWindow()
{
    setWindowTitle(QStringLiteral("Plumtick 1.0.8"));
    setWindowIcon(QIcon(QStringLiteral(":/pictures/tray.svg")));
    // Only the close box: the window is hidden, never minimised or resized.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    setFont(look::verdana());

    auto* client = new QWidget(this);
    client->setObjectName(QStringLiteral("client"));
    client->setFixedSize(ClientSize);
    look::setBackground(client, Qt::white);
    setCentralWidget(client);
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    new ScreenCentring(this);
    m_timers = new ReminderTimers(this);
    connect(m_timers, &ReminderTimers::slotDeleted, this, &MainWindow::slotDeleted);
    connect(m_timers, &ReminderTimers::dueCheckDone, this, &MainWindow::dueCheckDone);
    m_commands = new TaskCommands(
        this, TaskCommands::Services{
                  context(), m_store.dataFolder, m_services.desktop,
                  [this](Message title, Message body) { return m_messages->ask(title, body); },
                  [this]() -> Alerts& { return *m_alert; }, m_services.chooseSaveFile,
                  m_services.chooseOpenFile});
    connect(m_commands, &TaskCommands::tasksChanged, this, [this] { editor().showStored(); });
}

// In the order the window has always made them: the background, the editor,
// the clock picture and the button, then the menus.
void MainWindow::buildContents()
{
    QWidget* client = centralWidget();
    auto* windowPicture = new Picture(client, names::mainWindow::windowPicture);
    windowPicture->setGeometry(QRect(QPoint(), ClientSize));
    windowPicture->setScaledContents(true);
    windowPicture->setPicture(QStringLiteral(":/pictures/window-background.svg"));
    m_editor = new SlotEditorPanel(
        client,
        SlotEditorPanel::Services{
            m_store.key, m_store.dates, m_services.catalogue,
            [this](Message message) { m_messages->alert(message); },
            [this](const QString& text) { m_messages->alertText(text); },
            [this](Message title, Message body) { return m_messages->ask(title, body); },
            [this](int slot) { m_timers->engine()->deleteSlot(slot); }, m_services.chooseProgram});
    m_minimizeButton = new QPushButton(QStringLiteral("Minimalizuj"), client);
    m_minimizeButton->setObjectName(QString::fromLatin1(names::mainWindow::minimizeButton));
    m_minimizeButton->setGeometry(136, 446, 259, 30);
    m_menus = new MainMenuBar(m_services.catalogue, this);
    setMenuBar(m_menus);
    connectMenus();
    connect(m_editor, &SlotEditorPanel::startDateLinkClicked, this,
            &MainWindow::startDateLinkClicked);
    connect(m_minimizeButton, &QPushButton::clicked, this, &MainWindow::hideToTray);
    m_editor->setRestingControl(m_minimizeButton);
}

void MainWindow::connectMenus()
{
    connect(m_menus, &MainMenuBar::newTaskRequested, m_editor, &SlotEditorPanel::newTask);
    connect(m_menus, &MainMenuBar::exportRequested, m_commands, &TaskCommands::exportTasks);
    connect(m_menus, &MainMenuBar::importRequested, m_commands, &TaskCommands::importTasks);
    connect(m_menus, &MainMenuBar::quitRequested, this, &MainWindow::requestQuit);
    connect(m_menus, &MainMenuBar::taskTableRequested, this,
            [this] { emit taskTableRequested(false); });
    connect(m_menus, &MainMenuBar::optionsRequested, this, &MainWindow::optionsRequested);
    connect(m_menus, &MainMenuBar::archiveRequested, this, &MainWindow::openArchive);
    connect(m_menus, &MainMenuBar::languageRequested, this, &MainWindow::languageRequested);
    connect(m_menus, &MainMenuBar::deleteAllRequested, this, &MainWindow::deleteAllTasks);
    connect(m_menus, &MainMenuBar::aboutRequested, this, &MainWindow::aboutRequested);
    connect(m_menus, &MainMenuBar::webActionRequested, this, &MainWindow::webActionRequested);
}

void MainWindow::connectTray()
{
    connect(m_tray, &TrayIcon::openRequested, this, [this] { openFromTray(); });
    connect(m_tray, &TrayIcon::taskTableRequested, this, [this] { emit taskTableRequested(true); });
    connect(m_tray, &TrayIcon::aboutRequested, this, &MainWindow::aboutRequested);
    connect(m_tray, &TrayIcon::quitRequested, this, &MainWindow::requestQuit);
    connect(m_tray, &TrayIcon::closeNoteRequested, this,
            [this] { m_note->closeWith(CloseCode::Close); });
}

void MainWindow::ensureContents()
{
    if (m_contentsBuilt)
        return;
    m_contentsBuilt = true;
    buildContents();
    // What the start-up or the other windows set while there were no
    // controls.
    captionsForLateControls(this, &m_services.catalogue);
    // At the desktop's font as it is now: a change while the window is in
    // the tray is followed at its next showing.
    const FontScale scale = FontScale::forWindow(ClientSize, m_menus->sizeHint().height());
    scale.apply(centralWidget());
    scale.fitTexts(centralWidget());
    m_editor->followScale();
    if (m_services.catalogue.isEnglish())
        m_editor->applyEnglishLayout();
    m_menus->followLanguage();
    m_menus->setHomeAddress(m_homeAddress);
    m_editor->nameControls();
    if (m_keptFields) {
        m_editor->showAgain(m_keptSlot, *m_keptFields);
        m_keptFields.reset();
    }
}

void MainWindow::releaseContents()
{
    if (!m_contentsBuilt || isVisible())
        return;
    // Unsaved input stays in the controls for the next showing.
    if (hasUnsavedChanges()) {
        returnFreeMemory();
        return;
    }
    m_editor->endBlinks();
    m_keptSlot = currentSlot();
    m_keptFields = m_editor->fields();
    m_contentsBuilt = false;
    // They go once the events of the moment are over, also those of a box
    // that may be open; then the memory they held goes back.
    auto* gone = new QWidget;
    menuWidget()->setParent(gone);
    for (QWidget* control : centralWidget()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        control->setParent(gone);
    connect(gone, &QObject::destroyed, qApp, [] { QTimer::singleShot(0, &returnWindowMemory); });
    gone->deleteLater();
    // The window's own window-system window goes too, with the image it is
    // painted into; showing the window makes a new one.
    destroy();
    m_editor = nullptr;
    m_menus = nullptr;
    m_minimizeButton = nullptr;
}

void MainWindow::setVisible(bool visible)
{
    if (visible)
        ensureContents();
    QMainWindow::setVisible(visible);
}

void MainWindow::attach(AlertBox* alert, NoteWindow* note, QuestionBox* question)
{
    m_alert = alert;
    m_note = note;
    m_messages->attach(alert, question);
    m_alert->setMainWindow(this);
    question->setMainWindow(this);
    m_note->setMainWindow(this);
    m_note->setSettings(&m_store.settings);
    m_alert->setCatalogue(&m_services.catalogue);
    question->setCatalogue(&m_services.catalogue);
    m_note->setCatalogue(&m_services.catalogue);
    m_timers->drive(std::make_unique<ReminderEngine>(EngineContext{
                        m_store.key, m_store.dates, m_services.catalogue, *m_note, *m_alert,
                        m_services.launcher, m_services.powerOff, m_timers->countdownTicker(),
                        m_store.settings, m_store.dataFolder}),
                    *m_note);
    connect(m_note, &NoteWindow::slotDeleted, this, &MainWindow::slotDeleted);
    // The tray menu's entries for the shown note come and go with it.
    connect(m_note, &NoteWindow::shownChanged, this, [this](bool shown) {
        m_tray->showNoteEntries(shown, m_note->offersPostpone() ? m_note->postponeMenu() : nullptr);
    });
}

void MainWindow::finishStartup()
{
    if (m_showAtStart)
        show();
}

ReminderEngine* MainWindow::engine() const
{
    return m_timers->engine();
}

QSystemTrayIcon* MainWindow::trayIcon() const
{
    return m_tray->icon();
}

bool MainWindow::trayAdded() const
{
    return m_tray->added();
}

} // namespace plumtick
