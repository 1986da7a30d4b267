#pragma once
// The page chrome scope: the current page's title, route actions and header claim.

#include <QPointer>
#include <QWidget>

#include <functional>
#include <vector>

namespace orvik_ui::shell {

class OrvikPageHeaderClaim;

struct OrvikPageChromeOptions {
    QString title;                  // plain label of the current page
    std::vector<QWidget*> actions;  // the route's chrome action views (not owned)
    bool liftHeaders = true;        // page headers may lift into the chrome bar
    std::function<void()> onBack;   // the shell's back action on phones
};

// Wraps a shell's page area. It owns one header claim for its whole life and disposes it
// with itself; views below find it with `maybeOf`.
class OrvikPageChrome : public QWidget {
    Q_OBJECT
  public:
    explicit OrvikPageChrome(OrvikPageChromeOptions options, QWidget* child = nullptr, QWidget* parent = nullptr);
    ~OrvikPageChrome() override;

    // The nearest page chrome above `widget`, or none.
    static OrvikPageChrome* maybeOf(const QWidget* widget);

    const QString& title() const { return options_.title; }
    const std::vector<QWidget*>& actions() const { return options_.actions; }
    bool liftHeaders() const { return options_.liftHeaders; }
    const std::function<void()>& onBack() const { return options_.onBack; }
    OrvikPageHeaderClaim* claim() const { return claim_; }
    QWidget* child() const { return child_; }

    // New data from the shell; dependants hear of it only when something they read changed.
    void setOptions(OrvikPageChromeOptions options);

  signals:
    void dataChanged();

  private:
    OrvikPageChromeOptions options_;
    OrvikPageHeaderClaim* claim_;
    QWidget* child_;
};

}  // namespace orvik_ui::shell
