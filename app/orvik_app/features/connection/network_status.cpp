#include "features/connection/network_status.hpp"

#include <QNetworkInformation>

namespace orvik_app::connection {

namespace {

QString networkLinkName(QNetworkInformation::TransportMedium medium) {
    switch (medium) {
        case QNetworkInformation::TransportMedium::Ethernet:
            return QStringLiteral("ethernet");
        case QNetworkInformation::TransportMedium::Cellular:
            return QStringLiteral("mobile");
        case QNetworkInformation::TransportMedium::WiFi:
            return QStringLiteral("wifi");
        case QNetworkInformation::TransportMedium::Bluetooth:
            return QStringLiteral("bluetooth");
        case QNetworkInformation::TransportMedium::Unknown:
            break;
    }
    return QStringLiteral("other");
}

std::optional<QStringList> networkLinksOf(const QNetworkInformation* info) {
    if (!info) return std::nullopt;
    switch (info->reachability()) {
        case QNetworkInformation::Reachability::Unknown:
            return std::nullopt;
        case QNetworkInformation::Reachability::Disconnected:
            return QStringList{QStringLiteral("none")};
        case QNetworkInformation::Reachability::Local:
        case QNetworkInformation::Reachability::Site:
        case QNetworkInformation::Reachability::Online:
            break;
    }
    if (info->supports(QNetworkInformation::Feature::TransportMedium))
        return QStringList{networkLinkName(info->transportMedium())};
    return QStringList{QStringLiteral("other")};
}

}  // namespace

bool isOnline(const QStringList& links) {
    for (const QString& link : links)
        if (link != QLatin1String("none")) return true;
    return false;
}

QtNetworkStatusSource::QtNetworkStatusSource(QObject* parent) : NetworkStatusSource(parent) {
    if (!QNetworkInformation::instance()) QNetworkInformation::loadDefaultBackend();
    QNetworkInformation* info = QNetworkInformation::instance();
    if (!info) return;
    const auto report = [this, info] {
        if (const auto links = networkLinksOf(info)) emit linksChanged(*links);
    };
    connect(info, &QNetworkInformation::reachabilityChanged, this, report);
    connect(info, &QNetworkInformation::transportMediumChanged, this, report);
}

std::optional<QStringList> QtNetworkStatusSource::currentLinks() {
    return networkLinksOf(QNetworkInformation::instance());
}

NetworkOnline::NetworkOnline(NetworkStatusSource& source, QObject* parent) : QObject(parent) {
    connect(&source, &NetworkStatusSource::linksChanged, this, &NetworkOnline::take);
    if (const auto links = source.currentLinks()) value_ = isOnline(*links);
}

void NetworkOnline::take(const QStringList& links) {
    const bool online = isOnline(links);
    if (value_ == online) return;
    value_ = online;
    emit changed(online);
}

}  // namespace orvik_app::connection
