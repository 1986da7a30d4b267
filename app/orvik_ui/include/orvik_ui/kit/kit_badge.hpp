#pragma once
// The kit's badge: a small label in one of four variants.

#include <QWidget>

namespace orvik_ui::kit {

enum class KitBadgeVariant { primary, secondary, outline, destructive };
enum class KitBadgeSize { small, medium };

class KitBadge : public QWidget {
    Q_OBJECT
  public:
    KitBadge(const QString& text, KitBadgeVariant variant, QWidget* parent = nullptr);
    void setBadgeSize(KitBadgeSize s);
    QString text() const { return text_; }
    KitBadgeVariant variant() const { return variant_; }
    KitBadgeSize badgeSize() const { return size_; }
    QColor fillColor() const;
    QColor textColor() const;
    QSize sizeHint() const override;

  protected:
    void paintEvent(QPaintEvent*) override;

  private:
    QString text_;
    KitBadgeVariant variant_;
    KitBadgeSize size_ = KitBadgeSize::medium;
};

}  // namespace orvik_ui::kit
