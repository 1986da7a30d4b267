#pragma once
// The kit's tooltip bubble over a target.

#include <QObject>
#include <QPointer>
#include <QString>

class QWidget;

namespace orvik_ui::kit {

// Shows a small inverted bubble with a text while the pointer rests on a target; a tap
// on the target dismisses it.
class KitTooltip : public QObject {
    Q_OBJECT
  public:
    static KitTooltip* attach(QWidget* target, const QString& text);
    QString text() const { return text_; }
    bool isShowing() const;
    void showNow();
    void hideNow();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    KitTooltip(QWidget* target, const QString& text);
    QPointer<QWidget> target_;
    QPointer<QWidget> bubble_;
    QString text_;
};

}  // namespace orvik_ui::kit
