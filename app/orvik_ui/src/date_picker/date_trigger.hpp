#pragma once
// The field-like trigger of the date fields.

#include <QWidget>

#include <functional>

namespace orvik_ui::date_picker {

struct OrvikDateTriggerState {
    QString label;
    bool hasValue = false;
    bool open = false;
    std::function<void()> onClear;  // none: a chevron instead of the clear cross
    QString semanticLabel;
};

// Calendar glyph, the label, then a chevron or a clear cross ("date.clear"). A click,
// Enter, Space or Down activates it.
class OrvikDateTrigger : public QWidget {
    Q_OBJECT
  public:
    explicit OrvikDateTrigger(OrvikDateTriggerState state, QWidget* parent = nullptr);
    void setState(OrvikDateTriggerState state);
    const OrvikDateTriggerState& state() const { return state_; }
    QWidget* clearButton() const { return clear_; }
    QSize sizeHint() const override { return QSize(220, 36); }

  signals:
    void activated();

  protected:
    void paintEvent(QPaintEvent*) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void resizeEvent(QResizeEvent*) override;

  private:
    OrvikDateTriggerState state_;
    QWidget* clear_;
};

}  // namespace orvik_ui::date_picker
