#include "compact/segmented_control.hpp"

#include "orvik_ui/foundation/compact_tokens.hpp"
#include "orvik_ui/foundation/text_paint.hpp"
#include "orvik_ui/foundation/theme_host.hpp"
#include "orvik_ui/motion/pressable.hpp"

#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>

namespace orvik_ui::compact {

using foundation::compact;
using foundation::elideText;
using foundation::measureText;
using foundation::orvik;
using foundation::OrvikCompactTokens;
using foundation::orvikSecondaryFill;
using foundation::OrvikTextStyle;
using foundation::paintIcon;
using foundation::paintTextIn;
using foundation::watchOrvikTheme;
using foundation::withAlpha;
using motion::OrvikPressable;

namespace {

constexpr double kPadding = 3;
constexpr double kSegmentHeight = 30;

class SegmentFace : public QWidget {
  public:
    SegmentFace(OrvikSegmentFace face, bool selected) : face_(std::move(face)), selected_(selected) {
        setFixedHeight(static_cast<int>(kSegmentHeight));
        setMinimumWidth(0);
        setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
        setAttribute(Qt::WA_TransparentForMouseEvents);
        watchOrvikTheme(this);
    }
    QSize sizeHint() const override {
        const double icon = face_.icon ? 13 + 6 : 0;
        return QSize(static_cast<int>(std::ceil(icon + measureText(face_.label, style()) + 24)),
                     static_cast<int>(kSegmentHeight));
    }

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const OrvikCompactTokens& t = compact(this);
        const QRectF box(rect());
        if (selected_) {
            QPainterPath pill;
            pill.addRoundedRect(box, box.height() / 2, box.height() / 2);
            p.fillPath(pill, t.ink);
        }
        const QColor content = selected_ ? t.surface : t.inkSoft;
        const OrvikTextStyle s = style().withColor(content);
        // Content is centred; the label is cut when the equal share is too narrow.
        const double iconPart = face_.icon ? 13 + 6 : 0;
        const double room = std::max(0.0, box.width() - 16 - iconPart);
        const QString label = elideText(face_.label, s, room);
        const double total = iconPart + measureText(label, s);
        double x = (box.width() - total) / 2;
        if (face_.icon) {
            paintIcon(p, QRectF(x, 0, 13, box.height()), *face_.icon, 13, content);
            x += iconPart;
        }
        paintTextIn(p, QRectF(x, 0, box.width() - x, box.height()), Qt::AlignLeft | Qt::AlignVCenter, label, s);
    }

  private:
    OrvikTextStyle style() const { return orvik(this).textStyles[0].withWeight(selected_ ? 600 : 500); }
    OrvikSegmentFace face_;
    bool selected_;
};

}  // namespace

OrvikSegmentedControlBase::OrvikSegmentedControlBase(std::vector<OrvikSegmentFace> faces, std::vector<bool> selected,
                                                     std::function<void(int)> onTap, QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("orvik.segmented"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(kPadding, kPadding, kPadding, kPadding);
    row->setSpacing(0);
    for (size_t i = 0; i < faces.size(); ++i) {
        const bool on = i < selected.size() && selected[i];
        auto* face = new SegmentFace(faces[i], on);
        auto* press = new OrvikPressable(face, {.onTap =
                                                    [onTap, i] {
                                                        if (onTap) onTap(static_cast<int>(i));
                                                    },
                                                .pressedScale = 1,
                                                .pressColorFn = [face] { return withAlpha(compact(face).ink, 0.10); },
                                                .borderRadius = kSegmentHeight / 2,
                                                .semanticLabel = faces[i].label,
                                                .semanticButton = true});
        press->setObjectName(QStringLiteral("segment.%1").arg(i));
        press->setProperty("orvikSelected", on);
        press->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
        row->addWidget(press, 1);
        segments_.push_back(press);
    }
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setFixedHeight(static_cast<int>(kSegmentHeight + 2 * kPadding));
    watchOrvikTheme(this);
}

QColor OrvikSegmentedControlBase::trackColor() const { return orvikSecondaryFill(this); }

QSize OrvikSegmentedControlBase::sizeHint() const {
    int w = 0;
    for (auto* s : segments_) w = std::max(w, s->child()->sizeHint().width());
    return QSize(static_cast<int>(w * segments_.size() + 2 * kPadding),
                 static_cast<int>(kSegmentHeight + 2 * kPadding));
}

void OrvikSegmentedControlBase::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath track;
    const QRectF box(rect());
    track.addRoundedRect(box, box.height() / 2, box.height() / 2);
    p.fillPath(track, trackColor());
}

}  // namespace orvik_ui::compact
