#pragma once
// How an app shell arranges its bars, menu and page, on a desktop window and on a phone.

#include <QPointer>
#include <QWidget>

namespace orvik_ui::shell {
class OrvikPageHeaderClaim;
}  // namespace orvik_ui::shell

namespace orvik_ui::shell_layout {

struct OrvikShellLayoutOptions {
    bool phone = false;  // the owner passes the compact flag
    QWidget* chromeBar = nullptr;
    QWidget* page = nullptr;
    QWidget* offlineBar = nullptr;  // the connection banner under the chrome bar
    QWidget* tabBar = nullptr;      // desktop only
    QWidget* menu = nullptr;        // desktop only
    QWidget* bottomNav = nullptr;   // phone only
    QWidget* statusBar = nullptr;   // desktop only
};

// Desktop: the menu at the left, then chrome bar, banner, tabs, page and status bar stacked.
// Phone: chrome bar, banner and the page with the bottom navigation floating over its lower
// edge; while a page holds the phone bars (the header claim) neither bar shows.
class OrvikShellLayout : public QWidget {
    Q_OBJECT
  public:
    explicit OrvikShellLayout(OrvikShellLayoutOptions options, QWidget* parent = nullptr);
    bool barsClaimed() const;
    QWidget* phonePage() const { return phonePage_; }

  protected:
    bool event(QEvent* e) override;
    void paintEvent(QPaintEvent*) override;

  private:
    void attach();
    void apply();
    OrvikShellLayoutOptions options_;
    QPointer<shell::OrvikPageHeaderClaim> claim_;
    QWidget* phonePage_ = nullptr;
};

// The phone page's room at the bottom: 114 (the navigation's 92 and its largest gap of 22)
// while the bars show, nothing while a page holds them. Views below read it with `of`.
class OrvikDockInset : public QWidget {
    Q_OBJECT
  public:
    explicit OrvikDockInset(QWidget* child, QWidget* parent = nullptr);
    double inset() const;
    static double of(const QWidget* widget);
    static constexpr double kInset = 114;

  protected:
    bool event(QEvent* e) override;

  private:
    void attach();
    void apply();
    QPointer<shell::OrvikPageHeaderClaim> claim_;
};

}  // namespace orvik_ui::shell_layout
