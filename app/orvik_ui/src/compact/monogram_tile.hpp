#pragma once
// The rounded-square initials or icon tile in front of list rows.

#include <QWidget>

#include <optional>

namespace orvik_ui::compact {

enum class MonogramFill { surface, well, brand };
QString toString(MonogramFill fill);

// The rounded-square initials or icon tile in front of list rows.
class MonogramTile : public QWidget {
    Q_OBJECT
  public:
    struct Options {
        std::optional<char32_t> icon;
        QString text;
        std::optional<MonogramFill> fill;
        double size = 40;
        std::optional<QColor> color;
        std::optional<QColor> ink;
    };
    explicit MonogramTile(Options options, QWidget* parent = nullptr);

    static QString initials(const QString& name);
    static double fontSizeFor(double size);
    static int radiusFor(double size);
    QColor fillColor() const;
    QColor inkColor() const;

  protected:
    void paintEvent(QPaintEvent*) override;

  private:
    Options options_;
};

}  // namespace orvik_ui::compact
