#include "compact/illustrated_empty_state.hpp"
#include "compact/status_card.hpp"

#include "orvik_ui/compact/compact_surface.hpp"
#include "orvik_ui/foundation/theme_host.hpp"
#include "orvik_ui/kit/kit_text.hpp"
#include "orvik_ui/motion/pressable.hpp"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace orvik_ui::compact {

using foundation::compact;
using foundation::OrvikTextStyle;
using foundation::orvikType;
using foundation::watchOrvikTheme;
using kit::KitText;
using motion::OrvikPressable;
using motion::OrvikPressableOptions;
using motion::OrvikPressShape;
using pictures::OrvikIllustration;
using pictures::OrvikIllustrationView;

StatusCard::StatusCard(StatusCardOptions options, QWidget* parent) : QWidget(parent), options_(std::move(options)) {
    auto* face = new CompactSurface;
    auto* row = new QHBoxLayout(face);
    row->setContentsMargins(10, 10, 14, 10);
    row->setSpacing(0);
    auto* slot = new QWidget(face);
    slot->setFixedWidth(64);
    auto* slotLayout = new QHBoxLayout(slot);
    slotLayout->setContentsMargins(0, 0, 0, 0);
    slotLayout->addWidget(new OrvikIllustrationView(options_.illustration, 48, slot), 0, Qt::AlignCenter);
    row->addWidget(slot, 0, Qt::AlignVCenter);
    row->addSpacing(12);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(0);
    auto* title = new KitText(
        options_.title,
        [](const QWidget* w) { return orvikType(w).px(13.5).withWeight(600).withColor(compact(w).ink); }, face);
    title->setObjectName(QStringLiteral("status.title"));
    auto* subtitle = new KitText(
        options_.subtitle, [](const QWidget* w) { return orvikType(w).px(12).withColor(compact(w).inkFaint); }, face);
    subtitle->setObjectName(QStringLiteral("status.subtitle"));
    texts->addWidget(title);
    texts->addWidget(subtitle);
    row->addLayout(texts, 1);
    row->addSpacing(10);
    if (options_.tag) row->addWidget(options_.tag, 0, Qt::AlignVCenter);

    OrvikPressableOptions po;
    po.onTap = options_.onTap;
    po.pressedScale = 0.97;
    po.borderRadius = 24;
    po.shape = OrvikPressShape::rectangle;
    po.semanticLabel = options_.title;
    po.semanticButton = static_cast<bool>(options_.onTap);
    press_ = new OrvikPressable(face, po, this);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(options_.padding);
    outer->addWidget(press_);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

IllustratedEmptyState::IllustratedEmptyState(OrvikIllustration illustration, const QString& title,
                                             const QString& message, double illustrationSize, QWidget* parent)
    : QWidget(parent) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(40, 0, 40, 0);
    column->setSpacing(0);
    column->addStretch(1);
    column->addWidget(new OrvikIllustrationView(illustration, illustrationSize, this), 0, Qt::AlignHCenter);
    column->addSpacing(12);
    auto* heading = new KitText(
        title, [](const QWidget* w) { return orvikType(w).headline().withWeight(600).withColor(compact(w).ink); },
        this);
    heading->setObjectName(QStringLiteral("empty.title"));
    heading->setWrap(true);
    heading->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    column->addWidget(heading);
    column->addSpacing(6);
    // Rich text: screens may embed emphasis or links; colours and size follow the theme.
    class Message : public QLabel {
      public:
        explicit Message(const QString& text, QWidget* parent) : QLabel(text, parent) {
            setObjectName(QStringLiteral("empty.message"));
            setTextFormat(Qt::AutoText);
            setWordWrap(true);
            setAlignment(Qt::AlignHCenter | Qt::AlignTop);
            setOpenExternalLinks(false);
            restyle();
            watchOrvikTheme(this);
        }

      protected:
        void changeEvent(QEvent* e) override { QLabel::changeEvent(e); }
        void paintEvent(QPaintEvent* e) override {
            restyle();
            QLabel::paintEvent(e);
        }

      private:
        void restyle() {
            const OrvikTextStyle s = orvikType(this).px(13.5).withHeight(1.4);
            if (font() != s.font()) setFont(s.font());
            QPalette pal = palette();
            const QColor c = compact(this).inkFaint;
            if (pal.color(QPalette::WindowText) != c) {
                pal.setColor(QPalette::WindowText, c);
                setPalette(pal);
            }
        }
    };
    column->addWidget(new Message(message, this));
    column->addStretch(1);
}

}  // namespace orvik_ui::compact
