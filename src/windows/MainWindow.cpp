// The main window made: its frame and timers, its contents in their order
// when first shown, the menus, and the engine attached to it. What it does
// lives beside it: MainEditor*.cpp, MainShell.cpp, MainTray.cpp and
// MainLanguage.cpp.

#include "MainWindow.h"

#include "AlertBox.h"
#include "QuestionBox.h"
#include "FreeMemory.h"
#include "LanguageStep.h"
#include "Look.h"
#include "PictureButton.h"
#include "QtTicker.h"
#include "ScreenCentring.h"
#include "NoteWindow.h"
#include "engine/EngineContext.h"
#include "engine/ReminderEngine.h"
#include "language/HiveNotices.h"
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
    setObjectName(QStringLiteral("MainForm"));
    buildWindow();
    buildTray();
    // The window sees the keys of all its controls first.
    qApp->installEventFilter(this);

    if (m_services.startupNet)
        m_services.startupNet(m_key, m_dates);

    // The create event: the tray icon, then the first-start rule.
    addTrayIcon();
    m_showAtStart = !m_key.exists(global::PierwszeUruchomienie);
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

    Timer1 = makeTimer(this, "Timer1", 20000, false);
    Timer2 = makeTimer(this, "Timer2", 60000, true);
    Timer3 = makeTimer(this, "Timer3", 1000, false);
    Timer5 = makeTimer(this, "Timer5", 80, false);
    Timer6 = makeTimer(this, "Timer6", 80, false);
    m_countdownTicker = std::make_unique<QtTicker>(Timer3);
    // The first due check comes a minute after start-up and 20 s later; from
    // then on every 20 s.
    connect(Timer2, &QTimer::timeout, this, [this] {
        if (!Timer1->isActive())
            Timer1->start();
    });
}

// In the order the window has always made them: the background, the editor,
// the clock picture and the button, then the menus.
void MainWindow::buildContents()
{
    QWidget* client = centralWidget();
    Image2 = new Picture(client, "Image2");
    Image2->setGeometry(0, 0, 534, 490);
    Image2->setScaledContents(true);
    Image2->setPicture(QStringLiteral(":/pictures/window-background.svg"));
    buildEditor(client);
    Image3 = new Picture(client, "Image3");
    Image3->setGeometry(463, 441, 46, 37);
    Image3->setPicture(QStringLiteral(":/pictures/clock.svg"));
    Image3->setToolTip(QStringLiteral("Zegar tyka ... :)"));
    Image3->hide();
    BitBtn1 = new QPushButton(QStringLiteral("Minimalizuj"), client);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn1->setGeometry(136, 446, 259, 30);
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
    www_prod_1->setText(m_homeAddress);
    nameControls();
    if (m_keptFields) {
        TrackBar1->setValue(m_keptSlot);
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
    const std::pair<QTimer*, QWidget*> blinks[] = {{Timer5, Image3}, {Timer6, CheckBox8}};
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
    Image2 = Image1 = Image4 = Image3 = nullptr;
    Panel1 = Panel24 = Panel88 = Panel2 = nullptr;
    Label4 = Label9 = nullptr;
    ComboBox9 = ComboBox10 = nullptr;
    Label1 = Image202 = Image201 = Image6 = Label3 = nullptr;
    RadioButton4 = RadioButton5 = RadioButton3 = RadioButton1 = RadioButton2 = nullptr;
    TrackBar1 = nullptr;
    Memo1 = nullptr;
    CheckBox8 = nullptr;
    BitBtn2 = BitBtn1 = nullptr;
    holders.fill(nullptr);
    selectors.fill(nullptr);
    dayBoxes.fill(nullptr);
    Plik1 = Opcje1 = Pomoc1 = nullptr;
    NoweZadanie1 = Zapisz1 = Otworz1 = Koniec2 = Zadania1 = Opcje2 = Archiwum1 = Polski1 =
        English1 = UsunZadania1 = Oprogramie2 = Darowizna1 = www_prod_1 = nullptr;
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
        www_prod_1->setText(address);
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

    Plik1 = bar->addMenu(QStringLiteral("Plik"));
    Plik1->setObjectName(QStringLiteral("Plik1"));
    NoweZadanie1 = item(Plik1, "NoweZadanie1", "Nowe Zadanie");
    separator(Plik1, "N6");
    Zapisz1 = item(Plik1, "Zapisz1", "Zapisz ...");
    Otworz1 = item(Plik1, "Otworz1", "Otwórz ...");
    separator(Plik1, "N5");
    Koniec2 = item(Plik1, "Koniec2", "Zakończ");

    Zadania1 = bar->addAction(QStringLiteral("Zadania F7"));
    Zadania1->setObjectName(QStringLiteral("Zadania1"));

    Opcje1 = bar->addMenu(QStringLiteral("Opcje"));
    Opcje1->setObjectName(QStringLiteral("Opcje1"));
    Opcje2 = item(Opcje1, "Opcje2", "Opcje programu");
    Archiwum1 = item(Opcje1, "Archiwum1", "Archiwum");
    separator(Opcje1, "N1");
    Polski1 = item(Opcje1, "Polski1", "PL");
    Polski1->setCheckable(true);
    Polski1->setChecked(true);
    English1 = item(Opcje1, "English1", "EN");
    English1->setCheckable(true);
    separator(Opcje1, "N7");
    UsunZadania1 = item(Opcje1, "UsunZadania1", "Usuń Zadania");

    Pomoc1 = bar->addMenu(QStringLiteral("Pomoc"));
    Pomoc1->setObjectName(QStringLiteral("Pomoc1"));
    Oprogramie2 = item(Pomoc1, "Oprogramie2", "O programie");
    Darowizna1 = item(Pomoc1, "Darowizna1", "Dotacja dla autora");
    separator(Pomoc1, "N4");
    www_prod_1 = item(Pomoc1, "www_prod_1", "");

    connect(NoweZadanie1, &QAction::triggered, this, &MainWindow::newTask);
    connect(Zapisz1, &QAction::triggered, this, &MainWindow::exportTasks);
    connect(Otworz1, &QAction::triggered, this, &MainWindow::importTasks);
    connect(Koniec2, &QAction::triggered, this, &MainWindow::requestQuit);
    connect(Zadania1, &QAction::triggered, this, [this] { emit taskTableRequested(false); });
    connect(Opcje2, &QAction::triggered, this, &MainWindow::optionsRequested);
    connect(Archiwum1, &QAction::triggered, this, &MainWindow::openArchive);
    // The check marks follow the language in force; the language step moves
    // them.
    for (QAction* language : {Polski1, English1})
        connect(language, &QAction::triggered, this, [this, language] {
            Polski1->setChecked(!m_services.catalogue.isEnglish());
            English1->setChecked(m_services.catalogue.isEnglish());
            emit languageRequested(language == English1 ? Language::English : Language::Polish);
        });
    connect(UsunZadania1, &QAction::triggered, this, &MainWindow::deleteAllTasks);
    connect(Oprogramie2, &QAction::triggered, this, &MainWindow::aboutRequested);
    connect(Darowizna1, &QAction::triggered, this, [this] { emit webActionRequested(2); });
    connect(www_prod_1, &QAction::triggered, this, [this] { emit webActionRequested(1); });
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
    connect(Timer1, &QTimer::timeout, this, &MainWindow::dueCheckTick);
    connect(Timer3, &QTimer::timeout, this, &MainWindow::countdownTick);
    // The countdown started by firing counts from the note's arrival: its
    // first tick right away, then one a second, so that the user has the
    // whole countdown to close the note.
    connect(m_note, &NoteWindow::arrived, this, [this] {
        if (!Timer3->isActive())
            return;
        Timer3->start();
        QMetaObject::invokeMethod(this, &MainWindow::countdownTick, Qt::QueuedConnection);
    });
}

void MainWindow::finishStartup()
{
    if (m_showAtStart)
        show();
}

} // namespace plumtick
