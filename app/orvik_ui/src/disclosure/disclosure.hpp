#pragma once
// A "More options" row that reveals further views under it.

#include <QWidget>

#include <functional>
#include <optional>
#include <vector>

class QVariantAnimation;

namespace orvik_ui::disclosure {

struct OrvikDisclosureOptions {
    QString key;
    std::vector<QWidget*> children;  // shown under the row while expanded
    std::optional<QString> label;    // none: "More options" / "Fewer options"
    std::optional<QString> description;
    bool expanded = false;
    std::function<void(bool)> onChanged;  // hears the wished state
    bool card = false;
    double spacing = 14;  // above each revealed child
    QString toggleKey = QStringLiteral("orvik.disclosure.toggle");
};

// Controlled: a tap asks onChanged for the opposite state; the caller calls setExpanded.
class OrvikDisclosure : public QWidget {
    Q_OBJECT
  public:
    explicit OrvikDisclosure(OrvikDisclosureOptions options, QWidget* parent = nullptr);
    void setExpanded(bool expanded);
    bool expanded() const { return options_.expanded; }
    QString rowText() const;
    // The chevron's turn: 0 pointing down, 0.5 pointing up.
    double turn() const { return turn_; }
    QWidget* row() const { return row_; }

  private:
    OrvikDisclosureOptions options_;
    QWidget* row_;
    double turn_ = 0;
    QVariantAnimation* anim_;
};

}  // namespace orvik_ui::disclosure
