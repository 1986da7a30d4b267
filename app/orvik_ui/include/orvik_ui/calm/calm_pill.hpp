#pragma once
// The calm screens' primary action pill.

#include "orvik_ui/compact/cta_pill.hpp"

#include <QString>
#include <QWidget>

#include <functional>

namespace orvik_ui::calm {

struct OrvikCalmPillOptions {
    std::function<void()> onPressed;  // none: disabled
    char32_t icon = 0xE049;
    bool busy = false;
    compact::CtaTone tone = compact::CtaTone::primary;
    double maxWidth = 360;
    bool expand = false;  // true: the full width the parent offers
};

// The calm screens' primary action: the call-to-action pill in calm proportions,
// centred at a bounded width unless it expands.
class OrvikCalmPill : public QWidget {
    Q_OBJECT
  public:
    explicit OrvikCalmPill(const QString& label, OrvikCalmPillOptions options = {}, QWidget* parent = nullptr);
    compact::CtaPill* pill() const { return pill_; }
    // The calm proportions handed to the pill.
    static compact::CtaPillOptions pillOptions(const OrvikCalmPillOptions& options);

    bool expands() const { return expand_; }
    QSize sizeHint() const override;

  protected:
    void resizeEvent(QResizeEvent*) override;

  private:
    compact::CtaPill* pill_;
    bool expand_;
    double maxWidth_;
};

}  // namespace orvik_ui::calm
