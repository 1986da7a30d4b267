#include "features/auth/lock_status_texts.hpp"

#include "features/auth/auth_time_texts.hpp"

#include <algorithm>

namespace orvik_app::auth {

namespace {
std::optional<QDateTime> lockStatusTime(const std::optional<std::string>& text) {
    if (!text) return std::nullopt;
    const QDateTime at = QDateTime::fromString(QString::fromStdString(*text), Qt::ISODateWithMs);
    if (!at.isValid()) return std::nullopt;
    return at.toLocalTime();
}
}  // namespace

std::optional<QString> lockSyncedText(const QString& locale, bool syncsWithCloud,
                                      const std::optional<std::string>& lastUpload,
                                      const std::optional<std::string>& lastDownload, const QDateTime& now) {
    if (!syncsWithCloud) return std::nullopt;
    const auto upload = lockStatusTime(lastUpload);
    const auto download = lockStatusTime(lastDownload);
    if (!upload && !download) return std::nullopt;
    const QDateTime latest = upload && download ? std::max(*upload, *download) : upload ? *upload : *download;
    const bool swahili = locale == QLatin1String("sw");
    const qint64 minutes = latest.secsTo(now.toLocalTime()) / 60;
    QString age;
    if (minutes >= 60) {
        age = authWhen(locale, latest, now);
    } else {
        const qint64 clamped = std::clamp<qint64>(minutes, 0, 59);
        if (clamped == 0) {
            age = swahili ? QStringLiteral("sasa hivi") : QStringLiteral("just now");
        } else {
            age = swahili ? QStringLiteral("dakika %1 zilizopita").arg(clamped)
                          : QStringLiteral("%1 min ago").arg(clamped);
        }
    }
    return (swahili ? QStringLiteral("Imesawazishwa ") : QStringLiteral("Synced ")) + age;
}

std::optional<QString> lockTillsText(const QString& locale, bool client, const std::vector<std::string>& lastSeen,
                                     const QDateTime& now) {
    if (client || lastSeen.empty()) return std::nullopt;
    int connected = 0;
    for (const auto& seen : lastSeen) {
        const auto at = lockStatusTime(seen);
        if (at && at->secsTo(now.toLocalTime()) / 60 < 2) ++connected;
    }
    const int total = static_cast<int>(lastSeen.size());
    if (locale == QLatin1String("sw")) {
        return QStringLiteral("Kaunta %1 kati ya %2 zimeunganishwa").arg(connected).arg(total);
    }
    return QStringLiteral("%1 of %2 tills connected").arg(connected).arg(total);
}

}  // namespace orvik_app::auth
