#pragma once
// One centred line of the calm screens: label and value.

#include <QString>
#include <QWidget>

namespace orvik_ui::calm {

// One centred line: label · value.
class OrvikCalmFact : public QWidget {
    Q_OBJECT
  public:
    OrvikCalmFact(const QString& label, const QString& value, QWidget* parent = nullptr);
    QString text() const;
    QSize sizeHint() const override;

  protected:
    void paintEvent(QPaintEvent*) override;

  private:
    QString label_, value_;
};

}  // namespace orvik_ui::calm
