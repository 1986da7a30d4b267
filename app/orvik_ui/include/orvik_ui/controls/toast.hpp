#pragma once
// Short notices: the toast card, the window's notice host and the show functions.

#include <QColor>
#include <QWidget>

#include <chrono>
#include <functional>
#include <optional>

namespace orvik_ui::controls {

enum class OrvikToastTone { done, plain, failed };

struct OrvikToastCardOptions {
    char32_t icon = 0xE0F9;
    QString title;
    std::optional<QString> detail;
    OrvikToastTone tone = OrvikToastTone::plain;
    std::optional<QString> actionLabel;
    std::function<void()> onAction;
    bool multiline = false;
};

// The one look of every short notice: an inverted capsule with a tone disc, texts and an
// optional action.
class OrvikToastCard : public QWidget {
    Q_OBJECT
  public:
    explicit OrvikToastCard(OrvikToastCardOptions options, QWidget* parent = nullptr);
    const OrvikToastCardOptions& options() const { return options_; }
    QColor discColor() const;
    double cornerRadius() const { return options_.multiline ? 27 : 99; }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int w) const override;
    QSize sizeHint() const override;

  protected:
    void paintEvent(QPaintEvent*) override;

  private:
    OrvikToastCardOptions options_;
};

// Marks a window as able to show notices; the one notice at a time lives here.
class OrvikNoticeHost : public QObject {
    Q_OBJECT
  public:
    explicit OrvikNoticeHost(QWidget* window);
    static OrvikNoticeHost* of(const QWidget* widget);
    QWidget* current() const { return current_; }
    void show(OrvikToastCard* card, bool aboveDock);
    void dismiss();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void place();
    QWidget* window_;
    QWidget* current_ = nullptr;
    bool aboveDock_ = false;
    class QTimer* timer_;
};

// Side margin of a notice in a window of the given width (392 assumed when unknown).
double orvikToastSideMargin(std::optional<double> windowWidth);
std::chrono::seconds orvikToastDuration(OrvikToastTone tone);

void showOrvikToast(const QWidget* context, OrvikToastCard* card, bool aboveDock = false);
void showOrvikMessage(const QWidget* context, const QString& text, bool aboveDock = false, char32_t icon = 0xE0F9,
                      OrvikToastTone tone = OrvikToastTone::plain);

}  // namespace orvik_ui::controls
