#include "orvik_native/lan/lan_connection.hpp"

#include <QString>
#include <QUrl>

#include "orvik_common/json/json_parse.hpp"
#include "orvik_core/text/unicode_text.hpp"
#include "orvik_native/bridge/json_answer.hpp"

namespace orvik_native::lan {

namespace {

constexpr const char* kFingerprintMark = "sha256=";

// Text entries as they are, other values as their JSON.
std::optional<std::string> connection_entry_text(const nlohmann::ordered_json& object, const char* key) {
    auto found = object.find(key);
    if (found == object.end() || found->is_null()) return std::nullopt;
    if (found->is_string()) return found->get<std::string>();
    return found->dump();
}

std::optional<QUrl> connection_url(const LanConnection& connection) {
    QUrl url(QString::fromStdString(connection.baseUrl()), QUrl::StrictMode);
    if (!url.isValid() || url.host().isEmpty()) return std::nullopt;
    return url;
}

}  // namespace

LanConnection::LanConnection(std::string raw, nlohmann::ordered_json object)
    : raw_(std::move(raw)), object_(std::move(object)) {}

LanConnection LanConnection::parse(const std::string& text) {
    // Parsed once for the shape check, once more to keep the key order.
    bridge::objectAnswer(text, "The LAN pairing record");
    return LanConnection(text, nlohmann::ordered_json::parse(text));
}

std::string LanConnection::clientId() const { return connection_entry_text(object_, "clientId").value_or("null"); }
std::string LanConnection::baseUrl() const { return connection_entry_text(object_, "baseUrl").value_or("null"); }
std::string LanConnection::serverName() const { return connection_entry_text(object_, "serverName").value_or(""); }
std::string LanConnection::expiresAt() const { return connection_entry_text(object_, "expiresAt").value_or(""); }

std::optional<std::string> LanConnection::companyId() const {
    auto found = object_.find("companyId");
    if (found == object_.end() || !found->is_string()) return std::nullopt;
    std::string text = found->get<std::string>();
    if (orvik_core::text::is_blank(text)) return std::nullopt;
    return text;
}

std::optional<std::string> LanConnection::host() const {
    auto url = connection_url(*this);
    if (!url) return std::nullopt;
    return url->host().toStdString();
}

std::optional<std::int64_t> LanConnection::port() const {
    auto url = connection_url(*this);
    if (!url) return std::nullopt;
    const QString scheme = url->scheme().toLower();
    const int fallback = scheme == "https" ? 443 : scheme == "http" ? 80 : -1;
    const int port = url->port(fallback);
    if (port < 0) return std::nullopt;
    return port;
}

std::optional<std::string> LanConnection::hubFingerprint() const {
    auto url = connection_url(*this);
    if (!url || !url->hasFragment()) return std::nullopt;
    const QString fragment = url->fragment(QUrl::FullyDecoded);
    if (!fragment.startsWith(kFingerprintMark)) return std::nullopt;
    const QString rest = fragment.mid(static_cast<int>(std::char_traits<char>::length(kFingerprintMark)));
    const std::string print = rest.trimmed().toLower().toStdString();
    if (print.empty()) return std::nullopt;
    return print;
}

LanConnection LanConnection::withAddress(const std::string& host, std::int64_t port) const {
    QUrl url(QString::fromStdString(baseUrl()), QUrl::StrictMode);
    url.setHost(QString::fromStdString(host));
    url.setPort(static_cast<int>(port));
    nlohmann::ordered_json copy = object_;
    copy["baseUrl"] = url.toString().toStdString();
    std::string raw = copy.dump();
    return LanConnection(std::move(raw), std::move(copy));
}

std::optional<std::chrono::milliseconds> untilExpiry(const LanConnection& connection, orvik_common::time::Instant now) {
    auto expires = orvik_common::time::parse_rfc3339(connection.expiresAt());
    if (!expires) return std::nullopt;
    return std::chrono::duration_cast<std::chrono::milliseconds>(*expires - now);
}

}  // namespace orvik_native::lan
