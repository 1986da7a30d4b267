#include "shell_layout/connection_offline_bar.hpp"

#include "backoffice/tap_surface.hpp"
#include "date_picker/date_texts.hpp"
#include "orvik_ui/controls/button.hpp"
#include "orvik_ui/foundation/compact_tokens.hpp"
#include "orvik_ui/foundation/localization.hpp"
#include "orvik_ui/foundation/text_paint.hpp"
#include "orvik_ui/foundation/theme_host.hpp"
#include "orvik_ui/icons/icons.hpp"

#include <QAccessible>
#include <QEvent>
#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

namespace orvik_ui::shell_layout {

using foundation::compact;
using foundation::orvikText;
using foundation::orvikType;

namespace {

constexpr double kConnectionBarSide = 12;

foundation::OrvikTextStyle connectionBarStyle(const QWidget* w, int weight) {
    return orvikType(w).px(12.5).withWeight(weight).withColor(compact(w).waitInk());
}

// Tells assistive technology that the bar's text changed, as a live region would.
void connectionBarAnnounce(QWidget* view) {
    QAccessibleEvent changed(view, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&changed);
}

void connectionBarPaintBackground(QPainter& p, const QWidget* w) {
    const auto& t = compact(w);
    p.fillRect(w->rect(), t.canvas);
    p.fillRect(w->rect(), t.waitTint());
    p.fillRect(QRectF(0, w->height() - 1, w->width(), 1), foundation::withAlpha(t.wait, 0.35));
}

// The offline strip: icon, the message on one line and "Details", one tap target.
class ConnectionOfflineStrip : public backoffice::OrvikTapSurface {
  public:
    ConnectionOfflineStrip(QString message, std::function<void()> onTap)
        : OrvikTapSurface(std::move(onTap)), message_(std::move(message)) {
        setObjectName(QStringLiteral("connection.offline.bar"));
        setFixedHeight(36);
        setAccessibleName(message_);
        foundation::watchOrvikTheme(this);
    }

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        connectionBarPaintBackground(p, this);
        const auto& t = compact(this);
        const double mid = height() / 2.0;
        foundation::paintIcon(p, QRectF(kConnectionBarSide, mid - 8, 16, 16), icons::triangleAlert, 15, t.waitInk());
        const QString details = orvik_ui::foundation::l10n(this).kitDetails();
        auto detailsStyle = connectionBarStyle(this, 600);
        if (hovered()) detailsStyle = detailsStyle.withColor(t.ink);
        const double detailsW = foundation::measureText(details, detailsStyle);
        const QRectF detailsBox(width() - kConnectionBarSide - detailsW, 0, detailsW, height());
        foundation::paintTextIn(p, detailsBox, Qt::AlignVCenter | Qt::AlignLeft, details, detailsStyle, false);
        const double left = kConnectionBarSide + 16 + 8;
        const QRectF text(left, 0, std::max(0.0, detailsBox.left() - 12 - left), height());
        foundation::paintTextIn(p, text, Qt::AlignVCenter | Qt::AlignLeft, message_, connectionBarStyle(this, 500));
    }

  private:
    QString message_;
};

// The stale-sync message: at most two lines, the last cut with an ellipsis.
class ConnectionStaleMessage : public QWidget {
  public:
    explicit ConnectionStaleMessage(QString text) : text_(std::move(text)) {
        setObjectName(QStringLiteral("connection.syncStale.message"));
        setAccessibleName(text_);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
        foundation::watchOrvikTheme(this);
    }
    QString text() const { return text_; }
    QStringList lines(double width) const {
        return foundation::wrapTextLines(text_, connectionBarStyle(this, 500).font(), width, 2);
    }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override {
        return static_cast<int>(std::ceil(lines(width).size() * connectionBarStyle(this, 500).lineHeight()));
    }
    QSize sizeHint() const override { return {200, heightForWidth(200)}; }
    QSize minimumSizeHint() const override { return {0, heightForWidth(width() > 0 ? width() : 200)}; }

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const auto style = connectionBarStyle(this, 500);
        const QStringList shown = lines(width());
        const double lh = style.lineHeight();
        double y = (height() - shown.size() * lh) / 2.0;
        for (const QString& line : shown) {
            foundation::paintTextIn(p, QRectF(0, y, width(), lh), Qt::AlignVCenter | Qt::AlignLeft, line, style);
            y += lh;
        }
    }
    void resizeEvent(QResizeEvent*) override { updateGeometry(); }

  private:
    QString text_;
};

class ConnectionStaleStrip : public QWidget {
  public:
    explicit ConnectionStaleStrip(const QString& text, QWidget* parent = nullptr) : QWidget(parent) {
        setObjectName(QStringLiteral("connection.syncStale.bar"));
        setAccessibleName(text);
        setMinimumHeight(44);
        foundation::watchOrvikTheme(this);
    }

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        connectionBarPaintBackground(p, this);
        foundation::paintIcon(p, QRectF(kConnectionBarSide, height() / 2.0 - 8, 16, 16), icons::triangleAlert, 15,
                              compact(this).waitInk());
    }
};

}  // namespace

QString connectionSyncStaleText(const ConnectionSyncStale& stale, bool swahili) {
    const foundation::OrvikLocalizations catalogue(swahili ? "sw" : "en");
    const QString cloud = catalogue.kitNotSyncingWithCloud();
    const QString check = catalogue.kitCheckInternetSalesSaved();
    QString text;
    if (stale.waiting < 1) {
        text = cloud + QStringLiteral(". ") + check;
    } else {
        const QString count = catalogue.kitChangesWaiting(stale.waiting);
        text = cloud + QStringLiteral(" · ") + count + QStringLiteral(". ") + check;
    }
    if (stale.lastSynced) {
        const QDateTime local = stale.lastSynced->toLocalTime();
        text += catalogue.kitLastSyncedPrefix() +
                date_picker::orvikHumanDay(local.date(), swahili ? QStringLiteral("sw") : QStringLiteral("en")) +
                QStringLiteral(" ") + date_picker::orvikClock(local.time()) + QStringLiteral(".");
    }
    return text;
}

ConnectionOfflineBar::ConnectionOfflineBar(ConnectionOfflineBarOptions options, QWidget* parent)
    : QWidget(parent), options_(std::move(options)) {
    setObjectName(QStringLiteral("connection.bar"));
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(0);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    connect(&foundation::OrvikThemeHost::global(), &foundation::OrvikThemeHost::changed, this, [this] { rebuild(); });
    rebuild();
}

ConnectionOfflineBar::Shown ConnectionOfflineBar::shown() const {
    if (state_.stale) return Shown::syncStale;
    if (state_.message) return Shown::offline;
    return Shown::nothing;
}

void ConnectionOfflineBar::setState(ConnectionBarState state) {
    state_ = std::move(state);
    rebuild();
}

bool ConnectionOfflineBar::event(QEvent* e) {
    // A language set on a scoped host reaches the bar as a parent change.
    if (e->type() == QEvent::ParentChange) rebuild();
    return QWidget::event(e);
}

void ConnectionOfflineBar::rebuild() {
    const QString before = content_ ? content_->accessibleName() : QString();
    delete content_;
    content_ = nullptr;
    const bool sw = foundation::l10n(this).isSwahili();
    const auto open = [open = options_.openPage](const QString& page) {
        return [open, page] {
            if (open) open(page);
        };
    };
    switch (shown()) {
        case Shown::nothing:
            setFixedHeight(0);
            break;
        case Shown::offline:
            content_ = new ConnectionOfflineStrip(
                *state_.message,
                open(state_.lanClient ? QStringLiteral("lan-hosting") : QStringLiteral("sync-status")));
            break;
        case Shown::syncStale: {
            const QString text = connectionSyncStaleText(*state_.stale, sw);
            auto* strip = new ConnectionStaleStrip(text);
            auto* row = new QHBoxLayout(strip);
            row->setContentsMargins(kConnectionBarSide + 16 + 8, 4, kConnectionBarSide - 4, 4);
            row->setSpacing(8);
            row->addWidget(new ConnectionStaleMessage(text), 1);
            const kit::KitButtonVariant ghost = kit::KitButtonVariant::ghost;
            auto* retry = new controls::OrvikButton(orvik_ui::foundation::l10n(this).kitTryAgain(),
                                                    options_.retry ? options_.retry : std::function<void()>([] {}),
                                                    {.variant = ghost});
            retry->setObjectName(QStringLiteral("connection.syncStale.retry"));
            auto* details = new controls::OrvikButton(orvik_ui::foundation::l10n(this).kitDetails(),
                                                      open(QStringLiteral("sync-status")), {.variant = ghost});
            details->setObjectName(QStringLiteral("connection.syncStale.details"));
            row->addWidget(retry);
            row->addWidget(details);
            content_ = strip;
            break;
        }
    }
    if (content_) {
        layout()->addWidget(content_);
        setMinimumHeight(0);
        setMaximumHeight(QWIDGETSIZE_MAX);
        content_->show();
        if (content_->accessibleName() != before) connectionBarAnnounce(content_);
    }
    updateGeometry();
}

}  // namespace orvik_ui::shell_layout
