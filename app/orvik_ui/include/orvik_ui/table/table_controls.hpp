#pragma once
// The small controls of the wide table: bulk bar, search field, filters button, density
// toggle, and the drop-down chip every select-like control uses.

#include "orvik_ui/menu/menu_list.hpp"
#include "orvik_ui/table/table_pager.hpp"

#include <QColor>
#include <QWidget>

#include <functional>
#include <optional>
#include <vector>

class QAction;
class QLabel;
class QComboBox;
class QHBoxLayout;

namespace orvik_ui::kit {
class KitTextField;
}  // namespace orvik_ui::kit
namespace orvik_ui::controls {
class OrvikButton;
class OrvikIconButton;
}  // namespace orvik_ui::controls

namespace orvik_ui::table {

struct OrvikBulkBarAction {
    QString label;
    std::optional<char32_t> icon;
    QString key;
    std::function<void()> onPressed;
};

// Shown while rows are selected: the count, a caption, the actions and a cancel button. Compact
// (phones): icons only and no caption. Keys "table.bulkBar", "table.bulk.count",
// "table.bulk.summary", "table.bulk.cancel" and each action's own key.
class OrvikTableBulkBar : public QWidget {
    Q_OBJECT
  public:
    explicit OrvikTableBulkBar(QWidget* parent = nullptr);
    void setState(int count, const QString& summary, const std::vector<OrvikBulkBarAction>& actions,
                  std::function<void()> onClear, bool compact = false);

  private:
    QLabel* count_;
    QLabel* summary_;
    QHBoxLayout* actions_;
    controls::OrvikButton* clear_;
    std::function<void()> onClear_;
    QStringList actionKeys_;
    bool compact_ = false;
};

// The table's search field, keyed by the screen's search key.
class OrvikTableSearch : public QWidget {
    Q_OBJECT
  public:
    OrvikTableSearch(const QString& key, QWidget* parent = nullptr);
    void setHint(const QString& hint);
    void setFieldHeight(int height);
    // Replaces the text without reporting a change (the query already holds it).
    void setTextQuietly(const QString& text);
    QString text() const;
    void focusAndSelectAll();
    kit::KitTextField* field() const { return field_; }
    // The x shown while there is text ("Clear search"); key: the search key and ".clear".
    QAction* clearAction() const;
    std::function<void(const QString&)> onChanged;

  protected:
    void changeEvent(QEvent* e) override;

  private:
    void nameClear();
    QAction* clear_ = nullptr;
    kit::KitTextField* field_;
    bool quiet_ = false;
};

// A 40-high pill with a text, an optional leading icon, an optional count badge and an optional
// drop-down mark; opens a menu under itself when it has entries, else runs its tap.
class OrvikTableChip : public QWidget {
    Q_OBJECT
  public:
    struct Options {
        QString text;
        std::optional<char32_t> icon;
        std::optional<QColor> iconColor;  // the icon's own colour; else the text's
        std::optional<QColor> swatch;     // a small square in this colour after the icon (a facet's colour)
        std::optional<int> count;         // the badge
        bool dropDown = false;
        // The count as a badge on the top-right corner (key: the chip's key and ".badge")
        // instead of inside the chip; for the round, icon-only form.
        bool cornerBadge = false;
        bool selected = false;
        bool pressed = false;  // shown pressed (a sheet it opened is open)
        double maxWidth = 1e9;
        double minWidth = 0;  // never narrower, whatever its text and count need
        double height = 40;
        std::function<void()> onTap;
        std::function<std::vector<menu::OrvikMenuItem>()> menu;  // entries when it opens a menu
    };
    OrvikTableChip(const QString& key, Options options, QWidget* parent = nullptr);
    void setOptions(Options options);
    const Options& options() const { return options_; }
    QSize sizeHint() const override;
    void activate();

  protected:
    void paintEvent(QPaintEvent*) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void enterEvent(QEnterEvent*) override;
    void leaveEvent(QEvent*) override;

  private:
    void placeBadge();
    Options options_;
    bool hover_ = false;
    QLabel* badge_ = nullptr;
};

// A circle with an icon: filled with `fill` (else the surface) and an ink icon, or, selected,
// filled with ink and a surface-coloured icon. One button named `label`; inert without a tap.
class OrvikTableRoundButton : public QWidget {
    Q_OBJECT
  public:
    struct Options {
        char32_t icon = 0;
        QString label;
        std::function<void()> onTap;
        bool selected = false;
        double size = 40;
        double iconSize = 15;
        std::optional<QColor> fill;
    };
    OrvikTableRoundButton(const QString& key, Options options, QWidget* parent = nullptr);
    void setOptions(Options options);
    const Options& options() const { return options_; }

  protected:
    void paintEvent(QPaintEvent*) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

  private:
    Options options_;
};

// Comfortable or compact rows. Keys "table.density.comfortable" and "table.density.compact".
class OrvikTableDensityToggle : public QWidget {
    Q_OBJECT
  public:
    explicit OrvikTableDensityToggle(QWidget* parent = nullptr);
    void setState(bool comfortable, const QString& comfortableLabel, const QString& compactLabel);
    std::function<void(bool comfortable)> onChanged;

  private:
    OrvikTableChip* comfortable_;
    OrvikTableChip* compact_;
};

}  // namespace orvik_ui::table
