#pragma once
// The small pill of the compact family and a row of them.

#include "orvik_ui/foundation/scopes.hpp"
#include "orvik_ui/foundation/text_style.hpp"

#include <QColor>
#include <QScrollArea>
#include <QWidget>

#include <functional>
#include <optional>
#include <vector>

namespace orvik_ui::motion {
class OrvikPressable;
}  // namespace orvik_ui::motion

namespace orvik_ui::compact {

struct CompactChipOptions {
    std::optional<QString> badge;
    std::optional<bool> button;
    std::optional<QString> count;
    std::optional<QColor> dot;
    bool figure = false;
    std::optional<QColor> fill;
    std::optional<QColor> foreground;
    double height = 34;
    std::optional<char32_t> icon;
    bool inset = false;
    QString key;
    QWidget* leading = nullptr;
    std::function<void()> onTap;
    bool selected = false;
    std::optional<QString> semanticLabel;
    bool strong = false;
    std::optional<QString> suffix;
    std::optional<char32_t> trailingIcon;
    std::optional<QString> value;
    std::optional<QColor> valueColor;
};

struct CompactChipLinkOptions {
    double height = 28;
    std::optional<bool> inset;  // absent: follows the surrounding surface scope
    QString key;
    std::function<void()> onTap;
};

// The small pill of the compact family: filters, facts, tabs, counters and links.
class CompactChip : public QWidget {
    Q_OBJECT
  public:
    explicit CompactChip(const QString& label, CompactChipOptions options = {}, QWidget* parent = nullptr);
    static CompactChip* link(const QString& label, CompactChipLinkOptions options = {}, QWidget* parent = nullptr);
    static constexpr char32_t kLinkIcon = 0xE04D;

    // What the chip resolves from its options and its place in the tree.
    bool buttonLook() const;
    bool isLink() const { return link_; }
    QColor foregroundColor() const;
    QColor fillColor() const;
    double labelSize() const;  // written against the 13-point base
    double gap() const;
    double paddingLeft() const;
    double paddingRight() const;
    double iconSize() const;
    const CompactChipOptions& options() const { return options_; }
    const QString& label() const { return label_; }
    motion::OrvikPressable* pressable() const { return pressable_; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

  protected:
    bool event(QEvent* e) override;

  private:
    class Face;
    CompactChip(const QString& label, CompactChipOptions options, bool link, std::optional<bool> linkInset,
                QWidget* parent);
    bool iconShown() const;
    std::optional<char32_t> trailing() const;
    double trailingSize() const;
    QString label_;
    CompactChipOptions options_;
    bool link_;
    std::optional<bool> linkInset_;
    Face* face_;
    motion::OrvikPressable* pressable_;
};

// Turns large strong chips below it into button-sized chips.
class CompactChipButtons : public foundation::OrvikScope {
    Q_OBJECT
  public:
    explicit CompactChipButtons(QWidget* child, QWidget* parent = nullptr);
    static bool of(const QWidget* widget);
};

// Chips in one horizontally scrolling line; few chips fill the line, many scroll.
class ChipRow : public QScrollArea {
    Q_OBJECT
  public:
    explicit ChipRow(std::vector<QWidget*> children, QWidget* parent = nullptr);
    // The row's least width in an available width (infinity when unbounded).
    static double rowMinimumWidth(double available);
    QWidget* row() const { return row_; }
    QSize sizeHint() const override;

  protected:
    void resizeEvent(QResizeEvent* e) override;

  private:
    QWidget* row_;
};

}  // namespace orvik_ui::compact
