#pragma once
// The single-choice field with a filterable list of options.

#include "form/select_options.hpp"

#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>
#include <vector>

namespace orvik_ui::kit {
class KitPopover;
}  // namespace orvik_ui::kit

namespace orvik_ui::form {

class OrvikFieldTrigger;

struct OrvikSelectSetup {
    QString key;
    // Draws a custom trigger from the selected label and the open flag; none: the standard one.
    std::function<QWidget*(const std::optional<QString>& label, bool open)> triggerBuilder;
    std::optional<QVariant> value;
    std::vector<OrvikSelectOption> options;
    std::function<void(const QVariant&)> onChanged;  // none: read-only
    std::optional<QString> placeholder;
    bool enabled = true;
};

// Wide windows list the options in a popover under the trigger; compact ones in a side
// sheet with touch-size rows. onChanged runs once per pick, after the list has closed.
class OrvikSelect : public QWidget {
    Q_OBJECT
  public:
    explicit OrvikSelect(OrvikSelectSetup setup, QWidget* parent = nullptr);
    void setValue(const std::optional<QVariant>& value);
    void setOptions(std::vector<OrvikSelectOption> options);

    std::optional<QString> selectedLabel() const;
    bool isEnabledSelect() const { return setup_.enabled && static_cast<bool>(setup_.onChanged); }
    bool isOpen() const { return open_; }
    void open();
    void close();
    QWidget* trigger() const { return trigger_; }
    OrvikFieldTrigger* fieldTrigger() const;
    OrvikSelectOptions* optionsList() const { return list_; }
    // The list width for the room beside the trigger: 220..480, 260 when unbounded.
    static int listWidth(std::optional<double> room);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void rebuild();
    void pick(const QVariant& value);
    OrvikSelectSetup setup_;
    QWidget* trigger_ = nullptr;
    QPointer<kit::KitPopover> popover_;
    QPointer<OrvikSelectOptions> list_;
    QPointer<QWidget> sheetGate_;
    bool open_ = false;
};

}  // namespace orvik_ui::form
