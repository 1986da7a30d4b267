#pragma once
// The sales lists' shared views: the list header with its buttons, a two-line cell with a toned
// second line, and the seller cell with its round initial.

#include "orvik_ui/compact/compact_chip.hpp"

#include <QString>
#include <QWidget>

#include <functional>
#include <optional>
#include <vector>

namespace orvik_app::shared {

// The second line's look: the muted ink, or the amber of waiting, semibold.
enum class SellLineTone { quiet, waiting };

struct SellTwoLinesOptions {
    QString primary;
    QString secondary;  // empty: no second line
    SellLineTone tone = SellLineTone::quiet;
    std::optional<char32_t> icon;  // before the primary text, muted
    QWidget* topRow = nullptr;     // takes the primary line's place
};

class SellTwoLines : public QWidget {
    Q_OBJECT
  public:
    explicit SellTwoLines(SellTwoLinesOptions options, QWidget* parent = nullptr);
    const SellTwoLinesOptions& options() const { return options_; }
    bool hasSecondLine() const { return !options_.secondary.isEmpty(); }
    QColor secondColor() const;
    QSize sizeHint() const override;

  protected:
    void paintEvent(QPaintEvent*) override;

  private:
    SellTwoLinesOptions options_;
};

// The first user-perceived character of the name in upper case; "?" for an empty name.
QString sellerInitial(const QString& name);

class SellerAvatar : public QWidget {
    Q_OBJECT
  public:
    explicit SellerAvatar(QString name, QWidget* parent = nullptr);
    QString initial() const { return sellerInitial(name_); }
    QSize sizeHint() const override { return {24, 24}; }

  protected:
    void paintEvent(QPaintEvent*) override;

  private:
    QString name_;
};

// The avatar and the name; a muted dash when the trimmed name is empty.
class SellerCell : public QWidget {
    Q_OBJECT
  public:
    explicit SellerCell(const QString& name, QWidget* parent = nullptr);
    bool showsDash() const { return dash_; }
    SellerAvatar* avatar() const { return avatar_; }

  private:
    bool dash_ = false;
    SellerAvatar* avatar_ = nullptr;
};

struct SellHeaderButton {
    QString label;
    std::optional<char32_t> icon;
    std::function<void()> onPressed;
    bool selected = false;
    QString key;  // carried only inside a list header
};
// The button's compact chip: strong, 44 high, not in its figure form.
orvik_ui::compact::CompactChip* sellHeaderChip(const SellHeaderButton& button, bool inHeader,
                                               QWidget* parent = nullptr);

// "Updated just now · " and the description, in the active language.
QString sellHeaderStatus(const QWidget* context, const QString& description);

// One action of a list header: a header button (it becomes a chip the chrome bar can take) or any
// other view, which passes as it is.
struct SellHeaderAction {
    std::optional<SellHeaderButton> button;
    QWidget* view = nullptr;
};

struct SellListHeaderOptions {
    QString title;
    QString description;
    std::vector<SellHeaderAction> actions;  // in order
};
// The page chrome's header with the title, the muted status line and the actions, which may take
// at most 0.62 of its width.
QWidget* sellListHeader(const SellListHeaderOptions& options, QWidget* parent);

}  // namespace orvik_app::shared
