#pragma once
// Choice menus: a card of choices beside a rectangle of the window, or a side sheet on
// compact windows, answering the chosen value.

#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QVariant>
#include <QWidget>

#include <functional>
#include <optional>
#include <vector>

class QScrollArea;

namespace orvik_ui::menu {

// One entry of a choice menu.
struct OrvikMenuChoice {
    QVariant value;  // answered when chosen
    QString label;
    std::optional<char32_t> icon;   // in a small tile before the label
    std::optional<QString> detail;  // a second, smaller line
    bool selected = false;          // the current value: check-mark tile, tinted row
    bool destructive = false;
    bool dividerBefore = false;
    QString key;  // empty: "orvik.menu." and the value
    QString rowKey() const;
};

// Where the card of size `card` opens beside `anchor` in an area of size `screen`: below
// the anchor (above it when it would pass the bottom less 8), left edges aligned (right
// edges with alignRight), kept 8 from every edge.
QPointF orvikMenuCardPosition(const QSizeF& screen, const QSizeF& card, const QRectF& anchor, bool alignRight);

// The rows of the choices; roomy rows (56 high) for the phone sheet, else 48.
class OrvikMenuRows : public QWidget {
    Q_OBJECT
  public:
    OrvikMenuRows(std::vector<OrvikMenuChoice> choices, bool roomy, std::function<void(const QVariant&)> choose,
                  QWidget* parent = nullptr);
};

// The floating card ("orvik.menu"): caption, then the rows; scrolls when taller than the
// window less 32.
class OrvikMenuCard : public QWidget {
    Q_OBJECT
  public:
    OrvikMenuCard(const std::optional<QString>& caption, std::vector<OrvikMenuChoice> choices,
                  std::function<void(const QVariant&)> choose, QWidget* parent = nullptr);
    bool scrolls() const;

  protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent* e) override;

  private:
    QScrollArea* scroll_;
};

struct OrvikMenuOptions {
    std::optional<QString> caption;
    bool alignRight = false;
    double width = 300;
};

// Opens the choices next to `anchor` (a rectangle in the window's coordinates); `done`
// hears the chosen value, or none when the menu was dismissed.
void showOrvikMenu(QWidget* context, const QRectF& anchor, std::vector<OrvikMenuChoice> choices,
                   OrvikMenuOptions options, std::function<void(std::optional<QVariant>)> done);

}  // namespace orvik_ui::menu
