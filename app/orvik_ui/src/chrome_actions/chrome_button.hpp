#pragma once
// The action view that routes and pages put in chrome action lists.

#include <QWidget>

#include <functional>
#include <optional>

namespace orvik_ui::compact {
class CompactChip;
}  // namespace orvik_ui::compact

namespace orvik_ui::chrome_actions {

struct OrvikChromeButtonOptions {
    QString key;
    QString label;
    std::optional<char32_t> icon;
    std::function<void()> onPressed;  // absent: disabled
    bool overflow = false;
    bool primary = false;
};

// Shown inside a page it is a strong 44-high button chip; the chrome bar reads its options.
class OrvikChromeButton : public QWidget {
    Q_OBJECT
  public:
    explicit OrvikChromeButton(OrvikChromeButtonOptions options, QWidget* parent = nullptr);
    const OrvikChromeButtonOptions& options() const { return options_; }
    compact::CompactChip* chip() const { return chip_; }

  private:
    OrvikChromeButtonOptions options_;
    compact::CompactChip* chip_;
};

}  // namespace orvik_ui::chrome_actions
