/*
 * Passes files and web addresses to QDesktopServices; a local path becomes a file URL first.
 */
#include "Desktop.h"

#include <QDesktopServices>

namespace plumtick {

bool SystemDesktop::openFile(const QString& path)
{
    return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

bool SystemDesktop::openUrl(const QUrl& url)
{
    return QDesktopServices::openUrl(url);
}

} // namespace plumtick
