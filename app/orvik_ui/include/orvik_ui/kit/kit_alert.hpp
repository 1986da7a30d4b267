#pragma once
// The kit's alert: an icon, a title and a description in a bordered box.

#include <QWidget>

#include <optional>
#include <vector>

class QVBoxLayout;

namespace orvik_ui::kit {

enum class KitAlertVariant { info, success, warning, error };

struct KitAlertParts {
    // Either a title (with an optional description) or ready-made content.
    std::optional<QString> title;
    std::optional<QString> description;
    QWidget* content = nullptr;
    std::vector<QWidget*> actions;
    KitAlertVariant variant = KitAlertVariant::info;
};

class KitAlert : public QWidget {
    Q_OBJECT
  public:
    explicit KitAlert(KitAlertParts parts, QWidget* parent = nullptr);
    KitAlertVariant variant() const { return variant_; }
    QColor accentColor() const;
    char32_t icon() const;

  protected:
    void paintEvent(QPaintEvent*) override;

  private:
    KitAlertVariant variant_;
};

}  // namespace orvik_ui::kit
