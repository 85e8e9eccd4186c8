#include "AlertBox.h"
#include "Look.h"
#include "MainControls.h"
#include "MainWindow.h"
#include "PictureButton.h"
#include "WindowTestSupport.h"
#include "store/ValueNames.h"

#include <QIcon>
#include <QtTest>

using namespace plumtick;

class PictureTest : public QObject {
    Q_OBJECT
private slots:
    void init() { test::failOnUnexpectedWarnings(); }
    void picturesAreHeldOnlyWhileOnScreen();
    void drawnAsAnIconOfThatSizeWouldBe_data();
    void drawnAsAnIconOfThatSizeWouldBe();
    void aLinkLooksAsAPlainLabelDoes();
};

// The program lives in the tray: a window that is not shown holds no pixels
// of its pictures, and one that is shown holds all of its visible ones.
void PictureTest::picturesAreHeldOnlyWhileOnScreen()
{
    test::WindowRig rig;
    // Sent to the tray before: no window opens at start-up.
    rig.prepareKey().writeFlag(global::FirstStart, true);
    rig.start();
    MainWindow& main = *rig.main;
    QVERIFY(!main.isVisible());
    // A window that was never shown has not made its controls at all.
    QVERIFY(!main.contentsBuilt());
    QVERIFY(main.centralWidget()->findChildren<QWidget*>().isEmpty());
    QVERIFY(!main.menuWidget());
    // Made without being shown, they still hold nothing.
    main.ensureContents();
    const auto held = [](Picture* picture) { return !picture->pixmap().isNull(); };
    for (Picture* picture : {controlsOf(main).windowPicture, controlsOf(main).editorPicture,
                             controlsOf(main).memoPicture, controlsOf(main).clockPicture})
        QVERIFY2(!held(picture), qPrintable(picture->objectName()));
    QVERIFY(!held(controlsOf(main).shutdownOffButton));

    main.show();
    QVERIFY(QTest::qWaitForWindowExposed(&main));
    QCOMPARE(controlsOf(main).windowPicture->pixmap().size(), QSize(534, 490));
    QCOMPARE(controlsOf(main).editorPicture->pixmap().size(), QSize(499, 417));
    QVERIFY(held(controlsOf(main).memoPicture) && held(controlsOf(main).shutdownOffButton));
    // Hidden pictures of a shown window: the clock and the switched-on
    // shutdown button.
    QVERIFY(!held(controlsOf(main).clockPicture) && !held(controlsOf(main).shutdownOnButton));
    controlsOf(main).clockPicture->show();
    QCOMPARE(controlsOf(main).clockPicture->pixmap().size(), QSize(46, 37));
    const QImage background = controlsOf(main).windowPicture->pixmap().toImage();

    main.hide();
    for (Picture* picture : {controlsOf(main).windowPicture, controlsOf(main).editorPicture,
                             controlsOf(main).memoPicture, controlsOf(main).clockPicture,
                             static_cast<Picture*>(controlsOf(main).shutdownOffButton)})
        QVERIFY2(!held(picture), qPrintable(picture->objectName()));

    // Shown again, the window draws the same pictures again.
    main.show();
    QVERIFY(QTest::qWaitForWindowExposed(&main));
    QCOMPARE(controlsOf(main).windowPicture->pixmap().toImage(), background);
    QVERIFY(held(controlsOf(main).editorPicture) && held(controlsOf(main).memoPicture) &&
            held(controlsOf(main).shutdownOffButton));
}

void PictureTest::drawnAsAnIconOfThatSizeWouldBe_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QSize>("size");
    // Backgrounds, a picture whose proportions differ from its box, and a
    // small button.
    QTest::newRow("main window") << "window-background.svg" << QSize(534, 490);
    QTest::newRow("editor") << "editor-background.svg" << QSize(499, 417);
    QTest::newRow("About product") << "about-product.svg" << QSize(440, 172);
    QTest::newRow("alert") << "alert.svg" << QSize(48, 41);
    QTest::newRow("note's close") << "note-close.svg" << QSize(32, 32);
}

void PictureTest::drawnAsAnIconOfThatSizeWouldBe()
{
    QFETCH(QString, file);
    QFETCH(QSize, size);
    look::ensurePictures();
    const QString resource = QStringLiteral(":/pictures/") + file;
    const QPixmap drawn = Picture::draw(resource, size);
    const QPixmap icon = QIcon(resource).pixmap(size);
    QVERIFY(!drawn.isNull());
    // On a high-density screen too (the test runs again at scale factor 2).
    QCOMPARE(drawn.devicePixelRatio(), icon.devicePixelRatio());
    QCOMPARE(drawn.toImage(), icon.toImage());
}

// A picture button with a text (the links) takes the Tab; a label that takes
// the focus draws its text otherwise, so the link is checked against the
// plain label it looked like before it was reachable from the keyboard.
void PictureTest::aLinkLooksAsAPlainLabelDoes()
{
    QWidget window;
    window.setFont(look::verdana());
    window.resize(300, 60);
    auto* link = new PictureButton(&window, "link");
    auto* label = new QLabel(&window);
    for (QLabel* each : {static_cast<QLabel*>(link), label}) {
        each->setText(QStringLiteral("Uruchom program ..."));
        each->adjustSize();
        look::setTextColour(each, look::Link);
    }
    label->move(0, 30);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QCOMPARE(link->focusPolicy(), Qt::TabFocus);
    QCOMPARE(link->size(), label->size());
    QCOMPARE(link->grab().toImage(), label->grab().toImage());
}

QTEST_MAIN(PictureTest)
#include "PictureTest.moc"
