/*
 * Builds the main window in two stages. The constructor opens the hive's main key and the data
 * folder, makes the timers and the tray icon, and filters the whole application's events. The
 * editor, pictures and menus are made only on the first show, through setVisible and
 * ensureContents. Until then the home address waits in a member, and the language is read from the
 * catalogue when the controls are built. attach then joins the alert, note and question windows
 * and builds the reminder engine; the timers reach the engine only through the connections made
 * there. finishStartup shows the window only on a first start.
 */
#include "MainUnit.h"

#include "AlertUnit.h"
#include "AskAlertUnit.h"
#include "LanguageStep.h"
#include "Look.h"
#include "PictureButton.h"
#include "QtTicker.h"
#include "ScreenCentring.h"
#include "WiadomoscUnit.h"
#include "engine/EngineContext.h"
#include "engine/ReminderEngine.h"
#include "language/HiveNotices.h"
#include "platform/Paths.h"
#include "store/Hive.h"
#include "store/RegistryError.h"
#include "store/ValueNames.h"
#include "taskfile/TransferImage.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QTimer>

namespace plumtick {

namespace {

// The hive goes into the caller's pointer so that it stays open alongside the key. Any
// RegistryError becomes a FatalStartup carrying the error's text, so the window is never made
// without its key.
RegKey openMainKey(const std::filesystem::path& hiveFile, std::shared_ptr<Hive>& hive)
{
    try {
        hive = Hive::open(hiveFile);
        return hive->openKey(std::string(MainKeyPath));
    } catch (const RegistryError& error) {
        throw FatalStartup{QStringLiteral("Problem ... Run15"), QString::fromUtf8(error.what())};
    }
}

// A non-empty problem text means the folder could not be prepared; start-up ends with that text as
// a FatalStartup.
std::filesystem::path openDataFolder()
{
    const DataFolder prepared = prepareDataFolder();
    if (!prepared.problem.empty())
        throw FatalStartup{QString::fromStdString(prepared.problem)};
    return prepared.folder;
}

// Each timer is named so that it can be found by name. When it is not enabled it is left stopped
// until something starts it.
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

TMainForm::TMainForm(MainServices services)
    : m_services(std::move(services)), m_key(openMainKey(m_services.hiveFile, m_hive)),
      m_dates(m_services.clock), m_dataFolder(openDataFolder())
{
    // Each notice is shown in the catalogue's language at the moment it arrives. The handler
    // captures this window, so the destructor clears it.
    m_hive->setNoticeHandler([this](const HiveNotice& notice) {
        showNotice(QString::fromStdString(hiveNoticeText(notice, catalogue().language())));
    });
    look::ensurePictures();
    setObjectName(QStringLiteral("MainForm"));
    buildWindow();
    buildTray();
    // The window sees the keys of all its controls first.
    qApp->installEventFilter(this);

    // Runs the donation rule and the install counter with the main key before the tray icon is
    // added. Nothing happens when the service is empty.
    if (m_services.startupNet)
        m_services.startupNet(m_key, m_dates);

    // The create event: the tray icon, then the first-start rule.
    addTrayIcon();
    // A first start is one where the first-run value is missing. hideToTray writes that value the
    // first time the window hides with nothing unsaved.
    m_showAtStart = !m_key.exists(global::PierwszeUruchomienie);
}

TMainForm::~TMainForm()
{
    // Once the handler is cleared, the hive no longer calls into a window that is being destroyed.
    m_hive->setNoticeHandler({});
}

void TMainForm::buildWindow()
{
    setWindowTitle(QStringLiteral("Plumtick 1.0.8"));
    setWindowIcon(QIcon(QStringLiteral(":/pictures/tray.svg")));
    // Only the close box: the window is hidden, never minimised or resized.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    setFont(look::verdana());

    auto* client = new QWidget(this);
    client->setObjectName(QStringLiteral("client"));
    // The client is a fixed 534×490, the size of Image2. Together with SetFixedSize on the layout,
    // this keeps the window from being resized.
    client->setFixedSize(534, 490);
    look::setBackground(client, Qt::white);
    setCentralWidget(client);
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    new ScreenCentring(this);

    // Timer1 (20 s) drives the due checks and is started by Timer2 (60 s). Timer3 (1 s) drives the
    // countdown. The two 80 ms timers are made stopped.
    Timer1 = makeTimer(this, "Timer1", 20000, false);
    Timer2 = makeTimer(this, "Timer2", 60000, true);
    Timer3 = makeTimer(this, "Timer3", 1000, false);
    Timer5 = makeTimer(this, "Timer5", 80, false);
    Timer6 = makeTimer(this, "Timer6", 80, false);
    // The ticker wraps Timer3, the same timer that attach ties to countdownTick.
    m_countdownTicker = std::make_unique<QtTicker>(Timer3);
    // The first due check comes a minute after start-up and 20 s later; from
    // then on every 20 s.
    connect(Timer2, &QTimer::timeout, this, [this] {
        // Timer2 fires every minute, but only its first timeout does anything, because Timer1 is
        // left alone once it runs. Example: start-up at 0 s, Timer1 started at 60 s, due checks at
        // 80 s, 100 s, 120 s and so on.
        if (!Timer1->isActive())
            Timer1->start();
    });
}

// In the order the window has always made them: the background, the editor,
// the clock picture and the button, then the menus.
void TMainForm::buildContents()
{
    QWidget* client = centralWidget();
    // Image2 covers the whole client, and because it is made first it stays below every later
    // sibling.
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
}

void TMainForm::ensureContents()
{
    // The flag is set before building, so a show that comes during the build does not build the
    // controls a second time.
    if (m_contentsBuilt)
        return;
    m_contentsBuilt = true;
    buildContents();
    // What the start-up or the other windows set while there were no
    // controls.
    captionsForLateControls(this, &m_services.catalogue);
    // applyEnglishLayout sizes the header labels with adjustSize, so it must run after the English
    // captions are in place, or it would measure the Polish text.
    if (m_services.catalogue.isEnglish())
        applyEnglishLayout();
    followLanguage();
    // A home address set before the first show is applied here.
    www_prod_1->setText(m_homeAddress);
}

void TMainForm::setVisible(bool visible)
{
    // The controls are built before the base class shows the window, so showEvent finds them.
    if (visible)
        ensureContents();
    QMainWindow::setVisible(visible);
}

void TMainForm::followLanguage()
{
    // Before the controls exist there are no actions to mark; ensureContents calls this again once
    // they are made.
    if (!m_contentsBuilt)
        return;
    Polski1->setChecked(!m_services.catalogue.isEnglish());
    English1->setChecked(m_services.catalogue.isEnglish());
}

void TMainForm::setHomeAddress(const QString& address)
{
    m_homeAddress = address;
    if (m_contentsBuilt)
        www_prod_1->setText(address);
}

void TMainForm::buildEditor(QWidget* parent)
{
    // Panel1 holds the editor. Image1 fills it and is made first, so it is the background of
    // everything inside.
    Panel1 = look::panel(parent, "Panel1", QRect(18, 16, 499, 417), QColor(239, 239, 239));
    Image1 = new Picture(Panel1, "Image1");
    Image1->setGeometry(Panel1->rect());
    Image1->setScaledContents(true);
    Image1->setPicture(QStringLiteral(":/pictures/editor-background.svg"));

    Panel24 = new QFrame(Panel1);
    Panel24->setObjectName(QStringLiteral("Panel24"));
    // Panel24 is 550 wide inside the 499-wide Panel1, so its right part is clipped.
    // applyEnglishLayout moves it to x −43 for English.
    Panel24->setGeometry(0, 0, 550, 95);
    // "przypomnienia ..." ends just before the hour box; "Godzina" starts
    // where it starts.
    Label9 = new QLabel(QStringLiteral("przypomnienia ..."), Panel24);
    Label9->setObjectName(QStringLiteral("Label9"));
    Label9->adjustSize();
    // Right-aligned at HeaderLabelsRight, with x = edge − width. Example: a label 100 wide and an
    // edge at 170 give x 70.
    Label9->move(HeaderLabelsRight - Label9->width(), 40);
    Label4 = new QLabel(QStringLiteral("Godzina"), Panel24);
    Label4->setObjectName(QStringLiteral("Label4"));
    Label4->adjustSize();
    // Label4 takes Label9's left edge, so it has to be placed after Label9 is moved.
    Label4->move(Label9->x(), 22);

    Panel88 = look::panel(Panel24, "Panel88", QRect(172, 23, 121, 30), Qt::white);
    ComboBox9 = new QComboBox(Panel88);
    ComboBox9->setObjectName(QStringLiteral("ComboBox9"));
    ComboBox9->setGeometry(4, 3, 53, 24);
    ComboBox10 = new QComboBox(Panel88);
    ComboBox10->setObjectName(QStringLiteral("ComboBox10"));
    ComboBox10->setGeometry(63, 3, 53, 24);
    // Typed text stays in the line edit and is never added as a list item. Input is limited to two
    // characters, such as "07".
    for (auto* box : {ComboBox9, ComboBox10}) {
        box->setEditable(true);
        box->setInsertPolicy(QComboBox::NoInsert);
        box->lineEdit()->setMaxLength(2);
    }
    // The window's own hour list until the clock format is applied.
    QStringList hours;
    // The hour list is 01 to 23 and then 00, 24 entries in all. With 25 visible rows, the whole
    // list shows without scrolling.
    for (int h = 1; h <= 23; ++h)
        hours << QStringLiteral("%1").arg(h, 2, 10, QLatin1Char('0'));
    hours << QStringLiteral("00");
    ComboBox9->addItems(hours);
    ComboBox9->setMaxVisibleItems(25);
    QStringList minutes;
    // The minute list is 00 to 55 in steps of 5, 12 entries, so 13 visible rows show them all.
    for (int m = 0; m < 60; m += 5)
        minutes << QStringLiteral("%1").arg(m, 2, 10, QLatin1Char('0'));
    ComboBox10->addItems(minutes);
    ComboBox10->setMaxVisibleItems(13);
    // An index of −1 leaves both boxes empty.
    ComboBox9->setCurrentIndex(-1);
    ComboBox10->setCurrentIndex(-1);

    Label1 = new PictureButton(Panel24, "Label1");
    Label1->move(313, 31);
    Label1->setCursor(Qt::PointingHandCursor);
    Label1->setToolTip(QStringLiteral("Zmień ..."));
    look::setTextColour(Label1, look::Link);

    RadioButton4 = new QRadioButton(QStringLiteral("a.m."), Panel24);
    RadioButton4->setObjectName(QStringLiteral("RadioButton4"));
    RadioButton4->setGeometry(196, 69, 54, 18);
    RadioButton5 = new QRadioButton(QStringLiteral("p.m."), Panel24);
    RadioButton5->setObjectName(QStringLiteral("RadioButton5"));
    RadioButton5->setGeometry(250, 69, 54, 18);
    RadioButton4->hide();
    RadioButton5->hide();

    // Ten holders stand 24 px apart from y 104, so holder i is at 104 + 24i; the tenth (i = 9) is
    // at 320. Holders are named Panel4 to Panel13 and selectors Panel14 to Panel23.
    for (int i = 0; i < 10; ++i) {
        const QByteArray holderName = "Panel" + QByteArray::number(4 + i);
        holders[i] = look::panel(Panel1, holderName.constData(), QRect(40, 104 + 24 * i, 60, 22),
                                 QColor(210, 210, 210));
        const QByteArray selectorName = "Panel" + QByteArray::number(14 + i);
        selectors[i] =
            look::panel(holders[i], selectorName.constData(), QRect(0, 0, 48, 20), Qt::white);
        selectors[i]->setToolTip(QStringLiteral("Zadanie nr %1").arg(i + 1));
        // Mouse tracking lets move events reach eventFilter's hover handling without a button held
        // down.
        selectors[i]->setMouseTracking(true);
    }

    Panel2 = look::panel(Panel1, "Panel2", QRect(73, 98, 223, 250), look::Armed);
    Panel2->setFont(look::arial());
    TrackBar1 = new QSlider(Qt::Vertical, Panel2);
    TrackBar1->setObjectName(QStringLiteral("TrackBar1"));
    TrackBar1->setRange(1, 10);
    TrackBar1->setValue(1);
    TrackBar1->hide();
    Image4 = new Picture(Panel2, "Image4");
    Image4->setGeometry(10, 10, 198, 224);
    Image4->setPicture(QStringLiteral(":/pictures/note-paper.svg"));
    // The memo has the same rect as Image4 and is made after it, so it lies on top.
    Memo1 = new QPlainTextEdit(Panel2);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setGeometry(10, 10, 198, 224);
    Memo1->setFrameStyle(QFrame::NoFrame);
    // With click focus only, Tab never lands in the memo. Tab inside the memo moves focus on
    // instead of typing a tab character.
    Memo1->setTabChangesFocus(true);
    Memo1->setFocusPolicy(Qt::ClickFocus);
    look::setBackground(Memo1, look::Armed);

    // Each entry binds a reference to a member pointer, so the loop fills RadioButton3,
    // RadioButton1 and RadioButton2 themselves. All three share x 349 and stand 24 px apart.
    const struct {
        QRadioButton*& button;
        const char* name;
        const char* caption;
        int top;
    } modes[] = {{RadioButton3, "RadioButton3", "Jednorazowo", 102},
                 {RadioButton1, "RadioButton1", "Codziennie", 126},
                 {RadioButton2, "RadioButton2", "Dni:", 150}};
    for (const auto& mode : modes) {
        mode.button = new QRadioButton(QString::fromUtf8(mode.caption), Panel1);
        mode.button->setObjectName(QString::fromLatin1(mode.name));
        mode.button->setGeometry(349, mode.top, 120, 20);
    }
    // One-time mode is the default until a slot is loaded.
    RadioButton3->setChecked(true);

    const char* days[] = {" Pn", " Wt", " Śr", " Czw", " Pt", " Sob", " Nd"};
    for (int i = 0; i < 7; ++i) {
        dayBoxes[i] = new QCheckBox(QString::fromUtf8(days[i]), Panel1);
        dayBoxes[i]->setObjectName(QStringLiteral("CheckBox%1").arg(i + 1));
        // The boxes are at 150 + 24i: Monday lines up with "Dni:" at 150, and Sunday (i = 6) is at
        // 294. With no focus policy, a click does not take focus from the editor.
        dayBoxes[i]->setGeometry(415, 150 + 24 * i, 70, 20);
        dayBoxes[i]->setFocusPolicy(Qt::NoFocus);
    }

    // The two shutdown buttons share one place. Only the "off" picture shows at first.
    Image202 = new PictureButton(Panel1, "Image202");
    Image202->setGeometry(315, 229, 32, 32);
    Image202->setPicture(QStringLiteral(":/pictures/shutdown-off.svg"));
    Image202->setToolTip(QStringLiteral("Wyłącz komputer"));
    Image201 = new PictureButton(Panel1, "Image201");
    Image201->setGeometry(315, 229, 32, 32);
    Image201->setPicture(QStringLiteral(":/pictures/shutdown-on.svg"));
    Image201->hide();

    Image6 = new PictureButton(Panel1, "Image6");
    Image6->setGeometry(309, 297, 45, 45);
    Image6->setPicture(QStringLiteral(":/pictures/delete.svg"));
    Image6->setToolTip(QStringLiteral("Usuń Zadanie"));
    CheckBox8 = new QCheckBox(QStringLiteral(" "), Panel1);
    CheckBox8->setObjectName(QStringLiteral("CheckBox8"));
    CheckBox8->setGeometry(361, 313, 17, 17);

    Label3 = new PictureButton(Panel1, "Label3");
    Label3->move(29, 373);
    Label3->setText(QStringLiteral("Uruchom program ..."));
    Label3->adjustSize();
    Label3->setCursor(Qt::PointingHandCursor);
    look::setTextColour(Label3, look::Link);

    BitBtn2 = new QPushButton(QStringLiteral("Zapisz F12"), Panel1);
    BitBtn2->setObjectName(QStringLiteral("BitBtn2"));
    BitBtn2->setGeometry(325, 364, 151, 30);
    // Starts disabled; handleKey's F12 clicks it only while it is enabled.
    BitBtn2->setEnabled(false);
}

void TMainForm::buildMenus()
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
    // The caption stays empty until setHomeAddress or ensureContents sets the address.
    www_prod_1 = item(Pomoc1, "www_prod_1", "");

    connect(NoweZadanie1, &QAction::triggered, this, &TMainForm::newTask);
    connect(Zapisz1, &QAction::triggered, this, &TMainForm::exportTasks);
    connect(Otworz1, &QAction::triggered, this, &TMainForm::importTasks);
    connect(Koniec2, &QAction::triggered, this, &TMainForm::requestQuit);
    connect(Zadania1, &QAction::triggered, this, [this] { emit taskTableRequested(false); });
    connect(Opcje2, &QAction::triggered, this, &TMainForm::optionsRequested);
    connect(Archiwum1, &QAction::triggered, this, &TMainForm::openArchive);
    // The check marks follow the language in force; the language step moves
    // them.
    for (QAction* language : {Polski1, English1})
        connect(language, &QAction::triggered, this, [this, language] {
            // Qt has already flipped the clicked mark, so both marks are set back to the language
            // in force before the request goes out. The language step moves them if the language
            // changes.
            Polski1->setChecked(!m_services.catalogue.isEnglish());
            English1->setChecked(m_services.catalogue.isEnglish());
            emit languageRequested(language == English1 ? Language::English : Language::Polish);
        });
    connect(UsunZadania1, &QAction::triggered, this, &TMainForm::deleteAllTasks);
    connect(Oprogramie2, &QAction::triggered, this, &TMainForm::aboutRequested);
    // The numbers follow webActionRequested: 2 is the donation page, 1 the home page.
    connect(Darowizna1, &QAction::triggered, this, [this] { emit webActionRequested(2); });
    connect(www_prod_1, &QAction::triggered, this, [this] { emit webActionRequested(1); });
}

void TMainForm::buildTray()
{
    // The tray icon and its menu are children of the window and are deleted with it.
    TrayIcon1 = new QSystemTrayIcon(QIcon(QStringLiteral(":/pictures/tray.svg")), this);
    TrayIcon1->setObjectName(QStringLiteral("TrayIcon1"));
    TrayIcon1->setToolTip(QStringLiteral("Plumtick"));
    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    Plumtick = PopupMenu1->addAction(QStringLiteral("Plumtick"));
    Plumtick->setObjectName(QStringLiteral("Plumtick"));
    PopupMenu1->addSeparator()->setObjectName(QStringLiteral("N3"));
    Tabela2 = PopupMenu1->addAction(QStringLiteral("Tabela Zadań"));
    Tabela2->setObjectName(QStringLiteral("Tabela2"));
    QAction* n2 = PopupMenu1->addSeparator();
    n2->setObjectName(QStringLiteral("N2"));
    n2->setEnabled(false);
    Oprogramie1 = PopupMenu1->addAction(QStringLiteral("O programie"));
    Oprogramie1->setObjectName(QStringLiteral("Oprogramie1"));
    Koniec1 = PopupMenu1->addAction(QStringLiteral("Zakończ"));
    Koniec1->setObjectName(QStringLiteral("Koniec1"));
    TrayIcon1->setContextMenu(PopupMenu1);

    connect(TrayIcon1, &QSystemTrayIcon::activated, this,
            [this](QSystemTrayIcon::ActivationReason reason) {
                // Only a plain click opens the window; every other activation reason is ignored
                // here.
                if (reason == QSystemTrayIcon::Trigger)
                    openFromTray();
            });
    connect(Plumtick, &QAction::triggered, this, &TMainForm::openFromTray);
    // The tray passes true to taskTableRequested, while the menu item and F7 pass false.
    connect(Tabela2, &QAction::triggered, this, [this] { emit taskTableRequested(true); });
    connect(Oprogramie1, &QAction::triggered, this, &TMainForm::aboutRequested);
    connect(Koniec1, &QAction::triggered, this, &TMainForm::requestQuit);
}

// Up to six attempts, each after a pause: a tray host that starts together
// with the session may not be there yet. Qt adds the icon again by itself
// whenever a tray host appears later.
void TMainForm::addTrayIcon()
{
    // The loop stops at the first success. Each attempt waits first, so even a success costs one
    // pause. Example: a tray found on the third check means three waits of TrayAttemptWaitMs.
    for (int attempt = 0; attempt < TrayAttempts && !m_trayAdded; ++attempt) {
        m_services.wait(TrayAttemptWaitMs);
        TrayIcon1->show();
        m_trayAdded = QSystemTrayIcon::isSystemTrayAvailable();
    }
}

void TMainForm::attach(TAlertForm* alert, TWiadomoscForm* note, TAskAlertForm* question)
{
    // All three windows must be non-null, because each one is dereferenced below.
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
    // The engine is built here because its context takes the note and the alert, which are known
    // only now.
    m_engine = std::make_unique<ReminderEngine>(
        EngineContext{m_key, m_dates, m_services.catalogue, *m_note, *m_alert, m_services.launcher,
                      m_services.powerOff, *m_countdownTicker, m_settings, m_dataFolder});
    // Whatever the note returns on closing is decided by the engine.
    m_note->setCloseHandler([this](CloseCode code) { return m_engine->closeNote(code); });
    connect(m_note, &TWiadomoscForm::slotDeleted, this, &TMainForm::noteSlotDeleted);
    // The due checks and the countdown are connected only here, so before attach the timeouts of
    // Timer1 and Timer3 reach nothing.
    connect(Timer1, &QTimer::timeout, this, &TMainForm::dueCheckTick);
    connect(Timer3, &QTimer::timeout, this, &TMainForm::countdownTick);
    // The countdown started by firing counts from the note's arrival: its
    // first tick right away, then one a second, so that the user has the
    // whole countdown to close the note.
    connect(m_note, &TWiadomoscForm::arrived, this, [this] {
        if (!Timer3->isActive())
            return;
        // Restarting the running timer moves its next timeout to a full second after the note's
        // arrival. The queued call gives the first tick once the arrival handling has returned,
        // not inside it.
        Timer3->start();
        QMetaObject::invokeMethod(this, &TMainForm::countdownTick, Qt::QueuedConnection);
    });
}

void TMainForm::finishStartup()
{
    // On any later start the window stays hidden, leaving only the tray icon.
    if (m_showAtStart)
        show();
}

} // namespace plumtick
