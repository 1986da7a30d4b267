#pragma once
// The small capsule label or button of the till and restaurant headers.

#include <QColor>
#include <QWidget>

#include <functional>
#include <optional>

namespace orvik_ui::controls {

struct OrvikPillOptions {
    QString label;
    std::function<void()> onTap;
    std::optional<char32_t> icon;
    std::optional<QColor> dotColor;
    bool dropdown = false;
    std::optional<int> count;
    std::optional<QString> trailing;
    bool quiet = false;
    bool selected = false;
};

// The small capsule label or button of the till and restaurant headers.
class OrvikPill : public QWidget {
    Q_OBJECT
  public:
    explicit OrvikPill(OrvikPillOptions options, QWidget* parent = nullptr);
    QColor fillColor() const;
    QColor textColor() const;
    QColor iconColor() const;
    double leftPadding() const;
    double rightPadding() const;
    QSize sizeHint() const override;

  protected:
    void paintEvent(QPaintEvent*) override;
    void mouseReleaseEvent(QMouseEvent*) override;

  private:
    OrvikPillOptions options_;
};

}  // namespace orvik_ui::controls
