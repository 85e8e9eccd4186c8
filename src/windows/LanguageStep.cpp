/*
 * Sets the language at start-up and on the user's choice, and puts English captions on windows.
 * Each caption row names a window and, optionally, a control; the window is found by object name
 * in the list, the control among its children, and the text is set as a caption, tooltip or title.
 * Choosing English stores it and applies the captions at once. Choosing Polish stores it and asks
 * for a restart instead of changing any caption.
 */
#include "LanguageStep.h"

#include "language/Captions.h"
#include "language/LanguageChoice.h"
#include "store/RegKey.h"
#include "store/RegistryError.h"
#include "store/ValueNames.h"

#include <QAction>
#include <QLabel>
#include <QLocale>
#include <QMenu>

namespace plumtick {

namespace {

// Null entries are skipped, and the first window with a matching object name wins.
QWidget* windowNamed(const QList<QWidget*>& windows, std::string_view name)
{
    for (QWidget* window : windows)
        if (window && window->objectName() == QLatin1String(name.data(), qsizetype(name.size())))
            return window;
    return nullptr;
}

// A control of this window, not of the dialogs it owns: those are windows
// of their own with controls of the same names. A menu is a window too, but
// belongs to its window.
QObject* controlNamed(QObject* parent, const QString& name)
{
    // Two passes: direct children first, then a depth-first search, so a control right under the
    // window wins over a deeper one with the same name.
    for (QObject* child : parent->children()) {
        auto* widget = qobject_cast<QWidget*>(child);
        if (widget && widget->isWindow() && !qobject_cast<QMenu*>(widget))
            continue;
        if (child->objectName() == name)
            return child;
    }
    for (QObject* child : parent->children()) {
        auto* widget = qobject_cast<QWidget*>(child);
        if (widget && widget->isWindow() && !qobject_cast<QMenu*>(widget))
            continue;
        if (QObject* found = controlNamed(child, name))
            return found;
    }
    return nullptr;
}

void apply(QObject* target, CaptionRow::What what, const QString& text)
{
    switch (what) {
    case CaptionRow::What::Text:
        target->setProperty("text", text);
        // A label does not resize itself when its text changes, so the new caption could otherwise
        // be clipped.
        if (auto* label = qobject_cast<QLabel*>(target))
            label->adjustSize();
        break;
    case CaptionRow::What::Tooltip:
        target->setProperty("toolTip", text);
        break;
    case CaptionRow::What::Title:
        // For a menu the caption is its title, not its window title.
        if (auto* menu = qobject_cast<QMenu*>(target))
            menu->setTitle(text);
        else
            target->setProperty("windowTitle", text);
        break;
    }
}

} // namespace

void applyEnglishCaptions(const QList<QWidget*>& windows)
{
    for (const CaptionRow& row : englishCaptions()) {
        QWidget* window = windowNamed(windows, row.window);
        if (!window)
            continue;
        QObject* target = window;
        if (!row.control.empty())
            target = controlNamed(
                window, QString::fromLatin1(row.control.data(), qsizetype(row.control.size())));
        if (target)
            apply(target, row.what,
                  QString::fromUtf8(row.english.data(), qsizetype(row.english.size())));
    }
}

// For controls built after the language step, such as the alert box's contents; nothing happens
// without a catalogue or while the language is Polish.
void captionsForLateControls(QWidget* window, const Catalogue* catalogue)
{
    if (catalogue && catalogue->isEnglish())
        applyEnglishCaptions({window});
}

LanguageStep::LanguageStep(const WindowContext& context, QList<QWidget*> windows,
                           std::function<void()> addressCaptions)
    : LanguageStep(
          context, [windows = std::move(windows)] { return windows; }, std::move(addressCaptions))
{
}

// The list is fetched anew at each captionStep, so windows created after construction are
// included.
LanguageStep::LanguageStep(const WindowContext& context, std::function<QList<QWidget*>()> windows,
                           std::function<void()> addressCaptions)
    : m_context(context), m_windows(std::move(windows)),
      m_addressCaptions(std::move(addressCaptions))
{
}

void LanguageStep::captionStep(int language)
{
    // Only English changes anything; any other value just refreshes the address captions.
    // languageSet is emitted before the captions are applied, and englishCaptionsApplied after.
    if (language == int(Language::English)) {
        m_context.catalogue.setLanguage(Language::English);
        emit languageSet();
        applyEnglishCaptions(m_windows());
        emit englishCaptionsApplied();
    }
    if (m_addressCaptions)
        m_addressCaptions();
}

bool LanguageStep::startup(bool systemIsPolish)
{
    const RegKey& key = m_context.mainKey;
    captionStep(int(startupLanguage(key, systemIsPolish)));
    return clockFollowsCountry(key);
}

void LanguageStep::chooseEnglish()
{
    try {
        // If the registry write fails, English still takes effect for this run.
        m_context.mainKey.writeNumber(global::Language, int(Language::English));
    } catch (const RegistryError&) {
    }
    captionStep(int(Language::English));
    emit englishChosen();
}

bool LanguageStep::choosePolish()
{
    // Already Polish: nothing is stored, languageSet is still emitted, and false means no restart
    // is asked for.
    if (!m_context.catalogue.isEnglish()) {
        emit languageSet();
        return false;
    }
    m_context.catalogue.setLanguage(Language::Polish);
    emit languageSet();
    try {
        m_context.mainKey.writeNumber(global::Language, int(Language::Polish));
    } catch (const RegistryError&) {
    }
    m_context.alertText(QStringLiteral("Uruchom program ponownie."));
    emit endRequested();
    return true;
}

bool systemLanguageIsPolish()
{
    return QLocale::system().language() == QLocale::Polish;
}

int systemCountryCallingCode()
{
    // Any territory not listed gives 0.
    switch (QLocale::system().territory()) {
    case QLocale::UnitedStates:
    case QLocale::Canada:
        return 1;
    case QLocale::Egypt:
        return 20;
    case QLocale::UnitedKingdom:
        return 44;
    case QLocale::Australia:
        return 61;
    case QLocale::NewZealand:
        return 64;
    case QLocale::India:
        return 91;
    default:
        return 0;
    }
}

} // namespace plumtick
