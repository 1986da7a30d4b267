#include "orvik_ui/shell/status_bar.hpp"

#include "orvik_ui/foundation/compact_tokens.hpp"
#include "orvik_ui/foundation/text_paint.hpp"
#include "orvik_ui/foundation/theme_host.hpp"

#include <QPainter>

namespace orvik_ui::shell {

using foundation::compact;

namespace {

// The "·" between neighbours, with the gap on either side.
class StatusSeparator : public QWidget {
  public:
    explicit StatusSeparator(double gap) : gap_(gap) {
        setObjectName(QStringLiteral("status.separator"));
        foundation::watchOrvikTheme(this);
    }
    foundation::OrvikTextStyle style() const {
        return foundation::orvikType(this).px(11.5).withHeight(1.2).withColor(compact(this).inkFaint);
    }
    QSize sizeHint() const override {
        return QSize(int(std::ceil(2 * gap_ + foundation::measureText(QStringLiteral("·"), style()))), 30);
    }
    QSize minimumSizeHint() const override { return sizeHint(); }

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        foundation::paintTextIn(p, QRectF(rect()), Qt::AlignCenter, QStringLiteral("·"), style(), false);
    }

  private:
    double gap_;
};

// A row of views with separators, as wide as its views want; its parent clips it.
QWidget* statusGroup(const std::vector<QWidget*>& views, double gap, const QString& key) {
    // No layout: the views keep their own widths and the group's box clips them.
    auto* group = new QWidget;
    group->setObjectName(key);
    for (size_t i = 0; i < views.size(); ++i) {
        if (i > 0) (new StatusSeparator(gap))->setParent(group);
        views[i]->setParent(group);
    }
    return group;
}

std::vector<QWidget*> statusGroupViews(QWidget* group) {
    std::vector<QWidget*> out;
    for (QObject* o : group->children())
        if (auto* w = qobject_cast<QWidget*>(o)) out.push_back(w);
    return out;
}

int statusViewWidth(const QWidget* w) { return std::max(w->sizeHint().width(), w->minimumWidth()); }

int statusNaturalWidth(QWidget* group) {
    int w = 0;
    for (QWidget* c : statusGroupViews(group)) w += statusViewWidth(c);
    return w;
}

}  // namespace

OrvikStatusBar::OrvikStatusBar(OrvikStatusBarOptions options, QWidget* parent)
    : QWidget(parent), options_(std::move(options)) {
    setObjectName(QStringLiteral("status.bar"));
    setFixedHeight(30);
    leading_ = statusGroup(options_.leading, 8, QStringLiteral("status.leading"));
    leading_->setParent(this);
    if (options_.middle) {
        if (!options_.leading.empty()) {
            middleSeparator_ = new StatusSeparator(8);
            middleSeparator_->setParent(this);
        }
        middleBox_ = new QWidget(this);
        middleBox_->setObjectName(QStringLiteral("status.middle"));
        options_.middle->setParent(middleBox_);
    }
    if (!options_.trailing.empty()) {
        trailing_ = statusGroup(options_.trailing, 6, QStringLiteral("status.trailing"));
        trailing_->setParent(this);
    }
    foundation::watchOrvikTheme(this);
}

void OrvikStatusBar::resizeEvent(QResizeEvent*) {
    const int h = height();
    const int left = int(options_.leftPadding);
    const int content = std::max(0, width() - left - 20);
    int rightW = 0;
    if (trailing_) {
        rightW = std::min(statusNaturalWidth(trailing_), content / 2);
        // The right group's box is clipped at half the bar; the group keeps its own width.
        trailing_->setGeometry(left + content - rightW, 0, rightW, h);
    }
    const int leftAvail = std::max(0, content - (trailing_ ? 16 + rightW : 0));
    int x = left;
    if (middleBox_) {
        const int sep = middleSeparator_ ? middleSeparator_->sizeHint().width() : 0;
        const int share = std::max(0, (leftAvail - sep) / 2);
        const int leadingW = options_.leading.empty() ? 0 : std::min(statusNaturalWidth(leading_), share);
        const int middleW = std::min(statusViewWidth(options_.middle), share);
        leading_->setGeometry(x, 0, leadingW, h);
        x += leadingW;
        if (middleSeparator_) {
            middleSeparator_->setGeometry(x, 0, sep, h);
            x += sep;
        }
        middleBox_->setGeometry(x, 0, middleW, h);
        options_.middle->setGeometry(0, 0, middleW, h);
    } else {
        leading_->setGeometry(x, 0, std::min(statusNaturalWidth(leading_), leftAvail), h);
    }
    // Groups lay their views out at full width and the group box clips them.
    for (QWidget* group : {leading_, trailing_}) {
        if (!group) continue;
        int cx = 0;
        for (QWidget* c : statusGroupViews(group)) {
            const int cw = statusViewWidth(c);
            c->setGeometry(cx, 0, cw, h);
            cx += cw;
        }
    }
}

void OrvikStatusBar::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), compact(this).canvas);
}

}  // namespace orvik_ui::shell
