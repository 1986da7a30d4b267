#pragma once
// The centred title block of a calm screen.

#include <QString>
#include <QWidget>

#include <optional>

class QVBoxLayout;

namespace orvik_ui::calm {

// The centred title block of a calm screen.
class OrvikCalmHeading : public QWidget {
    Q_OBJECT
  public:
    OrvikCalmHeading(std::optional<QString> title, std::optional<QString> subtitle = std::nullopt,
                     QWidget* leading = nullptr, QWidget* parent = nullptr);

  protected:
    void resizeEvent(QResizeEvent*) override;

  private:
    void relayout();
    std::optional<QString> title_, subtitle_;
    QWidget* leading_;
    QVBoxLayout* column_;
    bool builtCompact_ = false;
};

}  // namespace orvik_ui::calm
