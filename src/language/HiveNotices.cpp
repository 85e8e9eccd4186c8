/*
 * Builds the texts shown to the user when the tasks file changes while the program runs, and when
 * reading it has failed for a minute, each in English or Polish. Every text names the file's path,
 * and the CannotRecreate and Unusable kinds also carry the cause from the notice.
 */
#include "language/HiveNotices.h"

#include "store/Hive.h"

namespace plumtick {

std::string hiveNoticeText(const HiveNotice& notice, Language language)
{
    // Any language other than English gets the Polish text.
    const bool english = language == Language::English;
    const std::string file = notice.file.string();
    switch (notice.kind) {
    case HiveNotice::Kind::Recreated:
        return english ? "The file holding the tasks " + file +
                             " was gone. It has been written again; no task was lost."
                       : "Plik z Zadaniami " + file +
                             " zniknął. Zapisano go ponownie; żadne Zadanie nie przepadło.";
    case HiveNotice::Kind::CannotRecreate:
        return english ? "The file holding the tasks " + file +
                             " is gone and cannot be written again (" + notice.cause +
                             "). The tasks go on until Plumtick is closed."
                       : "Plik z Zadaniami " + file + " zniknął i nie mogę zapisać go ponownie (" +
                             notice.cause + "). Zadania działają do zamknięcia programu.";
    case HiveNotice::Kind::Unusable:
        return english
                   ? "The file put in place of the file holding the tasks " + file +
                         " cannot be used (" + notice.cause +
                         "). Plumtick goes on with the tasks it has."
                   : "Pliku wstawionego w miejsce pliku z Zadaniami " + file + " nie można użyć (" +
                         notice.cause + "). Pracuję dalej na dotychczasowych Zadaniach.";
    }
    // Reached only for a kind value the switch does not list; the caller then gets an empty
    // string.
    return {};
}

// The cause goes into the parentheses as given; this function adds no path of its own.
std::string hiveUnreadableText(const std::string& cause, Language language)
{
    return language == Language::English
               ? "The tasks could not be read for a minute (" + cause + "). Plumtick keeps trying."
               : "Od minuty nie mogę odczytać Zadań (" + cause + "). Próbuję dalej.";
}

} // namespace plumtick
