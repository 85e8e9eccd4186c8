#include "OptionsDialog.h"

#include "ErrorGuard.h"
#include "Look.h"
#include "MainWindow.h"
#include "MainWindowModal.h"
#include "NoDefaultButton.h"
#include "PasswordBox.h"
#include "ScreenCentring.h"
#include "engine/ProgramSettings.h"
#include "engine/ReminderEngine.h"
#include "store/Hive.h"
#include "store/LockPassword.h"
#include "store/RegistryError.h"
#include "store/ValueNames.h"

#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>

namespace plumtick {

namespace {

RegKey openKey(const std::shared_ptr<Hive>& hive, std::string_view path)
{
    try {
        return hive->openKey(std::string(path));
    } catch (const RegistryError&) {
        throw FatalStartup{QStringLiteral("Problem ... Run12")};
    }
}

bool twelveHourInForce(MainWindow& main)
{
    return main.catalogue().clockFormat() == ClockFormat::Hours12;
}

void applyClock(MainWindow& main, bool twelveHour)
{
    main.catalogue().setClockFormat(twelveHour ? ClockFormat::Hours12 : ClockFormat::Hours24);
    main.applyClockFormat();
}

void rule(QWidget* parent, int top)
{
    auto* line = new QFrame(parent);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    line->setGeometry(16, top, 421, 2);
}

} // namespace

OptionsDialog::OptionsDialog(MainWindow* mainForm, std::shared_ptr<Hive> hive)
    : QDialog(mainForm), m_main(mainForm), m_mainKey(openKey(hive, MainKeyPath)),
      m_lockKey(openKey(hive, LockKeyPath))
{
    look::ensurePictures();
    setObjectName(QStringLiteral("OptionsForm"));
    setWindowTitle(QStringLiteral("Opcje"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    makeModalToMainWindow(this, mainForm);
    new ScreenCentring(this);
    setFixedSize(453, 317);
    setFont(look::verdana());
    look::setBackground(this, Qt::white);

    CheckBox2 = new QCheckBox(QStringLiteral(" Archiwizuj wiadomości."), this);
    CheckBox2->setObjectName(QStringLiteral("CheckBox2"));
    CheckBox2->setGeometry(24, 20, 260, 22);
    CheckBox2->setChecked(true);
    BitBtn1 = new QPushButton(QStringLiteral("Archiwum"), this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn1->setGeometry(300, 16, 130, 28);
    rule(this, 56);

    RadioButton1 = new QRadioButton(QStringLiteral(" Zegar 24 h (np. 18:45)"), this);
    RadioButton1->setObjectName(QStringLiteral("RadioButton1"));
    RadioButton1->setGeometry(24, 68, 300, 22);
    RadioButton2 = new QRadioButton(QStringLiteral(" Zegar 12 h (a.m. / p.m.)"), this);
    RadioButton2->setObjectName(QStringLiteral("RadioButton2"));
    RadioButton2->setGeometry(24, 92, 300, 22);
    // The clock in force: made after start-up, the window shows the
    // country's clock the start-up applied.
    (twelveHourInForce(*m_main) ? RadioButton2 : RadioButton1)->setChecked(true);
    rule(this, 124);

    CheckBox1 = new QCheckBox(QStringLiteral(" Zablokuj dostęp do konsoli:"), this);
    CheckBox1->setObjectName(QStringLiteral("CheckBox1"));
    CheckBox1->setGeometry(24, 136, 300, 22);
    Label1 = new QLabel(QStringLiteral("Hasło:"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setGeometry(44, 166, 90, 22);
    Edit1 = new PasswordBox(this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit1->setGeometry(136, 164, 150, 24);
    Label2 = new QLabel(QStringLiteral("Powtórz:"), this);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label2->setGeometry(44, 194, 90, 22);
    Edit2 = new PasswordBox(this);
    Edit2->setObjectName(QStringLiteral("Edit2"));
    Edit2->setGeometry(136, 192, 150, 24);
    BitBtn3 = new QPushButton(QStringLiteral("Zapisz"), this);
    BitBtn3->setObjectName(QStringLiteral("BitBtn3"));
    BitBtn3->setGeometry(300, 176, 130, 28);
    rule(this, 228);

    Label3 = new QLabel(QStringLiteral("Płynne otwieranie okna wiadomości:"), this);
    Label3->setObjectName(QStringLiteral("Label3"));
    Label3->setGeometry(24, 238, 300, 20);
    TrackBar1 = new QSlider(Qt::Horizontal, this);
    TrackBar1->setObjectName(QStringLiteral("TrackBar1"));
    TrackBar1->setGeometry(24, 262, 260, 36);
    TrackBar1->setRange(0, ProgramSettings::MaxSmoothness);
    TrackBar1->setTickPosition(QSlider::TicksBothSides);
    TrackBar1->setTickInterval(1);
    TrackBar1->setPageStep(1);
    TrackBar1->setValue(ProgramSettings::DefaultSmoothness);
    BitBtn2 = new QPushButton(QStringLiteral("Sprawdź"), this);
    BitBtn2->setObjectName(QStringLiteral("BitBtn2"));
    BitBtn2->setGeometry(300, 266, 130, 28);

    // The labels name their boxes and the slider for a screen reader.
    Label1->setBuddy(Edit1);
    Label2->setBuddy(Edit2);
    Label3->setBuddy(TrackBar1);
    setTabOrder(CheckBox2, TrackBar1);
    setTabOrder(TrackBar1, RadioButton1);
    setTabOrder(RadioButton1, RadioButton2);
    setTabOrder(RadioButton2, BitBtn1);
    setTabOrder(BitBtn1, BitBtn2);
    setTabOrder(BitBtn2, CheckBox1);
    setTabOrder(CheckBox1, Edit1);
    setTabOrder(Edit1, Edit2);
    setTabOrder(Edit2, BitBtn3);
    // Enter in a box of this window presses nothing.
    keepWithoutDefaultButton(this);

    // The settings as stored; the controls hold them for the rest of the run.
    ProgramSettings& settings = m_main->settings();
    settings.load(m_mainKey);
    CheckBox2->setChecked(settings.isArchivingOn());
    TrackBar1->setValue(settings.smoothness());
    const bool locked = loadLockEnabled(m_lockKey);
    CheckBox1->setChecked(locked);
    for (QWidget* w : {static_cast<QWidget*>(Edit1), static_cast<QWidget*>(Edit2),
                       static_cast<QWidget*>(BitBtn3)})
        w->setEnabled(locked);
    clockFormatStep();
    m_loading = false;

    // A change made with the keyboard is stored and applied exactly like one
    // made with the mouse.
    connect(CheckBox2, &QCheckBox::toggled, this, [this](bool on) {
        if (!m_loading)
            m_main->settings().storeArchiving(m_mainKey, on);
    });
    connect(RadioButton1, &QRadioButton::toggled, this, [this](bool on) {
        if (on && !m_loading)
            chooseClock(false);
    });
    connect(RadioButton2, &QRadioButton::toggled, this, [this](bool on) {
        if (on && !m_loading)
            chooseClock(true);
    });
    connect(TrackBar1, &QSlider::valueChanged, this, [this](int ms) {
        if (!m_loading)
            m_main->settings().storeSmoothness(m_mainKey, ms);
    });
    connect(CheckBox1, &QCheckBox::toggled, this,
            [this](bool on) { runGuarded(this, [&] { switchLock(on); }); });
    connect(BitBtn3, &QPushButton::clicked, this, &OptionsDialog::savePassword);
    connect(BitBtn1, &QPushButton::clicked, m_main, &MainWindow::openArchive);
    // The preview: the note slides in empty with the smoothness chosen, tied
    // to no slot.
    connect(BitBtn2, &QPushButton::clicked, this, [this] {
        BitBtn2->repaint();
        if (m_main->engine())
            m_main->engine()->showPreview();
    });
}

void OptionsDialog::startupSteps(MainWindow* mainForm, const std::shared_ptr<Hive>& hive)
{
    RegKey mainKey = openKey(hive, MainKeyPath);
    RegKey lockKey = openKey(hive, LockKeyPath);
    mainForm->settings().load(mainKey);
    loadLockEnabled(lockKey);
    applyClock(*mainForm, twelveHourClockStored(mainKey) || twelveHourInForce(*mainForm));
}

void OptionsDialog::countryClockStep(MainWindow* mainForm, bool twelveHour)
{
    if (twelveHour)
        applyClock(*mainForm, true);
}

void OptionsDialog::clockFormatStep()
{
    bool twelve = RadioButton2->isChecked();
    if (twelveHourClockStored(m_mainKey)) {
        const bool loading = std::exchange(m_loading, true);
        RadioButton2->setChecked(true);
        m_loading = loading;
        twelve = true;
    }
    applyClock(*m_main, twelve);
}

void OptionsDialog::applyCountryClock(bool twelveHour)
{
    if (!twelveHour)
        return;
    const bool loading = std::exchange(m_loading, true);
    RadioButton2->setChecked(true);
    m_loading = loading;
    clockFormatStep();
}

void OptionsDialog::chooseClock(bool twelveHour)
{
    storeClockChoice(m_mainKey, twelveHour);
    clockFormatStep();
    runGuarded(this, [this] { m_main->loadSlot(); });
}

void OptionsDialog::switchLock(bool on)
{
    setLockEnabled(m_lockKey, on);
    for (QWidget* w : {static_cast<QWidget*>(Edit1), static_cast<QWidget*>(Edit2),
                       static_cast<QWidget*>(BitBtn3)})
        w->setEnabled(on);
}

void OptionsDialog::savePassword()
{
    if (Edit1->password().isEmpty()) {
        m_main->showAlert(40);
        Edit1->setFocus();
        return;
    }
    if (Edit2->password().isEmpty()) {
        m_main->showAlert(43);
        Edit2->setFocus();
        return;
    }
    if (Edit1->password() != Edit2->password()) {
        m_main->showAlert(41);
        Edit2->setFocus();
        return;
    }
    try {
        storePassword(m_lockKey, Edit2->password().toStdString());
    } catch (const std::exception&) {
        m_main->showAlert(45);
        return;
    }
    m_main->showAlert(44);
}

void OptionsDialog::showEvent(QShowEvent* event)
{
    // The stored password is never shown.
    Edit1->clear();
    Edit2->clear();
    QDialog::showEvent(event);
}

} // namespace plumtick
