#pragma once
// A titled card of form rows.

#include <QWidget>

#include <vector>

namespace orvik_ui::form {

// A rounded card in the surface colour: the title upper-cased, then the rows 14 apart.
// Fields inside take the raised-surface fill.
class OrvikFormSection : public QWidget {
    Q_OBJECT
  public:
    OrvikFormSection(const QString& title, std::vector<QWidget*> children, QWidget* parent = nullptr);

  protected:
    void paintEvent(QPaintEvent*) override;
};

}  // namespace orvik_ui::form
