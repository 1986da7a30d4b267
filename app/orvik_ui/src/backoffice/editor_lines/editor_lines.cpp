#include "backoffice/editor_lines/editor_lines.hpp"

#include "backoffice/editor_lines/sideways_below.hpp"
#include "compact/monogram_tile.hpp"
#include "orvik_ui/components/sheets.hpp"
#include "orvik_ui/foundation/breakpoint.hpp"
#include "orvik_ui/foundation/compact_tokens.hpp"
#include "orvik_ui/foundation/localization.hpp"
#include "orvik_ui/foundation/text_paint.hpp"
#include "orvik_ui/foundation/theme_host.hpp"
#include "orvik_ui/icons/icons.hpp"
#include "orvik_ui/kit/kit_text.hpp"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QShortcut>
#include <QVBoxLayout>

#include <algorithm>

namespace orvik_ui::backoffice {

using foundation::compact;
using foundation::orvikText;
using foundation::orvikType;

double orvikEditorLinesMinWidth(std::array<double, 4> columns, std::optional<double> unitWidth) {
    double w = 0;
    for (double c : columns) w += 16 + c;
    w += 242;
    if (unitWidth) w += *unitWidth + 16;
    return w;
}

OrvikEditorLineHeader::OrvikEditorLineHeader(OrvikEditorLineHeaderTexts texts, QWidget* parent)
    : QWidget(parent), texts_(std::move(texts)) {
    setObjectName(QStringLiteral("orvik.editorLines.header"));
    setFixedHeight(22);
    foundation::watchOrvikTheme(this);
}

void OrvikEditorLineHeader::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const auto style =
        orvikType(this).px(10.5).withWeight(600).withLetterSpacing(0.735).withColor(compact(this).inkFaint);
    const auto& c = texts_.columns;
    double right = width() - 16;  // the line's own side margin
    auto cell = [&](double w, const QString& text, Qt::Alignment a) {
        right -= w;
        foundation::paintTextIn(p, QRectF(right, 0, w, height()), a | Qt::AlignVCenter, text.toUpper(), style);
        right -= 16;
    };
    right -= c[3] + 16;  // over the trailing button
    cell(c[2], texts_.total, Qt::AlignRight);
    cell(c[1], texts_.price, Qt::AlignRight);
    cell(texts_.unitWidth, texts_.unit, Qt::AlignLeft);
    cell(c[0], texts_.quantity, Qt::AlignHCenter);
    foundation::paintTextIn(p, QRectF(16 + 62, 0, std::max(0.0, right - 16 - 62), height()),
                            Qt::AlignLeft | Qt::AlignVCenter, texts_.product.toUpper(), style);
}

namespace {

// A small round glyph button of a line.
class EditorLineButton : public QAbstractButton {
  public:
    EditorLineButton(const QString& key, const QString& tooltip,
                     std::function<void(QPainter&, const QRectF&, QColor)> glyph, std::function<void()> press,
                     QSize size = QSize(36, 36))
        : glyph_(std::move(glyph)), press_(std::move(press)) {
        setObjectName(key);
        setToolTip(tooltip);
        setAccessibleName(tooltip);
        setFixedSize(size);
        setCursor(press_ ? Qt::PointingHandCursor : Qt::ArrowCursor);
        setFocusPolicy(press_ ? Qt::StrongFocus : Qt::NoFocus);
        connect(this, &QAbstractButton::clicked, this, [this] {
            if (press_) press_();
        });
    }
    bool active() const { return static_cast<bool>(press_); }

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        if (hasFocus()) {
            p.setPen(QPen(foundation::orvik(this).colors.ring, 1.5));
            p.drawRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), 8, 8);
        }
        glyph_(p, QRectF(rect()), press_ ? compact(this).inkSoft : compact(this).inkFaint);
    }
    void keyPressEvent(QKeyEvent* e) override {
        if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
            click();
            return;
        }
        QAbstractButton::keyPressEvent(e);
    }

  private:
    std::function<void(QPainter&, const QRectF&, QColor)> glyph_;
    std::function<void()> press_;
};

void editorChevron(QPainter& p, const QRectF& r, QColor c, bool up) {
    p.save();
    p.translate(r.center());
    if (up) p.rotate(180);
    foundation::paintIcon(p, QRectF(-7.5, -7.5, 15, 15), icons::chevronDown, 15, c);
    p.restore();
}

kit::KitText* editorText(const QString& text, std::function<foundation::OrvikTextStyle(const QWidget*)> style,
                         Qt::Alignment a = Qt::AlignLeft | Qt::AlignVCenter) {
    auto* t = new kit::KitText(text, std::move(style));
    t->setAlignment(a);
    return t;
}

}  // namespace

OrvikEditorLine::OrvikEditorLine(OrvikEditorLineOptions options, QWidget* parent)
    : QWidget(parent), options_(std::move(options)) {
    if (!options_.key.isEmpty()) setObjectName(options_.key);
    setAttribute(Qt::WA_Hover);
    tile_ = new compact::MonogramTile({.text = options_.monogram, .size = 46}, this);
    tile_->setFixedSize(46, 46);
    const auto subtitleColor = options_.subtitleColor;
    titleText_ = editorText(options_.title, [](const QWidget* w) {
        return orvikType(w).px(14.5).withWeight(600).withColor(compact(w).ink);
    });
    subtitleText_ = editorText(options_.subtitle, [subtitleColor](const QWidget* w) {
        return orvikType(w).px(11.5).withColor(subtitleColor.value_or(compact(w).inkFaint));
    });
    titleText_->setParent(this);
    subtitleText_->setParent(this);
    if (options_.quantityControl) options_.quantityControl->setParent(this);
    if (options_.unitControl) options_.unitControl->setParent(this);
    priceCell_ =
        options_.priceControl
            ? options_.priceControl
            : editorText(
                  options_.price,
                  [](const QWidget* w) { return orvikType(w).px(13.5).withTabular().withColor(compact(w).inkSoft); },
                  Qt::AlignRight | Qt::AlignVCenter);
    priceCell_->setParent(this);
    totalText_ = editorText(
        options_.total,
        [](const QWidget* w) { return orvikType(w).px(14.5).withWeight(600).withTabular().withColor(compact(w).ink); },
        Qt::AlignRight | Qt::AlignVCenter);
    totalText_->setObjectName(QStringLiteral("orvik.editorLine.total"));
    totalText_->setParent(this);
    if (options_.unitNote) {
        unitNoteText_ = editorText(
            *options_.unitNote, [](const QWidget* w) { return orvikType(w).px(11).withColor(compact(w).inkFaint); },
            Qt::AlignRight | Qt::AlignVCenter);
        unitNoteText_->setParent(this);
    }
    if (canMove()) {
        auto up = options_.onMoveUp, down = options_.onMoveDown;
        moveUp_ = new EditorLineButton(
            QStringLiteral("orvik.editorLine.moveUp"), orvik_ui::foundation::l10n(this).kitMoveUp(),
            [](QPainter& p, const QRectF& r, QColor c) { editorChevron(p, r, c, true); }, up, QSize(46, 23));
        moveDown_ = new EditorLineButton(
            QStringLiteral("orvik.editorLine.moveDown"), orvik_ui::foundation::l10n(this).kitMoveDown(),
            [](QPainter& p, const QRectF& r, QColor c) { editorChevron(p, r, c, false); }, down, QSize(46, 23));
        moveUp_->setParent(this);
        moveDown_->setParent(this);
        // Alt with an arrow only: QShortcut matches the exact modifiers.
        if (up) {
            auto* s = new QShortcut(QKeySequence(Qt::ALT | Qt::Key_Up), this, [up] { up(); });
            s->setContext(Qt::WidgetWithChildrenShortcut);
            s->setAutoRepeat(true);
        }
        if (down) {
            auto* s = new QShortcut(QKeySequence(Qt::ALT | Qt::Key_Down), this, [down] { down(); });
            s->setContext(Qt::WidgetWithChildrenShortcut);
            s->setAutoRepeat(true);
        }
        QPointer<OrvikEditorLine> self(this);
        connect(qApp, &QApplication::focusChanged, this, [self](QWidget*, QWidget* now) {
            if (!self) return;
            const bool inside = now && (now == self || self->isAncestorOf(now));
            if (inside == self->focused_) return;
            self->focused_ = inside;
            self->refreshMovePair();
        });
    }
    refreshMovePair();
    foundation::watchOrvikTheme(this);
}

bool OrvikEditorLine::compactForm() const { return foundation::isCompact(this); }

bool OrvikEditorLine::movePairShown() const { return moveUp_ && moveUp_->isVisibleTo(this); }

void OrvikEditorLine::refreshMovePair() {
    const bool show = canMove() && (hovered_ || focused_);
    if (moveUp_) moveUp_->setVisible(show);
    if (moveDown_) moveDown_->setVisible(show);
    // The line paints the pair's box where the tile stood.
    tile_->setVisible(!show);
    // The trailing button depends on the width class; build it on demand.
    const bool wantActions = compactForm() && canMove();
    const QString want = wantActions         ? QStringLiteral("orvik.editorLine.actions")
                         : options_.onRemove ? QStringLiteral("orvik.editorLine.remove")
                                             : QString();
    if ((trailing_ ? trailing_->objectName() : QString()) != want) {
        delete trailing_;
        trailing_ = nullptr;
        if (wantActions) {
            QPointer<OrvikEditorLine> self(this);
            trailing_ = new EditorLineButton(
                want, orvik_ui::foundation::l10n(this).kitActions(),
                [](QPainter& p, const QRectF& r, QColor c) {
                    p.setPen(Qt::NoPen);
                    p.setBrush(c);
                    for (int i = -1; i <= 1; ++i) p.drawEllipse(r.center() + QPointF(i * 5.5, 0), 1.6, 1.6);
                },
                [self] {
                    if (self) self->openActions();
                });
        } else if (options_.onRemove) {
            trailing_ = new EditorLineButton(
                want, orvik_ui::foundation::l10n(this).kitRemoveLine(),
                [](QPainter& p, const QRectF& r, QColor c) {
                    foundation::paintIcon(p, QRectF(r.center().x() - 7.5, r.center().y() - 7.5, 15, 15), icons::x, 15,
                                          c);
                },
                options_.onRemove);
        }
        if (trailing_) {
            trailing_->setParent(this);
            trailing_->show();
        }
    }
    place();
    update();
}

void OrvikEditorLine::openActions() {
    std::vector<menu::OrvikMenuItem> items{{.label = orvik_ui::foundation::l10n(this).kitMoveUp(),
                                            .action = options_.onMoveUp,
                                            .icon = 0xE04A,
                                            .enabled = static_cast<bool>(options_.onMoveUp),
                                            .key = QStringLiteral("orvik.editorLine.moveUp")},
                                           {.label = orvik_ui::foundation::l10n(this).kitMoveDown(),
                                            .action = options_.onMoveDown,
                                            .icon = 0xE042,
                                            .enabled = static_cast<bool>(options_.onMoveDown),
                                            .key = QStringLiteral("orvik.editorLine.moveDown")}};
    if (options_.onRemove)
        items.push_back({.label = orvik_ui::foundation::l10n(this).kitRemoveLine(),
                         .action = options_.onRemove,
                         .icon = icons::x,
                         .key = QStringLiteral("orvik.editorLine.remove")});
    components::showOrvikActionsSheet(this, items, options_.title);
}

void OrvikEditorLine::setHairline(bool hairline) {
    hairline_ = hairline;
    update();
}

int OrvikEditorLine::heightForWidth(int) const {
    if (!compactForm()) return static_cast<int>(std::max(options_.minHeight, 60.0));
    const int control = options_.quantityControl ? options_.quantityControl->sizeHint().height() : 36;
    int h = 10 + 46 + 8 + control + 10;
    if (options_.unitControl) h += 8 + 36;
    return h;
}

QSize OrvikEditorLine::sizeHint() const { return QSize(864, heightForWidth(864)); }

void OrvikEditorLine::resizeEvent(QResizeEvent*) { refreshMovePair(); }

void OrvikEditorLine::place() {
    const int W = width(), H = height();
    const auto& c = options_.columns;
    auto textHeight = [](QWidget* w) { return w->sizeHint().height(); };
    if (!compactForm()) {
        int right = W - 16;
        auto cell = [&](QWidget* w, double width, int h) {
            right -= static_cast<int>(width);
            if (w) w->setGeometry(right, (H - h) / 2, static_cast<int>(width), h);
            right -= 16;
        };
        cell(trailing_, c[3], 36);
        if (trailing_) trailing_->setGeometry(trailing_->x() + static_cast<int>(c[3] - 36) / 2, (H - 36) / 2, 36, 36);
        const int totalH = textHeight(totalText_) + (unitNoteText_ ? textHeight(unitNoteText_) : 0);
        right -= static_cast<int>(c[2]);
        totalText_->setGeometry(right, (H - totalH) / 2, static_cast<int>(c[2]), textHeight(totalText_));
        if (unitNoteText_)
            unitNoteText_->setGeometry(right, totalText_->geometry().bottom() + 1, static_cast<int>(c[2]),
                                       textHeight(unitNoteText_));
        right -= 16;
        cell(priceCell_, c[1], textHeight(priceCell_));
        if (options_.unitControl)
            cell(options_.unitControl, options_.unitWidth, options_.unitControl->sizeHint().height());
        if (options_.quantityControl)
            cell(options_.quantityControl, c[0], options_.quantityControl->sizeHint().height());
        tile_->move(16, (H - 46) / 2);
        const int x = 16 + 46 + 16;
        const int tw = std::max(0, right - x);
        titleText_->setGeometry(x, H / 2 - textHeight(titleText_), tw, textHeight(titleText_));
        subtitleText_->setGeometry(x, H / 2 + 1, tw, textHeight(subtitleText_));
    } else {
        int y = 10;
        tile_->move(12, y);
        int right = W - 12;
        if (trailing_) {
            trailing_->setGeometry(right - 36, y + 5, 36, 36);
            right -= 36 + 8;
        }
        const int x = 12 + 46 + 12;
        titleText_->setGeometry(x, y + 23 - textHeight(titleText_), std::max(0, right - x), textHeight(titleText_));
        subtitleText_->setGeometry(x, y + 24, std::max(0, right - x), textHeight(subtitleText_));
        y += 46 + 8;
        const int controlH = options_.quantityControl ? options_.quantityControl->sizeHint().height() : 36;
        const int totalW = totalText_->sizeHint().width();
        const int priceW = options_.priceControl ? 96 : priceCell_->sizeHint().width();
        if (!options_.unitControl) {
            const int qtyW = std::max(0, W - 24 - 8 - priceW - 8 - totalW);
            if (options_.quantityControl) options_.quantityControl->setGeometry(12, y, qtyW, controlH);
            priceCell_->setGeometry(12 + qtyW + 8, y + (controlH - textHeight(priceCell_)) / 2, priceW,
                                    textHeight(priceCell_));
            totalText_->setGeometry(W - 12 - totalW, y + (controlH - textHeight(totalText_)) / 2, totalW,
                                    textHeight(totalText_));
        } else {
            const int half = (W - 24 - 8) / 2;
            if (options_.quantityControl) options_.quantityControl->setGeometry(12, y, half, controlH);
            options_.unitControl->setGeometry(12 + half + 8, y, half, controlH);
            y += controlH + 8;
            const int pw = std::max(0, W - 24 - 8 - totalW);
            priceCell_->setGeometry(12, y, pw, textHeight(priceCell_));
            totalText_->setGeometry(W - 12 - totalW, y, totalW, textHeight(totalText_));
        }
        if (unitNoteText_)
            unitNoteText_->setGeometry(W - 12 - 160, totalText_->geometry().bottom() + 1, 160,
                                       textHeight(unitNoteText_));
    }
    if (moveUp_) {
        moveUp_->move(tile_->pos());
        moveDown_->move(tile_->x(), tile_->y() + 23);
        moveUp_->raise();
        moveDown_->raise();
    }
}

void OrvikEditorLine::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const auto& k = compact(this);
    if (options_.active) {
        QPainterPath path;
        path.addRoundedRect(QRectF(rect()), 12, 12);
        p.fillPath(path, k.sunken);
    }
    if (hairline_) p.fillRect(QRectF(0, 0, width(), 1), k.line);
    if (movePairShown()) {
        // The move pair covers the tile: a surface box split in two halves.
        const QRectF box = QRectF(moveUp_->x(), moveUp_->y(), 46, 46).adjusted(0.5, 0.5, -0.5, -0.5);
        QPainterPath path;
        path.addRoundedRect(box, 10, 10);
        p.fillPath(path, k.surface);
        p.strokePath(path, QPen(k.line, 1));
        p.fillRect(QRectF(box.left() + 6, box.center().y(), box.width() - 12, 1), k.line);
    }
}

void OrvikEditorLine::enterEvent(QEnterEvent*) {
    hovered_ = true;
    refreshMovePair();
}

void OrvikEditorLine::leaveEvent(QEvent*) {
    hovered_ = false;
    refreshMovePair();
}

void OrvikEditorLine::mouseReleaseEvent(QMouseEvent* e) {
    if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint()) && options_.onTap) options_.onTap();
}

OrvikEditorLines::OrvikEditorLines(std::vector<OrvikEditorLine*> lines, OrvikEditorLineHeader* header, QWidget* parent)
    : QWidget(parent), lines_(std::move(lines)), header_(header) {
    setObjectName(QStringLiteral("orvik.editorLines"));
    column_ = new QWidget;
    auto* l = new QVBoxLayout(column_);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(0);
    if (header_) l->addWidget(header_);
    for (size_t i = 0; i < lines_.size(); ++i) {
        lines_[i]->setHairline(i > 0);
        l->addWidget(lines_[i]);
    }
    sideways_ = new OrvikSidewaysBelow(orvikEditorLinesMinWidth({116, 142, 108, 30}, 146.0), column_,
                                       QStringLiteral("orvik.sideways.scroll"), this);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(sideways_);
}

void OrvikEditorLines::resizeEvent(QResizeEvent* e) {
    // Phones show the lines alone: no header, nothing to scroll sideways.
    const bool phone = foundation::isCompact(this);
    if (header_) header_->setVisible(!phone);
    sideways_->setMinWidth(phone ? 0 : orvikEditorLinesMinWidth({116, 142, 108, 30}, 146.0));
    QWidget::resizeEvent(e);
}

}  // namespace orvik_ui::backoffice
