#include "Network.h"

#include "net/RouteTable.h"

#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkInformation>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>
#include <memory>

namespace plumtick {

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

bool systemConnected()
{
    if (QNetworkInformation* status = networkStatus()) {
        switch (status->reachability()) {
        case QNetworkInformation::Reachability::Online:
            return true;
        case QNetworkInformation::Reachability::Unknown:
            break;
        default:
            return false;
        }
    }
    return hasDefaultRoute(KernelRouteTable);
}

void sendCounterRequest(const QString& address, int timeoutMs)
{
    QNetworkAccessManager manager;
    manager.setProxy(QNetworkProxy::NoProxy);
    QNetworkRequest request{QUrl(address)};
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

} // namespace plumtick
