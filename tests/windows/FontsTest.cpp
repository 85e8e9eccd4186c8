/*
 * Opens each of the program's nine windows under one font case, waits until it is exposed, and
 * checks it with faultsOf and its client size. collect gathers the visible controls depth-first.
 * faultsOf tests the frame, any clipping, text room, text size and overlap. The data function
 * picks rows from QT_FONT_DPI: a 192 run gives one doubled-resolution row per window, and any
 * other run gives a default row and a 20-point row. init saves the application font and cleanup
 * puts it back, so a 20-point row cannot change the rows after it.
 */
#include "AboutDialog.h"
#include "CalendarWindow.h"
#include "FontScale.h"
#include "OptionsDialog.h"
#include "PasswordPrompt.h"
#include "ProgramWindows.h"
#include "TaskTableWindow.h"
#include "WindowTestSupport.h"
#include "language/ObjectNames.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenuBar>
#include <QScreen>
#include <QSlider>
#include <QtTest>

using namespace plumtick;
using test::WindowRig;

// Every window at the desktop's font, on a 1280x800 screen (the test's
// offscreen screen): at the default font, at a 20-point application font
// (as a platform theme sets it), and, run a second time under
// QT_FONT_DPI=192, at a doubled font resolution, which Qt follows by drawing
// everything twice as large.
namespace {

// Default demands the exact design size, Points20 demands a larger size on both axes, and
// DoubledDpi is checked for faults only.
enum class FontCase { Default, Points20, DoubledDpi };

// The desktop's font in the window's own pixels.
qreal desktopFontPixels()
{
    const QFont font = QApplication::font();
    // Points become pixels at the screen's logical dpi over 72, so 10 points at 96 dpi gives 13.33
    // pixels.
    return font.pointSizeF() * QGuiApplication::primaryScreen()->logicalDotsPerInchY() / 72.0;
}

// These widgets lay out inner parts such as viewports, scroll bars, line edits and menu items, so
// collect treats them as one control and does not descend.
bool placesItsChildren(const QWidget* widget)
{
    return qobject_cast<const QAbstractScrollArea*>(widget) ||
           qobject_cast<const QComboBox*>(widget) ||
           qobject_cast<const QAbstractSpinBox*>(widget) || qobject_cast<const QMenuBar*>(widget);
}

// What a person reads or operates: texts, buttons, boxes, the grid and the
// sliders (not the pictures behind them, nor the parts of a box).
bool isControl(const QWidget* widget)
{
    // A label counts only when it has non-blank text or takes focus, so a picture-only label is
    // skipped.
    if (qobject_cast<const QLabel*>(widget))
        return !static_cast<const QLabel*>(widget)->text().trimmed().isEmpty() ||
               widget->focusPolicy() != Qt::NoFocus;
    // Any widget that takes focus counts, whatever its class.
    return qobject_cast<const QAbstractButton*>(widget) || qobject_cast<const QComboBox*>(widget) ||
           qobject_cast<const QLineEdit*>(widget) ||
           qobject_cast<const QAbstractScrollArea*>(widget) ||
           qobject_cast<const QSlider*>(widget) || widget->focusPolicy() != Qt::NoFocus;
}

QString textOf(const QWidget* widget)
{
    if (const auto* label = qobject_cast<const QLabel*>(widget))
        return label->text();
    if (const auto* button = qobject_cast<const QAbstractButton*>(widget))
        return button->text();
    if (const auto* box = qobject_cast<const QComboBox*>(widget))
        return box->currentText();
    // An empty text makes faultsOf skip the text checks for this control.
    return {};
}

void collect(QWidget* parent, QList<QWidget*>& controls)
{
    // Separate windows and hidden widgets are skipped with their whole subtrees.
    for (QObject* object : parent->children()) {
        auto* child = qobject_cast<QWidget*>(object);
        if (!child || child->isWindow() || !child->isVisible())
            continue;
        if (isControl(child))
            controls << child;
        // Containers that are not controls are still walked, so controls inside plain frames are
        // found.
        if (!placesItsChildren(child))
            collect(child, controls);
    }
}

// The part of a control its ancestors let show, in the window's pixels.
QRect visiblePart(const QWidget* control, const QWidget* window)
{
    // Starts from the control's own rectangle in window pixels and intersects it with every
    // ancestor up to the window. For example, a control at x 300 and 100 wide, in a parent 350
    // wide, keeps only 50 pixels, so it differs from the whole rectangle and is reported as cut.
    QRect part(control->mapTo(window, QPoint()), control->size());
    for (const QWidget* w = control->parentWidget(); w && w != window; w = w->parentWidget())
        part &= QRect(w->mapTo(window, QPoint()), w->size());
    return part & window->rect();
}

QString nameOf(const QWidget* widget)
{
    // With no object name, the class name keeps the fault message readable.
    return widget->objectName().isEmpty() ? QString::fromLatin1(widget->metaObject()->className())
                                          : widget->objectName();
}

// The calendar's month grid leaves its top row to the day names above it.
bool liesOverByDesign(const QWidget* under, const QWidget* over)
{
    // Only a label that is a sibling of the month grid is excused, in either order of the pair.
    return under->objectName() == QLatin1String(names::calendar::monthGrid) &&
           over->parentWidget() == under->parentWidget() && qobject_cast<const QLabel*>(over);
}

// What is wrong with a shown window at the desktop's font: a frame outside
// the work area, a control cut by its window or a parent, two controls on
// each other, a text larger than its control, a text smaller than the
// desktop's font.
QStringList faultsOf(QWidget* window)
{
    QStringList faults;
    // availableGeometry leaves out desktop panels, and frameGeometry includes the title bar, so
    // the whole frame must fit.
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    if (!area.contains(window->frameGeometry()))
        faults << QStringLiteral("window %1 outside the work area")
                      .arg(QVariant(window->frameGeometry()).toString());
    QList<QWidget*> controls;
    collect(window, controls);
    const qreal fontPixels = desktopFontPixels();
    for (QWidget* control : controls) {
        const QString name = nameOf(control);
        const QRect whole(control->mapTo(window, QPoint()), control->size());
        if (visiblePart(control, window) != whole)
            faults << name + QStringLiteral(" cut by its window or a parent");
        const QString text = textOf(control);
        if (text.trimmed().isEmpty())
            continue;
        const auto* label = qobject_cast<const QLabel*>(control);
        if (label && label->wordWrap()) {
            // A wrapping label is measured by the height it needs at its present width, since its
            // width can shrink as the text wraps.
            if (label->heightForWidth(label->width()) > label->height())
                faults << name + QStringLiteral(" wraps to more lines than it shows");
        } else {
            // The room from FontScale::textRoom is compared with the control's size on each axis
            // separately.
            const QSize hint = FontScale::textRoom(control);
            if (hint.width() > control->width() || hint.height() > control->height())
                faults << QStringLiteral("%1 text needs %2x%3, has %4x%5")
                              .arg(name)
                              .arg(hint.width())
                              .arg(hint.height())
                              .arg(control->width())
                              .arg(control->height());
        }
        // QFontInfo gives the pixel size the font actually resolved to. With the 0.5 allowance, a
        // desktop font of 13.33 pixels passes at 13 pixels and fails at 12.
        const int shown = QFontInfo(control->font()).pixelSize();
        if (shown < fontPixels - 0.5)
            faults << QStringLiteral("%1 text at %2 pixels, the desktop's at %3")
                          .arg(name)
                          .arg(shown)
                          .arg(fontPixels);
    }
    // Each unordered pair is compared once. A parent and its descendant are skipped because a
    // child always lies inside its parent.
    for (qsizetype i = 0; i < controls.size(); ++i)
        for (qsizetype j = i + 1; j < controls.size(); ++j) {
            const QWidget* a = controls[i];
            const QWidget* b = controls[j];
            if (a->isAncestorOf(b) || b->isAncestorOf(a) || liesOverByDesign(a, b) ||
                liesOverByDesign(b, a))
                continue;
            // Only the visible parts are compared, so content that a scroll area clips away does
            // not count as lying over.
            if (visiblePart(a, window).intersects(visiblePart(b, window)))
                faults << nameOf(a) + QStringLiteral(" and ") + nameOf(b) +
                              QStringLiteral(" on each other");
        }
    return faults;
}

// The window's size at the default font, its client area for the two with a
// menu bar.
QSize designSize(const QString& window)
{
    // Keys match windowNames; a name that is not listed yields a default-constructed, invalid
    // QSize.
    static const QHash<QString, QSize> sizes{
        {QStringLiteral("main"), {534, 490}},    {QStringLiteral("note"), {260, 253}},
        {QStringLiteral("alert"), {362, 134}},   {QStringLiteral("question"), {486, 211}},
        {QStringLiteral("table"), {686, 255}},   {QStringLiteral("calendar"), {369, 307}},
        {QStringLiteral("options"), {453, 317}}, {QStringLiteral("about"), {686, 469}},
        {QStringLiteral("prompt"), {244, 126}}};
    return sizes.value(window);
}

QSize clientSize(QWidget* window)
{
    // For a main window, the central widget's size leaves out the menu bar, which gives the client
    // area that the design sizes use.
    if (auto* main = qobject_cast<QMainWindow*>(window))
        return main->centralWidget()->size();
    return window->size();
}

QStringList windowNames()
{
    return {QStringLiteral("main"),     QStringLiteral("note"),  QStringLiteral("alert"),
            QStringLiteral("question"), QStringLiteral("table"), QStringLiteral("calendar"),
            QStringLiteral("options"),  QStringLiteral("about"), QStringLiteral("prompt")};
}

} // namespace

// Registering the enum as a metatype lets addColumn and QFETCH carry it.
Q_DECLARE_METATYPE(FontCase)

class FontsTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void windowsFollowTheDesktopFont_data();
    void windowsFollowTheDesktopFont();

private:
    // Saved in init and restored in cleanup, so the 20-point font of one row never reaches the
    // next.
    QFont m_startFont;
};

void FontsTest::init()
{
    test::failOnUnexpectedWarnings();
    m_startFont = QApplication::font();
}

void FontsTest::cleanup()
{
    QApplication::setFont(m_startFont);
}

void FontsTest::windowsFollowTheDesktopFont_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<FontCase>("fontCase");
    // Screen width times device pixel ratio must be 1280 physical pixels, or the design sizes
    // below would not apply.
    QVERIFY2(QGuiApplication::primaryScreen()->geometry().width() *
                     QGuiApplication::primaryScreen()->devicePixelRatio() ==
                 1280,
             "run on the 1280x800 offscreen screen (tests/CMakeLists.txt)");
    // A normal run yields 18 rows, two for each of the nine windows; a run at 192 dpi yields 9.
    const bool doubled = qEnvironmentVariableIntValue("QT_FONT_DPI") == 192;
    for (const QString& window : windowNames()) {
        const QByteArray name = window.toLatin1();
        if (doubled) {
            QTest::newRow(name + " at 192 dpi") << window << FontCase::DoubledDpi;
        } else {
            QTest::newRow(name + " at the default font") << window << FontCase::Default;
            QTest::newRow(name + " at 20 points") << window << FontCase::Points20;
        }
    }
}

void FontsTest::windowsFollowTheDesktopFont()
{
    QFETCH(QString, window);
    QFETCH(FontCase, fontCase);
    // The font is set before the rig builds any window, so every window is created at 20 points.
    if (fontCase == FontCase::Points20) {
        QFont font = QApplication::font();
        font.setPointSize(20);
        QApplication::setFont(font);
    }
    WindowRig rig;
    // The reminder is stored in the prepared key before start.
    RegKey key = rig.prepareKey();
    // A reminder, so that the editor and the table show texts of their own.
    test::storeSlot(key, 2, {.time = "23:00:00", .message = "Dentysta o 18:30"});
    rig.start();
    test::RecordingDesktop desktop;

    QStringList faults;
    QSize size;
    // The results are kept by reference, so the size check after the branches can use them once
    // the modal callback has returned.
    auto inspect = [&](QWidget* shown) {
        QVERIFY(QTest::qWaitForWindowExposed(shown));
        faults = faultsOf(shown);
        size = clientSize(shown);
    };
    // Holds the window built in the last branch until the test function returns, so it stays shown
    // while it is inspected.
    std::unique_ptr<QWidget> owned;
    if (window == QLatin1String("main")) {
        rig.main->show();
        inspect(rig.main.get());
    } else if (window == QLatin1String("note")) {
        rig.note->setText("Dentysta o 18:30\nZadzwonić, gdyby się spóźniło.");
        rig.note->show();
        inspect(rig.note.get());
    } else if (window == QLatin1String("alert") || window == QLatin1String("question")) {
        // The modal is inspected from inside this callback and then closed.
        test::whenModal([&](QWidget* modal) {
            inspect(modal);
            modal->close();
        });
        if (window == QLatin1String("alert"))
            rig.alert->showAlert(QStringLiteral("Hasło zapisano !"));
        else
            rig.question->ask(QStringLiteral("Plumtick"), QStringLiteral("Zadanie nr 2"),
                              QStringLiteral("Zapisać zmiany?"));
        // A non-empty size shows that the callback really inspected a window.
        QVERIFY(!size.isEmpty());
    } else {
        if (window == QLatin1String("table"))
            owned = std::make_unique<TaskTableWindow>(rig.main->context());
        else if (window == QLatin1String("calendar"))
            owned = std::make_unique<CalendarWindow>(rig.main->context());
        else if (window == QLatin1String("options"))
            owned = std::make_unique<OptionsDialog>(rig.main->context());
        else if (window == QLatin1String("about"))
            owned = std::make_unique<AboutDialog>(rig.catalogue);
        else
            owned = std::make_unique<PasswordPrompt>(rig.main->hive());
        owned->show();
        inspect(owned.get());
    }

    // All faults go into one failure message, separated by semicolons.
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QStringLiteral("; "))));
    const QSize design = designSize(window);
    // Doubled-dpi rows get no size check; only the fault check applies to them.
    if (fontCase == FontCase::Default)
        QCOMPARE(size, design);
    else if (fontCase == FontCase::Points20)
        QVERIFY2(size.width() > design.width() && size.height() > design.height(),
                 qPrintable(QStringLiteral("%1x%2").arg(size.width()).arg(size.height())));
}

QTEST_MAIN(FontsTest)
#include "FontsTest.moc"
