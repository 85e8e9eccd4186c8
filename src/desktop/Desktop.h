#pragma once

#include <QString>
#include <QUrl>

namespace plumtick {

// Opening files and web pages with the user's own applications. Tests
// substitute a recorder.
class Desktop {
public:
    virtual ~Desktop() = default;
    virtual bool openFile(const QString& path) = 0;
    virtual bool openUrl(const QUrl& url) = 0;
};

// QDesktopServices: the default application for the file's type, the
// default browser for a page.
class SystemDesktop final : public Desktop {
public:
    bool openFile(const QString& path) override;
    bool openUrl(const QUrl& url) override;
};

} // namespace plumtick
