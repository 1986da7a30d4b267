#pragma once
// The small secondary action of the calm screens and a row of them.

#include <QColor>
#include <QPointF>
#include <QSizeF>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>
#include <set>
#include <vector>

namespace orvik_ui::calm {

// Line breaking of a link row. Even indices are links, odd ones the separator between
// their neighbours; a separator at a line break is not placed.
struct OrvikLinkFlowArrangement {
    std::vector<QPointF> offsets;
    std::set<int> shown;
    QSizeF size;
};
OrvikLinkFlowArrangement orvikArrangeLinkFlow(const std::vector<QSizeF>& sizes, double maxWidth);

struct OrvikCalmLinkOptions {
    std::function<void()> onTap;  // none: disabled
    std::optional<char32_t> icon;
    bool danger = false;
    double size = 15;
    bool quiet = false;
};

// The small secondary action of the calm screens.
class OrvikCalmLink : public QWidget {
    Q_OBJECT
  public:
    static constexpr unsigned kDangerRed = 0xFFD9534F;
    OrvikCalmLink(const QString& label, OrvikCalmLinkOptions options = {}, QWidget* parent = nullptr);

    QString label() const { return label_; }
    QColor color() const;
    bool isActive() const { return static_cast<bool>(options_.onTap); }
    double drawnOpacity() const { return isActive() ? 1.0 : 0.5; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int w) const override;

  protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent*) override;
    void mouseReleaseEvent(QMouseEvent*) override;
    void keyPressEvent(QKeyEvent*) override;
    void enterEvent(QEnterEvent*) override;
    void leaveEvent(QEvent*) override;

  private:
    double iconSpace() const;
    QString label_;
    OrvikCalmLinkOptions options_;
    bool hover_ = false, down_ = false;
};

// Links side by side with a middle dot between them, flowing onto centred lines.
class OrvikCalmLinkRow : public QWidget {
    Q_OBJECT
  public:
    explicit OrvikCalmLinkRow(std::vector<QWidget*> links, QWidget* parent = nullptr);

    const std::vector<QWidget*>& flowChildren() const { return children_; }
    const std::set<int>& shown() const { return shown_; }
    // The height the row needs at width w when every child keeps its one-line width.
    double intrinsicHeight(double w) const;
    double minIntrinsicWidth() const;
    double maxIntrinsicWidth() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int w) const override;

  protected:
    void resizeEvent(QResizeEvent*) override;

  private:
    std::vector<QSizeF> childSizes(double maxWidth) const;
    std::vector<QWidget*> children_;
    std::set<int> shown_;
};

}  // namespace orvik_ui::calm
