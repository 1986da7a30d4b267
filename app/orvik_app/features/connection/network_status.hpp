#pragma once
// Whether the device has a network: the platform's list of links, reduced to one flag that
// changes only when its value does.

#include <QObject>
#include <QStringList>

#include <optional>

namespace orvik_app::connection {

// Online when the list holds any link other than "none".
bool isOnline(const QStringList& links);

// The platform's network links ("wifi", "ethernet", "mobile", "other", or "none").
class NetworkStatusSource : public QObject {
    Q_OBJECT
  public:
    using QObject::QObject;
    // None while the platform has not answered.
    virtual std::optional<QStringList> currentLinks() = 0;

  signals:
    void linksChanged(const QStringList& links);
};

// Over QNetworkInformation. Where no backend loads, or while reachability is unknown, it
// never answers, so the device counts as online.
class QtNetworkStatusSource : public NetworkStatusSource {
    Q_OBJECT
  public:
    explicit QtNetworkStatusSource(QObject* parent = nullptr);
    std::optional<QStringList> currentLinks() override;
};

// The network online flag. It asks the source once, then follows its reports, leaving out a
// value equal to the last one.
class NetworkOnline : public QObject {
    Q_OBJECT
  public:
    explicit NetworkOnline(NetworkStatusSource& source, QObject* parent = nullptr);
    // None until the platform answered.
    std::optional<bool> value() const { return value_; }
    // The flag as the banner reads it: online until the platform said otherwise.
    bool onlineOrAssumed() const { return value_.value_or(true); }

  signals:
    void changed(bool online);

  private:
    void take(const QStringList& links);
    std::optional<bool> value_;
};

}  // namespace orvik_app::connection
