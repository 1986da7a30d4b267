#pragma once
// The kit's card: header, content and footer on a bordered surface.

#include <QColor>
#include <QWidget>

#include <functional>
#include <optional>

class QVBoxLayout;

namespace orvik_ui::kit {

struct KitCardParts {
    std::optional<QString> title;
    std::optional<QString> description;
    QWidget* headerEnd = nullptr;
    QWidget* content = nullptr;
    QWidget* footer = nullptr;
};

// The kit's card: header (title, description, an end view), content and footer on a
// rounded surface with the kit's largest radius.
class KitCard : public QWidget {
    Q_OBJECT
  public:
    explicit KitCard(KitCardParts parts, QWidget* parent = nullptr);

    void setBackgroundResolver(std::function<QColor()> r);
    void setBorderColor(std::optional<QColor> c);
    QColor backgroundColor() const;
    QColor borderColor() const;
    double cornerRadius() const;

  protected:
    void paintEvent(QPaintEvent*) override;
    // Where the content goes; subclasses may wrap it first.
    QVBoxLayout* bodyLayout() const { return body_; }

  private:
    std::function<QColor()> background_;
    std::optional<QColor> border_;
    QVBoxLayout* body_;
};

}  // namespace orvik_ui::kit
