#pragma once
// The top bar of a record page on a phone.

#include "orvik_ui/shell/page_header_claim.hpp"
#include "orvik_ui/shell/route_scope.hpp"

#include <QPointer>
#include <QWidget>

#include <functional>
#include <vector>

namespace orvik_ui::backoffice {

struct OrvikPhoneRecordBarOptions {
    QString title;
    std::vector<QWidget*> actions;
    std::function<void()> onBack;  // absent: the page chrome's back action, if any
};

// While it is shown it holds the shell's phone bars, so the shell hides its own top bar
// and bottom navigation; it gives them back a turn after it goes.
class OrvikPhoneRecordBar : public QWidget {
    Q_OBJECT
  public:
    explicit OrvikPhoneRecordBar(OrvikPhoneRecordBarOptions options, QWidget* parent = nullptr);
    ~OrvikPhoneRecordBar() override;
    shell::OrvikPageHeaderClaim* heldClaim() const { return held_; }

  protected:
    bool event(QEvent* e) override;
    void paintEvent(QPaintEvent*) override;

  private:
    void attach();
    OrvikPhoneRecordBarOptions options_;
    QPointer<shell::OrvikPageHeaderClaim> held_;
};

}  // namespace orvik_ui::backoffice
