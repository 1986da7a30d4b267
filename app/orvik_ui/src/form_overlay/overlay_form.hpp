#pragma once
// A form in an overlay: its fields, the error line and a Save and Cancel footer, guarded
// against losing typed work.

#include "orvik_ui/compact/compact_overlay.hpp"
#include "form_overlay/unsaved_changes.hpp"

#include <functional>
#include <optional>
#include <vector>

class QScrollArea;

namespace orvik_ui::form_overlay {

class OrvikModalError;
class OrvikModalFooter;

struct OrvikOverlayFormOptions {
    std::vector<QWidget*> children;
    QString submitLabel;
    std::function<void()> onSubmit;
    bool busy = false;
    QString submitKey;
    bool dirty = false;
    std::optional<QString> guardTitle;  // the discard question's title, e.g. "Discard this count?"
    OrvikModalError* error = nullptr;
    std::optional<compact::OrvikModalAction> quiet;
};

class OrvikOverlayForm : public OrvikUnsavedChanges {
    Q_OBJECT
  public:
    explicit OrvikOverlayForm(OrvikOverlayFormOptions options, QWidget* parent = nullptr);
    OrvikModalFooter* footer() const { return footer_; }
    QScrollArea* fields() const { return scroll_; }
    QSize sizeHint() const override;

  private:
    QWidget* column_;
    QScrollArea* scroll_;
    OrvikModalFooter* footer_;
    OrvikModalError* error_;
};

}  // namespace orvik_ui::form_overlay
