#pragma once
// The main window: it hosts the App's engine view, keeps a usable size, answers the window
// channel, registers the platform plugins and wires every secondary window the same way.

#include <QElapsedTimer>
#include <QMainWindow>
#include <QRect>
#include <QSize>

namespace orvik_app::engine {
class EngineView;
}  // namespace orvik_app::engine

namespace orvik_runner {

class MainWindow : public QMainWindow {
    Q_OBJECT
  public:
    static constexpr QSize kMinimumSize{960, 640};
    // The content size a window opening below the minimum gets.
    static constexpr QSize kFallbackSize{1280, 860};

    // initialFrame: where the window opens (the desktop's saved or default frame).
    explicit MainWindow(const QRect& initialFrame = defaultFrame(), QWidget* parent = nullptr);

    static QRect defaultFrame();
    orvik_app::engine::EngineView* engineView() const { return view_; }

  signals:
    // Once, when the App's root view has painted for the first time.
    void firstFramePainted();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    // Points the kit's window channel, which the App's drag strips use, at this window.
    void showEvent(QShowEvent* event) override;

  private:
    void watchRoot(QWidget* root);

    orvik_app::engine::EngineView* view_ = nullptr;
    bool framePainted_ = false;
};

// Wires a secondary window's engine: the same plugins, released when closed, and the
// customer display channel.
void onSecondaryWindowCreated(orvik_app::engine::EngineView& view);

}  // namespace orvik_runner
