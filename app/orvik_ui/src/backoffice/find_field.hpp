#pragma once
// The capsule search field of lists and settings.

#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

namespace orvik_ui::calm {
class OrvikTextController;
}  // namespace orvik_ui::calm

namespace orvik_ui::backoffice {

struct OrvikFindFieldOptions {
    calm::OrvikTextController* controller = nullptr;  // owned by the caller
    QString hint;
    std::function<void(const QString&)> onChanged;
    std::function<void(const QString&)> onSubmitted;
    std::optional<QString> shortcutHint;
    QString fieldKey;
    QString clearKey;
    std::optional<QString> clearLabel;
    double height = 44;
};

// The capsule search field of lists and settings. It reads the controller only when built:
// the owner rebuilds it when the text changes, which is what shows or hides the clear button.
class OrvikFindField : public QWidget {
    Q_OBJECT
  public:
    explicit OrvikFindField(OrvikFindFieldOptions options, QWidget* parent = nullptr);

    QWidget* editor() const { return editor_; }
    QWidget* clearButton() const { return clear_; }
    QWidget* shortcutChip() const { return chip_; }
    QColor fillColor() const;
    QColor chipColor() const;
    QSize sizeHint() const override;

  protected:
    void paintEvent(QPaintEvent*) override;

  private:
    class Glyph;
    class ClearButton;
    class Chip;
    OrvikFindFieldOptions options_;
    QWidget* editor_ = nullptr;
    QWidget* clear_ = nullptr;
    QWidget* chip_ = nullptr;
};

}  // namespace orvik_ui::backoffice
