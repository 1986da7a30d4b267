#pragma once
// A document's actions stacked under a caption, with its primary action pinned beneath.

#include <QWidget>

#include <functional>
#include <optional>
#include <vector>

namespace orvik_ui::backoffice {

struct OrvikStackedActionButtonOptions {
    QString label;
    std::optional<char32_t> icon;
    std::function<void()> onPressed;  // absent: disabled, drawn at half opacity
    std::optional<QString> detail;    // a short figure in the chip
    std::optional<char32_t> trailingIcon;
    QString key;
};

// A strong 44-high chip stretched to the full width.
class OrvikStackedActionButton : public QWidget {
    Q_OBJECT
  public:
    explicit OrvikStackedActionButton(OrvikStackedActionButtonOptions options, QWidget* parent = nullptr);
};

struct OrvikStackedAction {
    QString key;  // the view key of its button
    QString label;
    std::function<void()> onPressed;
    std::optional<char32_t> icon;
    QWidget* child = nullptr;  // a custom entry shows this view instead of a button

    static OrvikStackedAction custom(QWidget* child) { return {.child = child}; }
};

struct OrvikStackedActionsOptions {
    std::vector<OrvikStackedAction> actions;
    std::optional<QString> caption;
    QWidget* pinned = nullptr;  // the pinned primary action
};

class OrvikStackedActions : public QWidget {
    Q_OBJECT
  public:
    explicit OrvikStackedActions(OrvikStackedActionsOptions options, QWidget* parent = nullptr);

    // The height `count` stacked actions need, with the caption when asked and the primary
    // (and its 12 gap) when there is one.
    static double heightFor(const QWidget* context, int count, bool caption, bool hasPrimary = true,
                            double primaryHeight = 56);
    static double heightFor(int count, double captionHeight, bool caption, bool hasPrimary = true,
                            double primaryHeight = 56);
    // Whether they may be pinned: their height with a caption is at most half of `maxHeight`.
    static bool fitsPinned(const QWidget* context, int count, double maxHeight, bool hasPrimary = true,
                           double primaryHeight = 56);
    // "THIS DOCUMENT" on one line in the caption style, plus its 16 of space.
    static double captionHeight(const QWidget* context);
};

}  // namespace orvik_ui::backoffice
