// The module plumtick_network: all the program's use of Qt Network, loaded
// only by the start-up steps that reach the network (the connected test and
// the install counter), so that a usual start maps none of it.

#include "ModuleEntries.h"

#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkInformation>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>
#include <memory>

namespace {

// Only the system's own network service is asked. The other backend keeps a
// thread of its own for the rest of the program's life, for one question at
// start-up that the routing table answers as well.
QNetworkInformation* networkStatus()
{
    static const bool loaded = QNetworkInformation::loadDefaultBackend();
    return loaded ? QNetworkInformation::instance() : nullptr;
}

} // namespace

PLUMTICK_MODULE_ENTRY const char* plumtick_module_version()
{
    return PLUMTICK_VERSION;
}

PLUMTICK_MODULE_ENTRY int plumtick_network_reachability()
{
    QNetworkInformation* status = networkStatus();
    if (!status)
        return -1;
    switch (status->reachability()) {
    case QNetworkInformation::Reachability::Online:
        return 1;
    case QNetworkInformation::Reachability::Unknown:
        return -1;
    default:
        return 0;
    }
}

PLUMTICK_MODULE_ENTRY void plumtick_network_counter_request(const char* address, int timeoutMs)
{
    QNetworkAccessManager manager;
    manager.setProxy(QNetworkProxy::NoProxy);
    QNetworkRequest request{QUrl(QString::fromUtf8(address))};
    // Every request must reach the server: that is what it counts.
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute,
                         QNetworkRequest::AlwaysNetwork);
    request.setAttribute(QNetworkRequest::CacheSaveControlAttribute, false);

    QEventLoop loop;
    QTimer deadline;
    deadline.setSingleShot(true);
    const std::unique_ptr<QNetworkReply> reply(manager.get(request));
    QObject::connect(reply.get(), &QNetworkReply::finished, &loop, &QEventLoop::quit);
    // A bound on the whole exchange, name lookup included, so that start-up
    // cannot hang on a silent server.
    QObject::connect(&deadline, &QTimer::timeout, reply.get(), &QNetworkReply::abort);
    deadline.start(timeoutMs);
    if (!reply->isFinished())
        loop.exec(QEventLoop::ExcludeUserInputEvents);
}
