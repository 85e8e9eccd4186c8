// The main window made: its frame and timers, its contents in their order
// when first shown, the menus, and the engine attached to it. What it does
// lives beside it: MainWindowControls.cpp, MainWindowEditor.cpp,
// MainWindowKeys.cpp, MainWindowShell.cpp, MainWindowTray.cpp and
// MainWindowLanguage.cpp.

#include "MainWindow.h"

#include "AlertBox.h"
#include "FreeMemory.h"
#include "LanguageStep.h"
#include "Look.h"
#include "NoteWindow.h"
#include "PictureButton.h"
#include "QtTicker.h"
#include "QuestionBox.h"
#include "ScreenCentring.h"
#include "engine/EngineContext.h"
#include "engine/ReminderEngine.h"
#include "language/HiveNotices.h"
#include "language/ObjectNames.h"
#include "platform/Paths.h"
#include "store/Hive.h"
#include "store/RegistryError.h"
#include "store/ValueNames.h"
#include "taskfile/TaskFile.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLayout>
#include <QMenuBar>
#include <QPushButton>
#include <QSlider>
#include <QTimer>
#include <utility>

namespace plumtick {

namespace {

RegKey openMainKey(const std::filesystem::path& hiveFile, std::shared_ptr<Hive>& hive)
{
    try {
        hive = Hive::open(hiveFile);
        return hive->openKey(std::string(MainKeyPath));
    } catch (const RegistryError& error) {
        throw FatalStartup{QStringLiteral("Problem ... Run15"), QString::fromUtf8(error.what())};
    }
}

std::filesystem::path openDataFolder()
{
    const DataFolder prepared = prepareDataFolder();
    if (!prepared.problem.empty())
        throw FatalStartup{QString::fromStdString(prepared.problem),
                           QString::fromStdString(prepared.detail)};
    return prepared.folder;
}

QTimer* makeTimer(QObject* parent, const char* name, int interval, bool enabled)
{
    auto* timer = new QTimer(parent);
    timer->setObjectName(QString::fromLatin1(name));
    timer->setInterval(interval);
    if (enabled)
        timer->start();
    return timer;
}

} // namespace

MainWindow::MainWindow(MainServices services)
    : m_services(std::move(services)), m_key(openMainKey(m_services.hiveFile, m_hive)),
      m_dates(m_services.clock), m_dataFolder(openDataFolder())
{
    m_hive->setNoticeHandler([this](const HiveNotice& notice) {
        showNotice(QString::fromStdString(hiveNoticeText(notice, catalogue().language())));
    });
    look::ensurePictures();
    setObjectName(QString::fromLatin1(names::window::mainWindow));
    buildWindow();
    buildTray();
    // The window sees the keys of all its controls first.
    qApp->installEventFilter(this);

    if (m_services.startupNet)
        m_services.startupNet(m_key, m_dates);

    // The create event: the tray icon, then the first-start rule.
    addTrayIcon();
    m_showAtStart = !m_key.exists(global::FirstStart);
}

MainWindow::~MainWindow()
{
    m_hive->setNoticeHandler({});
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
    client->setFixedSize(534, 490);
    look::setBackground(client, Qt::white);
    setCentralWidget(client);
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    new ScreenCentring(this);

    dueTimer = makeTimer(this, names::mainWindow::dueTimer, 20000, false);
    minuteTimer = makeTimer(this, names::mainWindow::minuteTimer, 60000, true);
    countdownTimer = makeTimer(this, names::mainWindow::countdownTimer, 1000, false);
    clockBlinkTimer = makeTimer(this, names::mainWindow::clockBlinkTimer, 80, false);
    tickBlinkTimer = makeTimer(this, names::mainWindow::tickBlinkTimer, 80, false);
    m_countdownTicker = std::make_unique<QtTicker>(countdownTimer);
    // The first due check comes a minute after start-up and 20 s later; from
    // then on every 20 s.
    connect(minuteTimer, &QTimer::timeout, this, [this] {
        if (!dueTimer->isActive())
            dueTimer->start();
    });
}

// In the order the window has always made them: the background, the editor,
// the clock picture and the button, then the menus.
void MainWindow::buildContents()
{
    QWidget* client = centralWidget();
    windowPicture = new Picture(client, names::mainWindow::windowPicture);
    windowPicture->setGeometry(0, 0, 534, 490);
    windowPicture->setScaledContents(true);
    windowPicture->setPicture(QStringLiteral(":/pictures/window-background.svg"));
    buildEditor(client);
    clockPicture = new Picture(client, names::mainWindow::clockPicture);
    clockPicture->setGeometry(463, 441, 46, 37);
    clockPicture->setPicture(QStringLiteral(":/pictures/clock.svg"));
    clockPicture->setToolTip(QStringLiteral("Zegar tyka ... :)"));
    clockPicture->hide();
    minimizeButton = new QPushButton(QStringLiteral("Minimalizuj"), client);
    minimizeButton->setObjectName(QString::fromLatin1(names::mainWindow::minimizeButton));
    minimizeButton->setGeometry(136, 446, 259, 30);
    buildMenus();
    connectEditor();
    arrangeKeyboard();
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
    if (m_services.catalogue.isEnglish())
        applyEnglishLayout();
    followLanguage();
    homePageAction->setText(m_homeAddress);
    nameControls();
    if (m_keptFields) {
        slotSlider->setValue(m_keptSlot);
        showFields(*m_keptFields);
        m_keptFields.reset();
        paintSelectors(m_keptSlot);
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
    // A blink under way ends as it would have, with the blinking control on.
    const std::pair<QTimer*, QWidget*> blinks[] = {{clockBlinkTimer, clockPicture},
                                                   {tickBlinkTimer, deleteTick}};
    for (const auto& [timer, blinking] : blinks)
        if (timer->isActive()) {
            timer->stop();
            blinking->show();
        }
    m_blinkCounter = 0;
    m_keptSlot = currentSlot();
    m_keptFields = fieldsFromControls();
    m_contentsBuilt = false;
    m_boxKeysDown.clear();
    m_leavingBox = false;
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
    windowPicture = editorPicture = memoPicture = clockPicture = nullptr;
    editorPanel = headerPanel = timeFrame = memoPanel = nullptr;
    timeOfLabel = reminderLabel = nullptr;
    hourBox = minuteBox = nullptr;
    startDateLink = shutdownOffButton = shutdownOnButton = deleteButton = runProgramLink = nullptr;
    amButton = pmButton = onceButton = everyDayButton = weekdaysButton = nullptr;
    slotSlider = nullptr;
    messageBox = nullptr;
    deleteTick = nullptr;
    saveButton = minimizeButton = nullptr;
    holders.fill(nullptr);
    selectors.fill(nullptr);
    dayBoxes.fill(nullptr);
    fileMenu = optionsMenu = helpMenu = nullptr;
    newTaskAction = exportAction = importAction = quitAction = taskTableAction = optionsAction =
        archiveAction = polishAction = englishAction = deleteAllAction = aboutAction =
            donateAction = homePageAction = nullptr;
}

void MainWindow::setVisible(bool visible)
{
    if (visible)
        ensureContents();
    QMainWindow::setVisible(visible);
}

void MainWindow::setHomeAddress(const QString& address)
{
    m_homeAddress = address;
    if (m_contentsBuilt)
        homePageAction->setText(address);
}

void MainWindow::buildMenus()
{
    QMenuBar* bar = menuBar();
    bar->setObjectName(QStringLiteral("MainMenu1"));
    auto item = [](QMenu* menu, const char* name, const char* caption) {
        QAction* action = menu->addAction(QString::fromUtf8(caption));
        action->setObjectName(QString::fromLatin1(name));
        return action;
    };
    auto separator = [](QMenu* menu, const char* name) {
        menu->addSeparator()->setObjectName(QString::fromLatin1(name));
    };

    fileMenu = bar->addMenu(QStringLiteral("Plik"));
    fileMenu->setObjectName(QString::fromLatin1(names::mainWindow::fileMenu));
    newTaskAction = item(fileMenu, names::mainWindow::newTaskAction, "Nowe Zadanie");
    separator(fileMenu, "N6");
    exportAction = item(fileMenu, names::mainWindow::exportAction, "Zapisz ...");
    importAction = item(fileMenu, names::mainWindow::importAction, "Otwórz ...");
    separator(fileMenu, "N5");
    quitAction = item(fileMenu, names::mainWindow::quitAction, "Zakończ");

    taskTableAction = bar->addAction(QStringLiteral("Zadania F7"));
    taskTableAction->setObjectName(QString::fromLatin1(names::mainWindow::taskTableAction));

    optionsMenu = bar->addMenu(QStringLiteral("Opcje"));
    optionsMenu->setObjectName(QString::fromLatin1(names::mainWindow::optionsMenu));
    optionsAction = item(optionsMenu, names::mainWindow::optionsAction, "Opcje programu");
    archiveAction = item(optionsMenu, names::mainWindow::archiveAction, "Archiwum");
    separator(optionsMenu, "N1");
    polishAction = item(optionsMenu, names::mainWindow::polishAction, "PL");
    polishAction->setCheckable(true);
    polishAction->setChecked(true);
    englishAction = item(optionsMenu, names::mainWindow::englishAction, "EN");
    englishAction->setCheckable(true);
    separator(optionsMenu, "N7");
    deleteAllAction = item(optionsMenu, names::mainWindow::deleteAllAction, "Usuń Zadania");

    helpMenu = bar->addMenu(QStringLiteral("Pomoc"));
    helpMenu->setObjectName(QString::fromLatin1(names::mainWindow::helpMenu));
    aboutAction = item(helpMenu, names::mainWindow::aboutAction, "O programie");
    donateAction = item(helpMenu, names::mainWindow::donateAction, "Dotacja dla autora");
    separator(helpMenu, "N4");
    homePageAction = item(helpMenu, names::mainWindow::homePageAction, "");

    connect(newTaskAction, &QAction::triggered, this, &MainWindow::newTask);
    connect(exportAction, &QAction::triggered, this, &MainWindow::exportTasks);
    connect(importAction, &QAction::triggered, this, &MainWindow::importTasks);
    connect(quitAction, &QAction::triggered, this, &MainWindow::requestQuit);
    connect(taskTableAction, &QAction::triggered, this, [this] { emit taskTableRequested(false); });
    connect(optionsAction, &QAction::triggered, this, &MainWindow::optionsRequested);
    connect(archiveAction, &QAction::triggered, this, &MainWindow::openArchive);
    // The check marks follow the language in force; the language step moves
    // them.
    for (QAction* language : {polishAction, englishAction})
        connect(language, &QAction::triggered, this, [this, language] {
            polishAction->setChecked(!m_services.catalogue.isEnglish());
            englishAction->setChecked(m_services.catalogue.isEnglish());
            emit languageRequested(language == englishAction ? Language::English
                                                             : Language::Polish);
        });
    connect(deleteAllAction, &QAction::triggered, this, &MainWindow::deleteAllTasks);
    connect(aboutAction, &QAction::triggered, this, &MainWindow::aboutRequested);
    connect(donateAction, &QAction::triggered, this, [this] { emit webActionRequested(2); });
    connect(homePageAction, &QAction::triggered, this, [this] { emit webActionRequested(1); });
}

void MainWindow::attach(AlertBox* alert, NoteWindow* note, QuestionBox* question)
{
    m_alert = alert;
    m_note = note;
    m_question = question;
    m_alert->setMainWindow(this);
    m_question->setMainWindow(this);
    m_note->setMainWindow(this);
    m_note->setSettings(&m_settings);
    m_alert->setCatalogue(&m_services.catalogue);
    m_question->setCatalogue(&m_services.catalogue);
    m_note->setCatalogue(&m_services.catalogue);
    m_engine = std::make_unique<ReminderEngine>(
        EngineContext{m_key, m_dates, m_services.catalogue, *m_note, *m_alert, m_services.launcher,
                      m_services.powerOff, *m_countdownTicker, m_settings, m_dataFolder});
    // The due check's timer does not fire again while its handler waits in a
    // box: the boxes it raises are shown once the handler has returned, so
    // that the checks go on while a box waits for the user.
    m_engine->setAlertDefer(
        [this](std::function<void()> show) { QTimer::singleShot(0, this, std::move(show)); });
    m_note->setCloseHandler([this](CloseCode code) { return m_engine->closeNote(code); });
    connect(m_note, &NoteWindow::slotDeleted, this, &MainWindow::noteSlotDeleted);
    connect(m_note, &NoteWindow::shownChanged, this, &MainWindow::noteInTray);
    connect(dueTimer, &QTimer::timeout, this, &MainWindow::dueCheckTick);
    connect(countdownTimer, &QTimer::timeout, this, &MainWindow::countdownTick);
    // The countdown started by firing counts from the note's arrival: its
    // first tick right away, then one a second, so that the user has the
    // whole countdown to close the note.
    connect(m_note, &NoteWindow::arrived, this, [this] {
        if (!countdownTimer->isActive())
            return;
        countdownTimer->start();
        QMetaObject::invokeMethod(this, &MainWindow::countdownTick, Qt::QueuedConnection);
    });
}

void MainWindow::finishStartup()
{
    if (m_showAtStart)
        show();
}

} // namespace plumtick
