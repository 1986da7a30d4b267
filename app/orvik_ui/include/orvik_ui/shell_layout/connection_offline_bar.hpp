#pragma once
// The connection banner the shells place under the chrome bar: a stale cloud sync, else the
// connection problem of the moment, else nothing.

#include <QDateTime>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

namespace orvik_ui::shell_layout {

// Cloud sync has fallen behind.
struct ConnectionSyncStale {
    int waiting = 0;                      // changes waiting to upload
    std::optional<QDateTime> lastSynced;  // the last successful sync; none when never
};

// What the bar is told by the app shell's connection state.
struct ConnectionBarState {
    std::optional<ConnectionSyncStale> stale;  // wins over the message
    std::optional<QString> message;            // the connection problem; none when all is well
    bool lanClient = false;                    // this device is a till joined to a LAN hub
};

struct ConnectionOfflineBarOptions {
    std::function<void(const QString& page)> openPage;  // "lan-hosting" or "sync-status"
    std::function<void()> retry;                        // tries the cloud sync again
};

// The stale-sync sentences in English or Swahili: the waiting count (none below 1), then the
// last sync's day and clock time when known.
QString connectionSyncStaleText(const ConnectionSyncStale& stale, bool swahili);

class ConnectionOfflineBar : public QWidget {
    Q_OBJECT
  public:
    enum class Shown { nothing, offline, syncStale };

    explicit ConnectionOfflineBar(ConnectionOfflineBarOptions options, QWidget* parent = nullptr);
    void setState(ConnectionBarState state);
    const ConnectionBarState& state() const { return state_; }
    Shown shown() const;

  protected:
    bool event(QEvent* e) override;

  private:
    void rebuild();
    ConnectionOfflineBarOptions options_;
    ConnectionBarState state_;
    QWidget* content_ = nullptr;
};

}  // namespace orvik_ui::shell_layout
