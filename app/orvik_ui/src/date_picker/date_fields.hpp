#pragma once
// Form fields that hold a day, or a date range, as ISO day texts.

#include "date_picker/picker_modals.hpp"

#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>
#include <vector>

namespace orvik_ui::kit {
class KitPopover;
}  // namespace orvik_ui::kit

namespace orvik_ui::date_picker {

class OrvikDateTrigger;

struct OrvikDateFieldOptions {
    // Builds a custom trigger from the day text (or none) and the open flag; returning
    // none falls back to the standard trigger.
    std::function<QWidget*(const std::optional<QString>& dayText, bool open)> triggerBuilder;
    QString value;  // ISO day text; empty or unreadable: no day
    std::function<void(const QString&)> onChanged;
    QString placeholder = QStringLiteral("Pick a date");  // English; translated when shown
    bool clearable = false;
};

// Keeps no value of its own: it reports through onChanged and shows what setValue gives.
// Wide windows open a calendar panel below the trigger; compact ones the day modal.
class OrvikDateField : public QWidget {
    Q_OBJECT
  public:
    explicit OrvikDateField(OrvikDateFieldOptions options, QWidget* parent = nullptr);
    void setValue(const QString& value);
    bool isOpen() const { return open_; }
    void open();
    void close();
    QWidget* trigger() const { return trigger_; }
    OrvikDateTrigger* standardTrigger() const;
    QWidget* panel() const;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void rebuild();
    OrvikDateFieldOptions options_;
    QWidget* trigger_ = nullptr;
    QPointer<kit::KitPopover> popover_;
    bool open_ = false;
};

struct OrvikDateRangeFieldOptions {
    QString from;
    QString to;
    std::function<void(const QString& from, const QString& to)> onChanged;
    QString placeholder = QStringLiteral("Pick a date range");
    std::vector<OrvikDatePreset> presets;
    std::optional<QString> activePreset;
    std::function<void(const QString& key)> onPreset;
};

class OrvikDateRangeField : public QWidget {
    Q_OBJECT
  public:
    explicit OrvikDateRangeField(OrvikDateRangeFieldOptions options, QWidget* parent = nullptr);
    void setRange(const QString& from, const QString& to, const std::optional<QString>& activePreset);
    bool isOpen() const { return open_; }
    void open();
    void close();
    OrvikDateTrigger* trigger() const { return trigger_; }
    QWidget* panel() const;

  private:
    void rebuild();
    OrvikDateRangeFieldOptions options_;
    OrvikDateTrigger* trigger_;
    QPointer<kit::KitPopover> popover_;
    bool open_ = false;
};

}  // namespace orvik_ui::date_picker
