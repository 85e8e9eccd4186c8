#include "WindowTestSupport.h"

#include "store/Hive.h"
#include "store/ValueNames.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>

namespace plumtick::test {

ModalAnswerer::ModalAnswerer()
{
    m_timer.setInterval(10);
    connect(&m_timer, &QTimer::timeout, this, &ModalAnswerer::poll);
    m_timer.start();
}

void ModalAnswerer::poll()
{
    QWidget* modal = QApplication::activeModalWidget();
    if (auto* alert = qobject_cast<TAlertForm*>(modal)) {
        alerts << alert->text();
        alert->accept();
    } else if (auto* question = qobject_cast<TAskAlertForm*>(modal)) {
        questions << question->findChild<QLabel*>(QStringLiteral("Label1"))->text();
        const bool yes = !answers.empty() && answers.front();
        if (!answers.empty())
            answers.pop_front();
        question
            ->findChild<QPushButton*>(yes ? QStringLiteral("BitBtn2") : QStringLiteral("BitBtn1"))
            ->click();
    }
}

WindowRig::WindowRig(LocalDateTime now) : clock(now)
{
    qputenv("XDG_CONFIG_HOME", (folder.path() + QStringLiteral("/config")).toUtf8());
    qputenv("XDG_DATA_HOME", (folder.path() + QStringLiteral("/data")).toUtf8());
}

WindowRig::~WindowRig()
{
    if (main)
        main->hide();
    question.reset();
    note.reset();
    alert.reset();
    main.reset();
}

std::filesystem::path WindowRig::hiveFile() const
{
    return std::filesystem::path(folder.path().toStdString()) / "config" / "Plumtick" /
           "registry.db";
}

std::filesystem::path WindowRig::dataFolder() const
{
    return std::filesystem::path(folder.path().toStdString()) / "data" / "Plumtick";
}

RegKey WindowRig::prepareKey()
{
    return Hive::open(hiveFile())->openKey(std::string(MainKeyPath));
}

void WindowRig::start()
{
    main = std::make_unique<TMainForm>(MainServices{
        hiveFile(), clock, catalogue, launcher, powerOff, desktop, [this](int) { ++waits; },
        [this](QWidget*, const QString&, const QString&) { return programToChoose; },
        [this](QWidget*, const QString&, const QString&) { return saveFileToChoose; },
        [this](QWidget*, const QString&, const QString&) { return openFileToChoose; }});
    alert = std::make_unique<TAlertForm>();
    note = std::make_unique<TWiadomoscForm>();
    note->setPause([](int) {});
    question = std::make_unique<TAskAlertForm>();
    main->attach(alert.get(), note.get(), question.get());
    main->finishStartup();
}

} // namespace plumtick::test
