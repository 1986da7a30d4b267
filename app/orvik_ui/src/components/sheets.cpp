#include "orvik_ui/components/sheets.hpp"

#include "form_overlay/modal_gate.hpp"
#include "orvik_ui/form_overlay/modal_route.hpp"
#include "orvik_ui/form_overlay/orvik_modal.hpp"
#include "orvik_ui/foundation/breakpoint.hpp"
#include "orvik_ui/foundation/compact_tokens.hpp"
#include "orvik_ui/foundation/localization.hpp"
#include "orvik_ui/foundation/text_paint.hpp"
#include "orvik_ui/foundation/theme_host.hpp"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QVBoxLayout>

#include <memory>

namespace orvik_ui::components {

using foundation::compact;
using foundation::orvikType;

namespace {

constexpr char32_t kSheetDefaultEntryGlyph = 0xE049;  // the kit's arrow

// The icon tile before a sheet's title.
class SheetIconTile : public QWidget {
  public:
    SheetIconTile(char32_t icon, std::optional<QColor> color) : icon_(icon), color_(color) {
        setObjectName(QStringLiteral("sheet.iconTile"));
        setFixedSize(40, 40);
    }

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        QPainterPath path;
        path.addRoundedRect(QRectF(rect()), 12, 12);
        p.fillPath(path, color_ ? foundation::withAlpha(*color_, 0.12) : foundation::orvikSecondaryFill(this));
        foundation::paintIcon(p, QRectF(11, 11, 18, 18), icon_, 18, color_.value_or(compact(this).ink));
    }

  private:
    char32_t icon_;
    std::optional<QColor> color_;
};

}  // namespace

OrvikTouchRow::OrvikTouchRow(OrvikMenuAction action, std::function<void()> before, QWidget* parent)
    : QWidget(parent), action_(std::move(action)), before_(std::move(before)) {
    setMinimumHeight(56);
    setFocusPolicy(action_.enabled ? Qt::StrongFocus : Qt::NoFocus);
    if (action_.enabled) setCursor(Qt::PointingHandCursor);
    setAccessibleName(action_.label);
    foundation::watchOrvikTheme(this);
}

char32_t OrvikTouchRow::shownIcon() const { return action_.icon.value_or(kSheetDefaultEntryGlyph); }

QSize OrvikTouchRow::sizeHint() const { return QSize(320, 56); }

void OrvikTouchRow::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setOpacity(drawnOpacity());
    const auto& k = compact(this);
    if (hasFocus()) {
        QPainterPath focus;
        focus.addRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), 12, 12);
        p.fillPath(focus, foundation::withAlpha(k.ink, 0.05));
    }
    const QRectF box(8, (height() - 40) / 2.0, 40, 40);
    QPainterPath tile;
    tile.addRoundedRect(box, 12, 12);
    p.fillPath(tile, foundation::orvikSecondaryFill(this));
    foundation::paintIcon(p, box.adjusted(11.5, 11.5, -11.5, -11.5), shownIcon(), 17, k.ink);
    const double x = box.right() + 12;
    const auto label = orvikType(this).px(14.5).withWeight(600).withColor(k.ink);
    if (action_.detail) {
        const auto detail = orvikType(this).px(12).withColor(k.inkFaint);
        foundation::paintTextIn(p, QRectF(x, 0, width() - x - 8, height() / 2.0 + 1), Qt::AlignLeft | Qt::AlignBottom,
                                action_.label, label);
        foundation::paintTextIn(p, QRectF(x, height() / 2.0 + 2, width() - x - 8, height() / 2.0 - 2),
                                Qt::AlignLeft | Qt::AlignTop, *action_.detail, detail);
    } else {
        foundation::paintTextIn(p, QRectF(x, 0, width() - x - 8, height()), Qt::AlignLeft | Qt::AlignVCenter,
                                action_.label, label);
    }
}

void OrvikTouchRow::run() {
    if (!action_.enabled) return;
    // The row may go with the sheet: keep what runs after.
    const auto tap = action_.onTap;
    if (before_) before_();
    if (tap) tap();
}

void OrvikTouchRow::mouseReleaseEvent(QMouseEvent* e) {
    if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint())) run();
}

void OrvikTouchRow::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter || e->key() == Qt::Key_Space) {
        run();
        return;
    }
    if ((e->key() == Qt::Key_Down || e->key() == Qt::Key_Up) &&
        menu::orvikMoveMenuFocus(this, e->key() == Qt::Key_Down))
        return;
    QWidget::keyPressEvent(e);
}

void showOrvikSheet(QWidget* context, std::vector<QWidget*> children, const QString& title, OrvikSheetOptions options,
                    std::function<void()> done) {
    auto builder = [children, title, options](QWidget* gate) -> QWidget* {
        auto* body = new QWidget;
        body->setObjectName(QStringLiteral("sheet.body"));
        auto* l = new QVBoxLayout(body);
        const int side = foundation::isCompact(gate) ? 12 : 20;
        l->setContentsMargins(side, 0, side, 12);
        l->setSpacing(2);
        for (QWidget* child : children) l->addWidget(child);
        auto* modal = new form_overlay::OrvikModal(
            {.title = title,
             .child = body,
             .description = options.subtitle,
             .leading = options.icon ? new SheetIconTile(*options.icon, options.iconColor) : nullptr,
             .primary = options.primary,
             .secondary = compact::OrvikModalAction::none(),
             .note = options.footerNote,
             .scrollable = true,
             .padded = false},
            gate);
        if (!options.key.isEmpty()) modal->setObjectName(options.key);
        return modal;
    };
    form_overlay::showOrvikModal(
        context, builder,
        {.dismiss = form_overlay::OrvikModalDismiss::closable, .size = form_overlay::OrvikModalSize::side},
        [done](std::optional<QVariant>) {
            if (done) done();
        });
}

void showOrvikActionsSheet(QWidget* context, std::vector<menu::OrvikMenuItem> items, std::optional<QString> title,
                           std::function<void()> done) {
    // Each row closes the sheet it sits in, found through its gate when tapped.
    std::vector<QWidget*> rows;
    for (const auto& item : items) {
        auto where = std::make_shared<QPointer<QWidget>>();
        auto* row = new OrvikTouchRow(
            {.label = item.label, .icon = item.icon, .onTap = item.action, .enabled = item.enabled}, [where] {
                if (auto* gate = form_overlay::OrvikModalGate::of(*where)) gate->pop();
            });
        *where = row;
        if (!item.key.isEmpty()) row->setObjectName(item.key);
        rows.push_back(row);
    }
    showOrvikSheet(context, rows, title.value_or(orvik_ui::foundation::l10n(context).kitActions()),
                   {.key = QStringLiteral("sheet.actions")}, std::move(done));
}

}  // namespace orvik_ui::components
