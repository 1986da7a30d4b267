#include "backoffice/range_toggle.hpp"
#include "backoffice/stat_progress.hpp"
#include "backoffice/stat_row.hpp"
#include "backoffice/stat_strip.hpp"

#include "backoffice/card_grid.hpp"
#include "backoffice/progress_bar.hpp"
#include "orvik_ui/foundation/breakpoint.hpp"
#include "orvik_ui/foundation/text_paint.hpp"
#include "orvik_ui/foundation/theme_host.hpp"
#include "orvik_ui/kit/kit_text.hpp"
#include "orvik_ui/motion/motion.hpp"

#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QVariantAnimation>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace orvik_ui::backoffice {

using charts::OrvikStat;
using charts::OrvikStatCard;
using charts::OrvikStatSpec;
using charts::OrvikTone;
using compact::CompactChip;
using compact::CompactChipOptions;
using foundation::compact;
using foundation::isCompact;
using foundation::measureText;
using foundation::OrvikCompactTokens;
using foundation::OrvikTextStyle;
using foundation::orvikType;
using foundation::paintTextIn;
using foundation::watchOrvikTheme;
using kit::KitText;
using layout::OrvikWrap;
using motion::OrvikMotion;

namespace {
constexpr int kStripGap = 8;
}  // namespace

CompactChipOptions orvikStatChipOptions(const OrvikStat& stat, const OrvikCompactTokens& t) {
    CompactChipOptions o;
    o.value = stat.value;
    o.suffix = stat.suffix;
    o.key = stat.key.value_or(QString());
    o.height = 44;
    o.figure = true;
    if (stat.accented) {
        o.fill = t.accentTint;
        o.foreground = t.accentInk;
        o.valueColor = t.accentInk;
    } else if (stat.pending) {
        o.valueColor = t.waitInk();
    } else if (stat.tone == OrvikTone::bad) {
        o.valueColor = t.bad;
    }
    return o;
}

std::optional<QColor> orvikStatDotColor(const OrvikStat& stat, const OrvikCompactTokens& t) {
    if (stat.tone == OrvikTone::plain && !stat.pending) return std::nullopt;
    return stat.pending ? t.wait : stat.tone == OrvikTone::bad ? t.bad : t.accent;
}

namespace {

// The strip chip's leading dot: 7 across after a margin of 12.
class StatDot : public QWidget {
  public:
    StatDot(const QColor& color, QWidget* parent) : QWidget(parent), color_(color) {
        setObjectName(QStringLiteral("stat.dot"));
        setFixedSize(19, 7);
    }
    QSize sizeHint() const override { return QSize(19, 7); }

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(color_);
        p.drawEllipse(QRectF(12, 0, 7, 7));
    }

  private:
    QColor color_;
};

}  // namespace

OrvikStatStrip::OrvikStatStrip(const std::vector<OrvikStat>& stats, QWidget* parent)
    : OrvikWrap({}, {.spacing = kStripGap, .runSpacing = kStripGap}, parent) {
    setObjectName(QStringLiteral("stat.strip"));
    const OrvikCompactTokens& t = compact(this);
    for (const OrvikStat& s : stats) {
        CompactChipOptions o = orvikStatChipOptions(s, t);
        if (const auto dot = orvikStatDotColor(s, t)) o.leading = new StatDot(*dot, nullptr);
        chips_.push_back(new CompactChip(s.label, o, this));
        addItem(chips_.back());
    }
}

int orvikStatRowColumns(int n, double width, bool compactScreen, std::optional<int> columns) {
    if (!compactScreen && columns) return *columns;
    if (n == 0) return 1;
    if (width >= 1080) return std::min(n, 6);
    if (width >= 560) return std::min(n, 3);
    return std::min(n, 2);
}

OrvikStatRow::OrvikStatRow(std::vector<OrvikStatSpec> stats, std::optional<double> cardHeight,
                           std::optional<int> columns, QWidget* parent)
    : QWidget(parent), stats_(std::move(stats)), cardHeight_(cardHeight), columns_(columns) {
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    rebuild(0);
}

void OrvikStatRow::rebuild(int width) {
    const bool compactScreen = isCompact(this);
    const int columns = orvikStatRowColumns(static_cast<int>(stats_.size()), width, compactScreen, columns_);
    const bool large = columns == 4 && !compactScreen;
    if (grid_ && grid_->columns() == columns && large == large_ && compactScreen == compactBuilt_) return;
    delete grid_;
    large_ = large;
    compactBuilt_ = compactScreen;
    std::vector<QWidget*> cards;
    for (std::size_t i = 0; i < stats_.size(); ++i) {
        cards.push_back(new OrvikStatCard(stats_[i], static_cast<int>(i), cardHeight_, large_));
    }
    grid_ = new OrvikCardGrid(std::move(cards), columns, compactScreen ? 8 : 12, this);
    grid_->setGeometry(rect());
    if (isVisible()) grid_->show();
    updateGeometry();
}

std::vector<OrvikStatCard*> OrvikStatRow::cards() const {
    std::vector<OrvikStatCard*> out;
    for (OrvikStatCard* c : grid_->findChildren<OrvikStatCard*>(QString(), Qt::FindDirectChildrenOnly))
        out.push_back(c);
    return out;
}

int OrvikStatRow::heightForWidth(int w) const { return grid_->heightForWidth(w); }

QSize OrvikStatRow::sizeHint() const { return grid_->sizeHint(); }

void OrvikStatRow::resizeEvent(QResizeEvent*) {
    rebuild(width());
    grid_->setGeometry(rect());
}

OrvikStatProgress::OrvikStatProgress(double fraction, const QString& label, const QString& detail, bool over,
                                     QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("stat.progress"));
    const double value = std::isnan(fraction) ? 0.0 : std::clamp(fraction, 0.0, 1.0);
    const OrvikCompactTokens& t = compact(this);
    bar_ = new OrvikProgressBar(value, 8, over ? t.bad : t.accent, this);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(bar_);
    column->addSpacing(5);
    auto* row = new QHBoxLayout;
    row->setSpacing(0);
    auto* left = new KitText(
        label, [](const QWidget* w) { return orvikType(w).px(11).withColor(compact(w).inkFaint); }, this);
    left->setObjectName(QStringLiteral("stat.progress.label"));
    row->addWidget(left);
    row->addStretch(1);
    detail_ = new KitText(
        detail,
        [over](const QWidget* w) {
            const OrvikCompactTokens& c = compact(w);
            return orvikType(w).px(11).withColor(over ? c.bad : c.inkFaint);
        },
        this);
    detail_->setObjectName(QStringLiteral("stat.progress.detail"));
    row->addWidget(detail_);
    column->addLayout(row);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
}

OrvikRangeSegment::OrvikRangeSegment(const QString& label, bool selected, std::function<void()> onTap, bool dense,
                                     bool expand, QWidget* parent)
    : OrvikTapSurface(std::move(onTap), parent),
      label_(label),
      selected_(selected),
      dense_(dense),
      expand_(expand),
      selectedShown_(selected ? 1 : 0) {
    setObjectName(QStringLiteral("range.segment"));
    setAccessibleName(label);
    setProperty("orvikSemanticButton", true);
    setProperty("orvikSemanticSelected", selected);
    setAttribute(Qt::WA_Hover);
    setCursor(selected ? Qt::ArrowCursor : Qt::PointingHandCursor);
    // Segments that can be chosen take the keyboard focus, as buttons do.
    setFocusPolicy(isTappable() ? Qt::StrongFocus : Qt::NoFocus);
    setFixedHeight(dense ? 34 : 36);
    setSizePolicy(expand ? QSizePolicy::Expanding : QSizePolicy::Fixed, QSizePolicy::Fixed);
    watchOrvikTheme(this);
}

QColor OrvikRangeSegment::fillColor() const {
    const OrvikCompactTokens& t = compact(this);
    QColor idle = t.sunken;
    idle.setAlphaF(selected_ ? 0 : idle.alphaF() * hoverShown_);
    if (selectedShown_ >= 1) return t.fill();
    if (selectedShown_ <= 0) return idle;
    // An unfilled pill blends from the fill's own hue, so the change does not pass through black.
    QColor from = idle;
    if (from.alpha() == 0) {
        from = t.fill();
        from.setAlpha(0);
    }
    return foundation::lerpColor(from, t.fill(), selectedShown_);
}

QColor OrvikRangeSegment::labelColor() const {
    const OrvikCompactTokens& t = compact(this);
    return foundation::lerpColor(t.inkSoft, t.onFill(), selectedShown_);
}

void OrvikRangeSegment::setSelected(bool selected, std::function<void()> onTap) {
    setOnTap(std::move(onTap));
    setCursor(selected ? Qt::ArrowCursor : Qt::PointingHandCursor);
    setFocusPolicy(isTappable() ? Qt::StrongFocus : Qt::NoFocus);
    if (selected == selected_) return;
    selected_ = selected;
    setProperty("orvikSemanticSelected", selected);
    updateGeometry();
    const double target = selected ? 1.0 : 0.0;
    const auto duration = OrvikMotion::of(this, std::chrono::milliseconds(120));
    if (duration.count() <= 0) {
        selectedShown_ = target;
        update();
        return;
    }
    if (!selectAnim_) {
        selectAnim_ = new QVariantAnimation(this);
        selectAnim_->setEasingCurve(QEasingCurve::OutCubic);
        connect(selectAnim_, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) {
            selectedShown_ = v.toDouble();
            update();
        });
    }
    selectAnim_->stop();
    selectAnim_->setDuration(static_cast<int>(duration.count()));
    selectAnim_->setStartValue(selectedShown_);
    selectAnim_->setEndValue(target);
    selectAnim_->start();
}

QSize OrvikRangeSegment::sizeHint() const {
    const OrvikTextStyle s = orvikType(this).px(13).withWeight(selected_ ? 600 : 500);
    const double text = std::ceil(measureText(label_, s));
    const int w = expand_ ? static_cast<int>(text) : std::max(50, static_cast<int>(text) + 26);
    return QSize(w, dense_ ? 34 : 36);
}

void OrvikRangeSegment::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath pill;
    const double r = height() / 2.0;
    pill.addRoundedRect(QRectF(rect()), r, r);
    p.fillPath(pill, fillColor());
    OrvikTextStyle s = orvikType(this).px(13).withWeight(selected_ ? 600 : 500).withColor(labelColor());
    const double pad = expand_ ? 0 : 13;
    const double room = std::max(1.0, width() - 2 * pad);
    const double natural = measureText(label_, s);
    // A label wider than its pill is scaled down rather than cut.
    if (natural > room) s = s.withSize(s.sizeOr() * room / natural);
    paintTextIn(p, QRectF(pad, 0, room, height()), Qt::AlignCenter, label_, s, false);
}

void OrvikRangeSegment::hoverChanged(bool hover) {
    const double target = hover ? 1.0 : 0.0;
    const auto duration = OrvikMotion::of(this, std::chrono::milliseconds(120));
    if (duration.count() <= 0) {
        hoverShown_ = target;
        update();
        return;
    }
    if (!anim_) {
        anim_ = new QVariantAnimation(this);
        anim_->setEasingCurve(QEasingCurve::OutCubic);
        connect(anim_, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) {
            hoverShown_ = v.toDouble();
            update();
        });
    }
    anim_->stop();
    anim_->setDuration(static_cast<int>(duration.count()));
    anim_->setStartValue(hoverShown_);
    anim_->setEndValue(target);
    anim_->start();
}

namespace {

class Track : public QWidget {
  public:
    explicit Track(QWidget* parent) : QWidget(parent) {
        setObjectName(QStringLiteral("range.track"));
        watchOrvikTheme(this);
    }

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        QPainterPath pill;
        pill.addRoundedRect(QRectF(rect()), height() / 2.0, height() / 2.0);
        p.fillPath(pill, compact(this).surface);
    }
};

}  // namespace

OrvikRangeToggle::OrvikRangeToggle(const QStringList& options, const QString& selected,
                                   std::function<void(const QString&)> onChanged, OrvikRangeToggleOptions o,
                                   QWidget* parent)
    : QWidget(parent), options_(options), onChanged_(onChanged) {
    setObjectName(QStringLiteral("range.toggle"));
    const int trackHeight = o.dense ? 40 : 44;
    track_ = new Track(this);
    track_->setFixedHeight(trackHeight);
    auto* row = new QHBoxLayout(track_);
    const int pad = o.dense ? 3 : 4;
    row->setContentsMargins(pad, 0, pad, 0);
    row->setSpacing(o.expand ? 0 : 2);
    for (const QString& option : options) {
        const bool isSelected = option == selected;
        std::function<void()> tap;
        if (!isSelected && onChanged) tap = [onChanged, option] { onChanged(option); };
        auto* segment = new OrvikRangeSegment(option, isSelected, std::move(tap), o.dense, o.expand, track_);
        row->addWidget(segment, o.expand ? 1 : 0, Qt::AlignVCenter);
        segments_.push_back(segment);
    }
    track_->setSizePolicy(o.expand ? QSizePolicy::Expanding : QSizePolicy::Fixed, QSizePolicy::Fixed);
    auto* box = new QVBoxLayout(this);
    box->setContentsMargins(0, 0, 0, 0);
    box->setSpacing(0);
    if (o.height > trackHeight) {
        setFixedHeight(static_cast<int>(std::ceil(o.height)));
        box->addWidget(track_, 0, Qt::AlignCenter);
    } else {
        box->addWidget(track_);
    }
    if (o.expand) track_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void OrvikRangeToggle::setSelected(const QString& selected) {
    for (size_t i = 0; i < segments_.size(); ++i) {
        const QString& option = options_[static_cast<qsizetype>(i)];
        const bool isSelected = option == selected;
        std::function<void()> tap;
        if (!isSelected && onChanged_) tap = [onChanged = onChanged_, option] { onChanged(option); };
        segments_[i]->setSelected(isSelected, std::move(tap));
    }
}

}  // namespace orvik_ui::backoffice
