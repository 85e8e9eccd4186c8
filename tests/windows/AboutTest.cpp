/*
 * Checks the About window and the web links as the program wires them at start-up. AboutRig starts
 * the windows, builds the dialog over the shared catalogue, connects the links to the main menu
 * and the dialog, then sets the address captions. Tests cover notices, captions and layout in both
 * languages, the page each link or menu item opens, and the alert raised when the desktop refuses.
 */
#include "AboutDialog.h"
#include "LanguageStep.h"
#include "MainControls.h"
#include "PictureButton.h"
#include "ProgramWindows.h"
#include "WebLinks.h"
#include "WindowTestSupport.h"
#include "net/WebAddresses.h"

#include <QAction>
#include <QPushButton>
#include <QtTest>

using namespace plumtick;

namespace {

// A desktop on which no page opens.
class FailingDesktop final : public Desktop {
public:
    // Opening a file is not expected here. openUrl notes each address asked for, so a test can
    // count the attempts, and then reports failure.
    bool openFile(const QString&) override { return false; }
    bool openUrl(const QUrl& url) override
    {
        asked << url.toString();
        return false;
    }
    QStringList asked;
};

// Converts the std::string texts from the web address helpers so they can be compared with Qt
// widget text.
QString q(const std::string& text)
{
    return QString::fromStdString(text);
}

// The About window and the web links over the running program, wired as at
// start-up.
struct AboutRig {
    // links is built from rig.catalogue in the initializer list, which relies on rig being
    // declared first. The body starts the program before the dialog exists and wires the menu and
    // dialog before setting the captions.
    explicit AboutRig(Desktop& desktop) : links(rig.catalogue, desktop)
    {
        rig.start();
        about = std::make_unique<AboutDialog>(rig.catalogue);
        connectWebLinks(links, *rig.main);
        connectAbout(*about, links);
        links.addressCaptions();
    }
    // The captions are set again after each language change, since construction set them only
    // once.
    void setLanguage(Language language)
    {
        rig.catalogue.setLanguage(language);
        links.addressCaptions();
    }

    test::WindowRig rig;
    WebLinks links;
    std::unique_ptr<AboutDialog> about;
};

} // namespace

// Lets Language values travel in QTest data columns and through QFETCH.
Q_DECLARE_METATYPE(plumtick::Language)

class AboutTest : public QObject {
    Q_OBJECT
private slots:
    void noticeFollowsTheLanguageAtEveryShowing();
    void englishCaptionsFit();
    void pagesOpenInTheLanguageInForce_data();
    void pagesOpenInTheLanguageInForce();
    void pageThatCannotOpenShowsTheHomeAddress_data();
    void pageThatCannotOpenShowsTheHomeAddress();
};

void AboutTest::noticeFollowsTheLanguageAtEveryShowing()
{
    test::RecordingDesktop desktop;
    AboutRig r(desktop);
    AboutDialog& about = *r.about;
    QCOMPARE(about.size(), QSize(686, 469));
    QCOMPARE(about.windowTitle(), QStringLiteral("O programie"));

    about.show();
    QVERIFY(QTest::qWaitForWindowExposed(&about));
    QCOMPARE(about.noticeLabel->text(), q(web::aboutNotice(Language::Polish)));
    QVERIFY(about.noticeLabel->text().startsWith(QStringLiteral("Program Plumtick 1.0.8 ")));
    QCOMPARE(about.focusWidget(), about.okButton);
    QTest::mouseClick(about.okButton, Qt::LeftButton);
    QVERIFY(!about.isVisible());

    r.setLanguage(Language::English);
    about.show();
    QVERIFY(about.noticeLabel->text().startsWith(QStringLiteral("Plumtick 1.0.8 ")));
    QVERIFY(!about.noticeLabel->text().contains(QStringLiteral("Program ")));
    QCOMPARE(about.noticeLabel->text(), q(web::aboutNotice(Language::English)));
    QCOMPARE(about.homeLink->text(), q(web::homeAddress(Language::English)));
    QCOMPARE(controlsOf(*r.rig.main).homePageAction->text(),
             q(web::homeAddress(Language::English)));
    QCOMPARE(r.rig.main->windowTitle(), QStringLiteral("Plumtick 1.0.8"));
    QVERIFY(r.rig.desktop.openedUrls.isEmpty());
}

// The English captions have other lengths: the texts under the pictures
// must still show whole and stay in the window's centre.
void AboutTest::englishCaptionsFit()
{
    test::RecordingDesktop desktop;
    AboutRig r(desktop);
    AboutDialog& about = *r.about;
    about.show();
    QVERIFY(QTest::qWaitForWindowExposed(&about));
    applyEnglishCaptions({&about});
    r.setLanguage(Language::English);
    QCOMPARE(about.windowTitle(), QStringLiteral("About"));
    QCOMPARE(about.donationLink->text(), QStringLiteral("Donate to the author"));
    QCOMPARE(about.donationPlea->text(),
             QStringLiteral("Please help me to continue by giving me a donation."));
    // The window lays itself out again after the captions changed.
    // A label resized at once may still wait for the layout to move it.
    const auto fits = [&about](QLabel* label) {
        const QPoint centre = label->mapTo(&about, label->rect().center());
        return label->width() == label->sizeHint().width() &&
               qAbs(centre.x() - about.width() / 2) <= 1;
    };
    // QTRY_VERIFY polls while events run, giving the pending relayout time to move the labels.
    QTRY_VERIFY(fits(about.donationPlea) && fits(about.homeLink) && fits(about.donationLink));
    for (PictureButton* link : {about.homeLink, about.donationLink}) {
        QCOMPARE(link->cursor().shape(), Qt::PointingHandCursor);
        QCOMPARE(link->toolTip(), q("Open " + web::companyAddress()));
    }
}

// Eight rows: each language with each page, opened once from the About window's picture link and
// once from the main window's menu.
void AboutTest::pagesOpenInTheLanguageInForce_data()
{
    QTest::addColumn<Language>("language");
    QTest::addColumn<int>("action");
    QTest::addColumn<bool>("fromMenu");
    for (Language language : {Language::Polish, Language::English}) {
        const char* name = language == Language::Polish ? "pl" : "en";
        QTest::addRow("%s home link", name) << language << web::HomePage << false;
        QTest::addRow("%s donation link", name) << language << web::DonationPage << false;
        QTest::addRow("%s home menu item", name) << language << web::HomePage << true;
        QTest::addRow("%s donation menu item", name) << language << web::DonationPage << true;
    }
}

void AboutTest::pagesOpenInTheLanguageInForce()
{
    QFETCH(Language, language);
    QFETCH(int, action);
    QFETCH(bool, fromMenu);
    test::RecordingDesktop desktop;
    AboutRig r(desktop);
    r.setLanguage(language);
    r.about->show();
    QVERIFY(QTest::qWaitForWindowExposed(r.about.get()));

    // The menu route triggers the main window's action, and the link route clicks the picture in
    // the About window; both must reach the same page.
    if (fromMenu)
        (action == web::HomePage ? controlsOf(*r.rig.main).homePageAction
                                 : controlsOf(*r.rig.main).donateAction)
            ->trigger();
    else
        QTest::mouseClick(action == web::HomePage ? r.about->homeLink : r.about->donationLink,
                          Qt::LeftButton);

    // Exactly one address is asked for, and it must be the page for the language set before
    // showing.
    QCOMPARE(desktop.openedUrls.size(), 1);
    const QUrl opened(desktop.openedUrls.first());
    if (action == web::HomePage) {
        QCOMPARE(opened, QUrl(q(web::homePage(language))));
    } else {
        QCOMPARE(opened, QUrl(q(web::donationPage(language))));
    }
    QVERIFY(r.rig.modals.alerts.isEmpty());
}

// The alert names the home address of the language in force, whichever page failed, so both pages
// of a language share one expected text.
void AboutTest::pageThatCannotOpenShowsTheHomeAddress_data()
{
    QTest::addColumn<Language>("language");
    QTest::addColumn<int>("action");
    QTest::addColumn<QString>("alert");
    const QString pl = QStringLiteral("Nie mogę otworzyć strony ... Odwiedź ") +
                       q(web::homeAddress(Language::Polish));
    const QString en = QStringLiteral("Unable to open website ... Please visit ") +
                       q(web::homeAddress(Language::English));
    QTest::newRow("pl home") << Language::Polish << web::HomePage << pl;
    QTest::newRow("pl donation") << Language::Polish << web::DonationPage << pl;
    QTest::newRow("en home") << Language::English << web::HomePage << en;
    QTest::newRow("en donation") << Language::English << web::DonationPage << en;
}

void AboutTest::pageThatCannotOpenShowsTheHomeAddress()
{
    QFETCH(Language, language);
    QFETCH(int, action);
    QFETCH(QString, alert);
    FailingDesktop desktop;
    AboutRig r(desktop);
    r.setLanguage(language);
    // openPage reports false when the desktop refuses, after asking it once, and raises exactly
    // one alert.
    QVERIFY(!r.links.openPage(action));
    QCOMPARE(desktop.asked.size(), 1);
    QCOMPARE(r.rig.modals.alerts, QStringList{alert});
}

QTEST_MAIN(AboutTest)
#include "AboutTest.moc"
