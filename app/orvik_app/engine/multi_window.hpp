#pragma once
// The multi-window facility: secondary top-level windows (the customer display), each with
// its own engine view. The host registers a callback that wires every new window.

#include <QObject>
#include <QPointer>
#include <QSize>
#include <QString>
#include <QWidget>

#include <functional>
#include <map>
#include <vector>

namespace orvik_app::engine {

class EngineView;

class MultiWindow : public QObject {
    Q_OBJECT
  public:
    using WindowCreated = std::function<void(EngineView& view)>;

    static MultiWindow& instance();

    // Replaces any earlier callback.
    void setOnWindowCreated(WindowCreated callback) { onWindowCreated_ = std::move(callback); }
    bool hasWindowCreatedCallback() const { return static_cast<bool>(onWindowCreated_); }

    // Opens a window whose engine starts with the arguments
    // ["multi_window", <id>, arguments]; answers the window's id (from 1).
    int createWindow(const QString& arguments, QSize size = QSize(1024, 768));
    // The window, or null once it closed and was released.
    QWidget* window(int id) const;
    EngineView* view(int id) const;
    // Ids of the windows still open, ascending.
    std::vector<int> windowIds() const;
    // Window management's close: the App's fallback when "destroy" is not implemented.
    void closeWindow(int id);

  private:
    struct Entry {
        QPointer<QWidget> window;
        QPointer<EngineView> view;
    };
    WindowCreated onWindowCreated_;
    std::map<int, Entry> windows_;
    int nextId_ = 1;
};

}  // namespace orvik_app::engine
