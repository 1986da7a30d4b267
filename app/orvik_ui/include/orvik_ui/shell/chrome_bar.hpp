#pragma once
// The bar at the top of the app window: title, lifted header, actions and menus.

#include "orvik_ui/chrome_actions/chrome_action.hpp"
#include "orvik_ui/chrome_actions/chrome_fit.hpp"
#include "orvik_ui/menu/menu_list.hpp"
#include "orvik_ui/foundation/text_style.hpp"
#include "orvik_ui/icons/icons.hpp"

#include <QMargins>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>
#include <vector>

namespace orvik_ui::shell {

class OrvikPageHeaderClaim;

struct OrvikChromeBarOptions {
    QString title;                  // wide windows: the page label, " — " and a suffix
    QString subtitle;               // second heading line on phones (the business name)
    std::function<void()> onBack;   // phones: absent shows the workspace tile
    std::vector<QWidget*> actions;  // the route's action views; the bar keeps them (hidden)
    std::function<void()> onSearch;
    std::function<void()> onPos;
    std::vector<menu::OrvikMenuItem> moreItems;
    std::function<void()> onToggleTheme;
    char32_t themeIcon = icons::moon;
    QString monogram;
    std::optional<double> leadingInset;  // wide left padding; default 84
};

// The typography's chrome role in medium weight with the theme's text colour.
foundation::OrvikTextStyle orvikChromeText(const QWidget* context);
// Room for the window's own buttons at the left.
QMargins orvikChromePadding();

// One 48-high caption row on wide windows, a 60-high two-line bar on phones. It follows the
// page chrome's claim: a look-identical republish changes nothing, and every tap looks up
// the current handler of the lift.
class OrvikChromeBar : public QWidget {
    Q_OBJECT
  public:
    explicit OrvikChromeBar(OrvikChromeBarOptions options, QWidget* parent = nullptr);
    ~OrvikChromeBar() override;

    bool isPhoneLayout() const { return phone_; }
    const chrome_actions::OrvikChromeFit& fit() const { return fit_; }
    // The wide "More actions" entries for the current fit, and the phone sheet's entries.
    std::vector<menu::OrvikMenuItem> moreEntries() const;
    std::vector<menu::OrvikMenuItem> sheetEntries() const;
    // The lift shown now, or none.
    std::optional<chrome_actions::OrvikChromeLift> lift() const;
    int builds() const { return builds_; }

    QSize sizeHint() const override;

  protected:
    bool event(QEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void paintEvent(QPaintEvent* e) override;

  private:
    class Wide;
    class Phone;
    void attach();
    void rebuild();
    std::vector<chrome_actions::OrvikChromeAction> wideActions() const;
    std::function<void()> liveTap(const chrome_actions::OrvikChromeAction& action) const;
    menu::OrvikMenuItem liveEntry(const menu::OrvikMenuItem& source, const std::optional<QString>& actionLabel,
                                  bool prefix) const;
    void addLiveEntries(std::vector<menu::OrvikMenuItem>& out, const chrome_actions::OrvikChromeAction& action,
                        bool prefix) const;
    menu::OrvikMenuItem themeEntry() const;

    OrvikChromeBarOptions options_;
    QPointer<OrvikPageHeaderClaim> claim_;
    QWidget* content_ = nullptr;
    Wide* wide_ = nullptr;
    bool phone_ = false;
    chrome_actions::OrvikChromeFit fit_;
    std::optional<chrome_actions::OrvikChromeLift> shownLift_;
    int builds_ = 0;
};

}  // namespace orvik_ui::shell
