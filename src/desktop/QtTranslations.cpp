/*
 * Installs Qt's Polish base translator once for Polish, and removes and deletes it for English, so
 * at most one is ever in place.
 */
#include "QtTranslations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace plumtick {

void followInterfaceLanguage(bool english)
{
    // Owns the installed translator; it is non-null exactly while one is installed, so repeated
    // calls for the same language do nothing.
    static QTranslator* polish = nullptr;
    if (english) {
        if (polish) {
            QCoreApplication::removeTranslator(polish);
            delete polish;
            polish = nullptr;
        }
        return;
    }
    if (polish)
        return;
    auto translator = new QTranslator;
    // Without the translations installed Qt's texts stay English; the
    // program's own are unaffected.
    if (!translator->load(QStringLiteral("qtbase_pl"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete translator;
        return;
    }
    QCoreApplication::installTranslator(translator);
    polish = translator;
}

} // namespace plumtick
