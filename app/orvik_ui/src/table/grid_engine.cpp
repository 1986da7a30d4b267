#include "orvik_ui/table/grid_engine.hpp"

#include "orvik_ui/table/table_icons.hpp"
#include "orvik_ui/icons/icons.hpp"

#include "orvik_ui/menu/context_menu.hpp"
#include "orvik_ui/foundation/compact_tokens.hpp"
#include "orvik_ui/foundation/fonts.hpp"
#include "orvik_ui/foundation/localization.hpp"
#include "orvik_ui/foundation/theme_host.hpp"

#include <QAbstractTableModel>
#include <QFontMetricsF>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

#include <algorithm>

namespace orvik_ui::table {

namespace {

constexpr int kGridDoubleTapMs = 300;

QFont gridFont(const QWidget* w, double px, int weight = 400) {
    return foundation::orvikType(w).px(px).withWeight(weight).font();
}

QFont gridIconFont(double px) {
    QFont f(foundation::kLucideFamily);
    f.setPointSizeF(foundation::pointsForLogicalPixels(px));
    return f;
}

void gridPaintCheck(QPainter* p, const QRectF& box, std::optional<bool> state,
                    const foundation::OrvikCompactTokens& t) {
    p->save();
    p->setRenderHint(QPainter::Antialiasing);
    const bool on = state.value_or(true);
    p->setPen(QPen(on ? t.accent : t.inkFaint, 1.5));
    p->setBrush(on ? t.accent : Qt::transparent);
    p->drawRoundedRect(box, 4, 4);
    if (on) {
        p->setPen(QPen(t.accentInk, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        if (state.has_value()) {
            QPainterPath tick;
            tick.moveTo(box.left() + box.width() * 0.25, box.center().y());
            tick.lineTo(box.left() + box.width() * 0.43, box.bottom() - box.height() * 0.28);
            tick.lineTo(box.right() - box.width() * 0.22, box.top() + box.height() * 0.3);
            p->setBrush(Qt::NoBrush);
            p->drawPath(tick);
        } else {
            p->drawLine(QPointF(box.left() + 4, box.center().y()), QPointF(box.right() - 4, box.center().y()));
        }
    }
    p->restore();
}

}  // namespace

// --- model -------------------------------------------------------------------------------------

class OrvikGridModel : public QAbstractTableModel {
  public:
    explicit OrvikGridModel(QObject* parent) : QAbstractTableModel(parent) {}
    void reset(const OrvikGridConfig* config) {
        beginResetModel();
        config_ = config;
        endResetModel();
    }
    int rowCount(const QModelIndex& parent = {}) const override {
        return parent.isValid() || !config_ ? 0 : static_cast<int>(config_->entries.size());
    }
    int columnCount(const QModelIndex& parent = {}) const override {
        if (parent.isValid() || !config_) return 0;
        return static_cast<int>(config_->columns.size()) + (lead() ? 1 : 0) + (trail() ? 1 : 0);
    }
    bool lead() const { return orvikGridLeadWidth(*config_) > 0; }
    bool trail() const { return orvikGridTrailWidth(*config_) > 0; }
    // Column of the configuration for a model column; -1 for the lead and trail columns.
    int dataColumn(int modelColumn) const {
        const int c = modelColumn - (lead() ? 1 : 0);
        return c >= 0 && c < static_cast<int>(config_->columns.size()) ? c : -1;
    }
    bool isCheckColumn(int modelColumn) const { return config_->selectable && modelColumn == 0; }
    // The trail column holding a row end (a list-style trail may hold nothing).
    bool isEndColumn(int modelColumn) const {
        return trail() && modelColumn == columnCount() - 1 &&
               (config_->rowMenu || config_->chevronEnds || config_->quickLook);
    }
    QVariant data(const QModelIndex& index, int role) const override {
        if (!config_ || !index.isValid()) return {};
        const OrvikGridEntry& e = config_->entries[index.row()];
        const int c = dataColumn(index.column());
        if (role == Qt::DisplayRole) {
            if (e.isGroup()) return index.column() == 0 ? e.groupTitle : QVariant();
            return c >= 0 && config_->cellText ? config_->cellText(e.row, c) : QVariant();
        }
        if (role == Qt::ToolTipRole && !e.isGroup() && isEndColumn(index.column()) && config_->quickLook)
            return config_->quickLookLabel;
        // The actions button's spoken name.
        if ((role == Qt::ToolTipRole || role == Qt::AccessibleTextRole) && !e.isGroup() &&
            isEndColumn(index.column()) && config_->rowMenu && !config_->quickLook)
            return foundation::l10n(qobject_cast<const QWidget*>(QObject::parent())).tableRowActions();
        if (role == Qt::TextAlignmentRole && c >= 0)
            return QVariant::fromValue(Qt::AlignVCenter |
                                       (config_->columns[c].numeric ? Qt::AlignRight : Qt::AlignLeft));
        return {};
    }
    QVariant headerData(int section, Qt::Orientation o, int role) const override {
        if (!config_ || o != Qt::Horizontal || role != Qt::DisplayRole) return {};
        const int c = dataColumn(section);
        if (c < 0) return {};
        const OrvikGridColumn& col = config_->columns[c];
        QString text = col.label.toUpper();
        if (config_->fullToolbar && config_->sort && col.sortKey && *col.sortKey == config_->sort->field)
            text +=
                config_->sort->direction == TableSortDirection::ascending ? QStringLiteral(" ↑") : QStringLiteral(" ↓");
        return text;
    }
    Qt::ItemFlags flags(const QModelIndex& index) const override {
        return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
    }
    const OrvikGridConfig* config() const { return config_; }

  private:
    const OrvikGridConfig* config_ = nullptr;
};

// --- painting ----------------------------------------------------------------------------------

namespace {

class OrvikGridDelegate : public QStyledItemDelegate {
  public:
    OrvikGridDelegate(OrvikGridModel* model, QTableView* view)
        : QStyledItemDelegate(view), model_(model), view_(view) {}
    int hovered = -1;

    // Looks the theme up once per painted frame, not once per cell.
    void prepare() {
        tokens_ = foundation::compact(view_);
        cellFont_ = gridFont(view_, 13);
        groupFont_ = gridFont(view_, 13, 600);
        detailFont_ = gridFont(view_, 12);
        endFont_ = gridFont(view_, 16, 600);
        iconFont_ = gridIconFont(14);
        cellMetrics_.emplace(cellFont_);
    }

    void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        const OrvikGridConfig& cfg = *model_->config();
        if (!cellMetrics_) const_cast<OrvikGridDelegate*>(this)->prepare();
        const auto& t = tokens_;
        const OrvikGridEntry& e = cfg.entries[index.row()];
        const QRect r = option.rect;
        p->save();
        if (e.isGroup()) {
            // One rounded band across the row: chevron, title, then count and sums at the end.
            // List style: inset 8 at the sides, 4 above and 2 below, 11 round; grid style: full
            // width, 2 above and below, 12 round.
            const bool list = cfg.listStyle;
            const QRectF band = QRectF(r).adjusted(list ? 8 : 0, list ? 4 : 2, list ? -8 : 0, -2);
            p->setRenderHint(QPainter::Antialiasing);
            p->setPen(Qt::NoPen);
            p->setBrush(t.sunken);
            p->drawRoundedRect(band, list ? 11 : 12, list ? 11 : 12);
            const int chevronX = r.left() + (list ? 20 : 12);
            p->setPen(list ? t.inkSoft : t.inkFaint);
            p->setFont(iconFont_);
            p->drawText(QRect(chevronX, r.top(), 14, r.height()), Qt::AlignCenter,
                        QString::fromUcs4(e.collapsed ? &icons::chevronRight : &orvik_ui::icons::chevronDown, 1));
            const int textX = chevronX + 14 + (list ? 9 : 10) - r.left();
            p->setFont(groupFont_);
            p->setPen(t.inkSoft);
            p->drawText(r.adjusted(textX, 0, -20, 0), Qt::AlignVCenter | Qt::AlignLeft, e.groupTitle);
            p->setPen(t.inkSoft);
            p->setFont(detailFont_);
            p->drawText(r.adjusted(textX, 0, -20, 0), Qt::AlignVCenter | Qt::AlignRight, e.groupDetail);
            p->restore();
            return;
        }
        const bool selected = cfg.selectable && cfg.isSelected && cfg.isSelected(e.row);
        const bool marked = selected || (cfg.highlight && cfg.highlight(e.row));
        if (marked)
            p->fillRect(r, t.accentTint);
        else if (index.row() == hovered)
            p->fillRect(r, foundation::withAlpha(t.ink, 0.04));
        if (view_->currentIndex().row() == index.row() && view_->hasFocus())
            p->fillRect(r, foundation::withAlpha(t.accent, 0.08));
        if (cfg.listStyle) {
            // The hairline at the top of a row that follows a row, inset 16 from the left and 20
            // from the right; a highlighted row draws none.
            const bool afterRow = index.row() > 0 && !cfg.entries[index.row() - 1].isGroup();
            const bool highlighted = marked || index.row() == hovered;
            if (afterRow && !highlighted) {
                const int left = std::max(r.left(), 16);
                const int right = std::min(r.right(), view_->viewport()->width() - 20);
                if (right > left) {
                    p->setPen(t.line);
                    p->drawLine(left, r.top(), right, r.top());
                }
            }
        } else {
            // Grid style: a ruled line along the bottom of every row.
            p->setPen(t.line);
            p->drawLine(r.bottomLeft(), r.bottomRight());
        }
        const double check = cfg.rowHeight < 44 ? 17 : 20;
        if (model_->isCheckColumn(index.column())) {
            // List style: at the left with 16 before it; grid style: centred.
            const double x = cfg.listStyle ? r.left() + 16 : r.center().x() - check / 2;
            const QRectF box(x, r.center().y() - check / 2, check, check);
            gridPaintCheck(p, box, selected, t);
        } else if (model_->isEndColumn(index.column()) && cfg.quickLook) {
            // A 32-pixel circle: filled with ink while the row is hovered, else a muted eye.
            const bool active = index.row() == hovered;
            const QRectF circle(r.right() - 20 - 32, r.center().y() - 16, 32, 32);
            p->setRenderHint(QPainter::Antialiasing);
            p->setPen(Qt::NoPen);
            p->setBrush(active ? t.ink : Qt::transparent);
            p->drawEllipse(circle);
            p->setFont(iconFont_);
            p->setPen(active ? t.surface : t.inkFaint);
            p->drawText(circle, Qt::AlignCenter, QString::fromUcs4(&icons::quickLook, 1));
        } else if (model_->isEndColumn(index.column())) {
            p->setPen(t.inkSoft);
            p->setFont(endFont_);
            p->drawText(r, Qt::AlignCenter, cfg.rowMenu ? QStringLiteral("⋯") : QStringLiteral("›"));
        } else if (model_->dataColumn(index.column()) >= 0) {
            const QString value = index.data().toString();
            // In the list style a lone dash stands for an empty value and stays in the background.
            const bool emptyValue = cfg.listStyle && value == QStringLiteral("—");
            p->setPen(emptyValue ? t.inkFaint : t.ink);
            p->setFont(cellFont_);
            const auto align = Qt::Alignment(index.data(Qt::TextAlignmentRole).toInt());
            const QRect text = r.adjusted(12, 0, -12, 0);
            p->drawText(text, align, cellMetrics_->elidedText(value, Qt::ElideRight, text.width()));
        }
        p->restore();
    }

  private:
    OrvikGridModel* model_;
    QTableView* view_;
    foundation::OrvikCompactTokens tokens_;
    QFont cellFont_, groupFont_, detailFont_, endFont_, iconFont_;
    std::optional<QFontMetrics> cellMetrics_;
};

class OrvikGridHeader : public QHeaderView {
  public:
    OrvikGridHeader(OrvikGridModel* model, QWidget* parent) : QHeaderView(Qt::Horizontal, parent), model_(model) {}

  protected:
    // The space after the last section takes the surface colour too.
    void paintEvent(QPaintEvent* e) override {
        {
            QPainter p(viewport());
            p.fillRect(viewport()->rect(), foundation::compact(this).surface);
        }
        QHeaderView::paintEvent(e);
    }
    void paintSection(QPainter* p, const QRect& r, int section) const override {
        const auto& t = foundation::compact(this);
        p->save();
        p->fillRect(r, t.surface);
        const OrvikGridConfig* cfg = model_->config();
        if (cfg && !cfg->listStyle) {
            // Only grid style rules the header off.
            p->setPen(t.line);
            p->drawLine(r.bottomLeft(), r.bottomRight());
        }
        if (cfg && model_->isCheckColumn(section)) {
            const double check = cfg->rowHeight < 44 ? 17 : 20;
            const double x = cfg->listStyle ? r.left() + 16 : r.center().x() - check / 2;
            const QRectF box(x, r.center().y() - check / 2, check, check);
            gridPaintCheck(p, box, cfg->selectAllState ? cfg->selectAllState() : std::optional<bool>(false), t);
        } else if (cfg) {
            const int c = model_->dataColumn(section);
            if (c >= 0) gridPaintHeaderTitle(p, r, *cfg, c, section, t);
        }
        p->restore();
    }

  private:
    // The upper-case title in the header style, then the sort arrow 4 pixels after it.
    void gridPaintHeaderTitle(QPainter* p, const QRect& r, const OrvikGridConfig& cfg, int c, int section,
                              const foundation::OrvikCompactTokens& t) const {
        QString title = model_->headerData(section, Qt::Horizontal, Qt::DisplayRole).toString();
        QString arrow;
        if (title.endsWith(QStringLiteral(" ↑")) || title.endsWith(QStringLiteral(" ↓"))) {
            arrow = title.right(1);
            title.chop(2);
        }
        const bool sorted = !arrow.isEmpty();
        const QFont titleFont =
            foundation::orvikType(this).px(10.5).withWeight(600).withLetterSpacing(0.735).withHeight(1.2).font();
        QFont arrowFont = gridFont(this, cfg.listStyle ? 10 : 11, 600);
        const QRect room = r.adjusted(12, 0, -12, 0);
        const double arrowWidth = sorted ? QFontMetricsF(arrowFont).horizontalAdvance(arrow) + 4 : 0;
        const QFontMetricsF fm(titleFont);
        const QString shown = fm.elidedText(title, Qt::ElideRight, std::max(0.0, room.width() - arrowWidth));
        const double block = fm.horizontalAdvance(shown) + arrowWidth;
        const double left = cfg.columns[c].numeric ? room.right() + 1 - block : room.left();
        p->setFont(titleFont);
        p->setPen(sorted && !cfg.listStyle ? t.inkSoft : t.inkFaint);
        p->drawText(QRectF(left, r.top(), fm.horizontalAdvance(shown) + 1, r.height()),
                    Qt::AlignVCenter | Qt::AlignLeft, shown);
        if (!sorted) return;
        p->setFont(arrowFont);
        p->setPen(cfg.listStyle ? t.inkFaint : t.inkSoft);
        p->drawText(QRectF(left + block - arrowWidth + 4, r.top(), arrowWidth, r.height()),
                    Qt::AlignVCenter | Qt::AlignLeft, arrow);
    }

    OrvikGridModel* model_;
};

class OrvikGridTotals : public QWidget {
  public:
    OrvikGridTotals(OrvikGridEngine* engine) : QWidget(engine), engine_(engine) { setObjectName("grid.totals"); }

  protected:
    void paintEvent(QPaintEvent*) override {
        const OrvikGridConfig& cfg = engine_->config();
        const auto& t = foundation::compact(this);
        QPainter p(this);
        p.setPen(t.line);
        p.drawLine(16, 0, width() - 20, 0);
        QTableView* view = engine_->view();
        // "Total" and the caption in the first column's place, sums under their columns.
        p.setFont(gridFont(this, 13, 600));
        p.setPen(t.ink);
        const QString total = orvik_ui::foundation::l10n(this).kitTotal();
        const int x0 = view->columnViewportPosition(engine_->modelColumn(0)) + 12;
        p.drawText(QRect(x0, 0, width(), height()), Qt::AlignVCenter | Qt::AlignLeft, total);
        const int captionX = x0 + p.fontMetrics().horizontalAdvance(total) + 9;
        p.setFont(gridFont(this, 12, 500));
        p.setPen(t.inkSoft);
        p.drawText(QRect(captionX, 0, width() - captionX, height()), Qt::AlignVCenter | Qt::AlignLeft,
                   cfg.totalsCaption);
        p.setFont(gridFont(this, 13, 600));
        p.setPen(t.ink);
        for (size_t c = 0; c < cfg.columns.size() && c < cfg.totals.size(); ++c) {
            if (cfg.totals[c].isEmpty()) continue;
            const int mc = engine_->modelColumn(static_cast<int>(c));
            const QRect cell(view->columnViewportPosition(mc) + 12, 0, view->columnWidth(mc) - 24, height());
            p.drawText(cell, Qt::AlignVCenter | (cfg.columns[c].numeric ? Qt::AlignRight : Qt::AlignLeft),
                       cfg.totals[c]);
        }
    }

  private:
    OrvikGridEngine* engine_;
};

// The list style's bottom fade: 44 high, from clear to the surface, letting every tap through.
class OrvikGridFade : public QWidget {
  public:
    explicit OrvikGridFade(QWidget* parent) : QWidget(parent) {
        setObjectName("grid.fade");
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setFixedHeight(44);
    }

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        const QColor surface = foundation::compact(this).surface;
        QLinearGradient g(0, 0, 0, height());
        g.setColorAt(0, foundation::withAlpha(surface, 0));
        g.setColorAt(1, surface);
        p.fillRect(rect(), g);
    }
};

}  // namespace

// --- engine ------------------------------------------------------------------------------------

OrvikGridEngine::OrvikGridEngine(QWidget* parent)
    : QWidget(parent), model_(new OrvikGridModel(this)), view_(new QTableView(this)) {
    setObjectName("grid");
    view_->setObjectName("grid.view");
    view_->setModel(model_);
    auto* header = new OrvikGridHeader(model_, view_);
    header->setObjectName("grid.header");
    view_->setHorizontalHeader(header);
    header->setSectionsClickable(true);
    header->setHighlightSections(false);
    view_->verticalHeader()->hide();
    view_->setShowGrid(false);
    view_->setFrameShape(QFrame::NoFrame);
    view_->setSelectionMode(QAbstractItemView::NoSelection);
    view_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view_->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    view_->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    view_->horizontalHeader()->setStretchLastSection(false);
    view_->setMouseTracking(true);
    view_->setContextMenuPolicy(Qt::CustomContextMenu);
    view_->setItemDelegate(new OrvikGridDelegate(model_, view_));
    view_->viewport()->installEventFilter(this);
    view_->installEventFilter(this);
    view_->setAutoFillBackground(false);
    view_->viewport()->setAutoFillBackground(false);
    totals_ = new OrvikGridTotals(this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(view_, 1);
    layout->addWidget(totals_);
    totals_->hide();
    fade_ = new OrvikGridFade(this);
    fade_->hide();
    // Rows arriving change the range, scrolling the value: both may move the fade.
    connect(view_->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { followScroll(); });
    connect(view_->verticalScrollBar(), &QScrollBar::rangeChanged, this, [this] { followScroll(); });
    connect(view_, &QTableView::clicked, this, [this](const QModelIndex& index) {
        if (longPressed_) return;  // the hold already opened the menu
        onClicked(index);
    });
    // A held press is the secondary action, at the place of the press.
    longPress_ = new QTimer(this);
    longPress_->setSingleShot(true);
    longPress_->setInterval(kLongPressMs);
    connect(longPress_, &QTimer::timeout, this, [this] {
        const QPoint local = view_->viewport()->mapFromGlobal(pressAt_);
        const QModelIndex index = view_->indexAt(local);
        if (!index.isValid() || !config_.secondary) return;
        const OrvikGridEntry& e = config_.entries[index.row()];
        if (e.isGroup()) return;
        longPressed_ = true;
        config_.secondary(e.row, pressValid_ ? pressAt_ : QPoint());
    });
    connect(header, &QHeaderView::sectionClicked, this, &OrvikGridEngine::onHeaderClicked);
    connect(view_, &QWidget::customContextMenuRequested, this, [this](const QPoint& pos) {
        const QModelIndex index = view_->indexAt(pos);
        if (!index.isValid()) return;
        const OrvikGridEntry& e = config_.entries[index.row()];
        if (e.isGroup()) return;
        if (config_.secondary) config_.secondary(e.row, view_->viewport()->mapToGlobal(pos));
    });
}

void OrvikGridEngine::setConfig(OrvikGridConfig config) {
    const QPoint scroll(view_->horizontalScrollBar()->value(), view_->verticalScrollBar()->value());
    const int current = view_->currentIndex().row();
    config_ = std::move(config);
    model_->reset(&config_);
    view_->clearSpans();
    for (int i = 0; i < static_cast<int>(config_.entries.size()); ++i)
        if (config_.entries[i].isGroup()) view_->setSpan(i, 0, 1, model_->columnCount());
    totals_->setVisible(config_.showTotals);
    totals_->setFixedHeight(static_cast<int>(config_.totalsHeight));
    applySizes();
    // A new page of the same table keeps where the reader was.
    if (current >= 0 && current < model_->rowCount()) view_->setCurrentIndex(model_->index(current, 0));
    view_->horizontalScrollBar()->setValue(scroll.x());
    view_->verticalScrollBar()->setValue(scroll.y());
    followScroll();
    totals_->update();
}

int OrvikGridEngine::naturalHeight() const {
    int h = static_cast<int>(config_.headerHeight);
    for (const auto& e : config_.entries) h += static_cast<int>(e.isGroup() ? config_.groupHeight : config_.rowHeight);
    if (config_.showTotals) h += static_cast<int>(config_.totalsHeight);
    return h;
}

void OrvikGridEngine::applySizes() {
    QHeaderView* header = view_->horizontalHeader();
    header->setFixedHeight(static_cast<int>(config_.headerHeight));
    header->setMinimumSectionSize(1);
    view_->verticalHeader()->setMinimumSectionSize(1);
    view_->verticalHeader()->setDefaultSectionSize(static_cast<int>(config_.rowHeight));
    for (int i = 0; i < static_cast<int>(config_.entries.size()); ++i)
        if (config_.entries[i].isGroup()) view_->setRowHeight(i, static_cast<int>(config_.groupHeight));
    int c = 0;
    if (const int lead = orvikGridLeadWidth(config_)) view_->setColumnWidth(c++, lead);
    for (const auto& col : config_.columns) view_->setColumnWidth(c++, static_cast<int>(col.width));
    if (const int trail = orvikGridTrailWidth(config_)) view_->setColumnWidth(c, trail);
    if (config_.heightFollowsRows) {
        view_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setFixedHeight(naturalHeight());
    } else {
        view_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        setMinimumHeight(0);
        setMaximumHeight(QWIDGETSIZE_MAX);
    }
}

QRect OrvikGridEngine::entryRect(int entry) const {
    const QModelIndex first = model_->index(entry, 0);
    const QModelIndex last = model_->index(entry, model_->columnCount() - 1);
    return view_->visualRect(first).united(view_->visualRect(last));
}

QRect OrvikGridEngine::rowEndRect(int entry) const {
    if (!hasRowEnd() || orvikGridTrailWidth(config_) == 0) return {};
    return view_->visualRect(model_->index(entry, model_->columnCount() - 1));
}

int orvikGridLeadWidth(const OrvikGridConfig& c) {
    const int check = c.rowHeight < 44 ? 17 : 20;
    if (!c.listStyle) return c.selectable ? 52 : 0;
    return c.selectable ? check + 16 + 8 : 8;
}

int orvikGridTrailWidth(const OrvikGridConfig& c) {
    const bool quickLook = static_cast<bool>(c.quickLook);
    if (c.listStyle) {
        if (c.chevronEnds && !quickLook) return 48;
        return quickLook || c.rowMenu ? 60 : 12;
    }
    // Grid style: 44 for the actions button, 44 for the quick look, and 12 after them.
    const int buttons = (c.rowMenu ? 44 : 0) + (quickLook ? 44 : 0);
    return buttons > 0 ? buttons + 12 : 0;
}

QRect OrvikGridEngine::checkRect(int entry) const {
    if (!config_.selectable) return {};
    return view_->visualRect(model_->index(entry, 0));
}

void OrvikGridEngine::openRowMenu(int entry) {
    if (!config_.rowMenu || entry < 0 || entry >= static_cast<int>(config_.entries.size())) return;
    const OrvikGridEntry& e = config_.entries[entry];
    if (e.isGroup()) return;
    const QRect r = rowEndRect(entry);
    QWidget* window = this->window();
    const QPointF at = view_->viewport()->mapTo(window, r.bottomLeft());
    menu::showOrvikContextMenu(this, config_.rowMenu(e.row), at);
}

void OrvikGridEngine::onClicked(const QModelIndex& index) {
    if (!index.isValid()) return;
    const OrvikGridEntry& e = config_.entries[index.row()];
    if (e.isGroup()) {
        if (config_.groupToggle) config_.groupToggle(e.groupKey);
        return;
    }
    if (model_->isCheckColumn(index.column())) {
        if (config_.toggleRow) config_.toggleRow(e.row);
        return;
    }
    if (config_.quickLook && model_->isEndColumn(index.column())) {
        config_.quickLook(e.row);
        return;
    }
    if (config_.rowMenu && model_->isEndColumn(index.column())) {
        openRowMenu(index.row());
        return;
    }
    tapped(index.row());
}

// The first tap never waits; a second tap on the same row within 300 ms is a double tap.
void OrvikGridEngine::tapped(int entry) {
    const OrvikGridEntry& e = config_.entries[entry];
    if (config_.doubleTap && lastTapRow_ == e.row && lastTap_.isValid() && lastTap_.elapsed() < kGridDoubleTapMs) {
        lastTapRow_ = -1;
        lastTap_.invalidate();
        config_.doubleTap(e.row);
        return;
    }
    lastTapRow_ = e.row;
    lastTap_.start();
    if (config_.primary) config_.primary(e.row);
}

void OrvikGridEngine::onHeaderClicked(int section) {
    if (model_->isCheckColumn(section)) {
        if (config_.onSelectAll) config_.onSelectAll();
        return;
    }
    const int c = model_->dataColumn(section);
    if (c < 0 || !config_.sortableHeaders || !config_.columns[c].sortKey || !config_.onHeaderTap) return;
    config_.onHeaderTap(*config_.columns[c].sortKey);
}

void OrvikGridEngine::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    totals_->update();
    followScroll();
}

void OrvikGridEngine::followScroll() {
    const QScrollBar* bar = view_->verticalScrollBar();
    const int remaining = std::max(0, bar->maximum() - bar->value());
    moreBelow_ = remaining > 1;
    const bool shown = moreBelow_ && config_.listStyle && !config_.heightFollowsRows;
    if (shown) {
        // Along the bottom of the rows, above the totals when there are any.
        const QRect area = view_->geometry();
        const int bottom = area.top() + view_->viewport()->geometry().bottom() + 1;
        fade_->setGeometry(area.left(), bottom - 44, view_->viewport()->width(), 44);
        fade_->raise();
    }
    fade_->setVisible(shown);
}

bool OrvikGridEngine::eventFilter(QObject* watched, QEvent* event) {
    auto* delegate = static_cast<OrvikGridDelegate*>(view_->itemDelegate());
    if (watched == view_->viewport()) {
        if (event->type() == QEvent::Paint) delegate->prepare();
        if (event->type() == QEvent::MouseButtonPress) {
            const auto* mouse = static_cast<QMouseEvent*>(event);
            longPressed_ = false;
            if (mouse->button() == Qt::LeftButton) {
                pressAt_ = mouse->globalPosition().toPoint();
                pressValid_ = true;
                longPress_->start();
            }
        } else if (event->type() == QEvent::MouseButtonRelease) {
            longPress_->stop();
        } else if (event->type() == QEvent::MouseMove && longPress_->isActive() &&
                   (static_cast<QMouseEvent*>(event)->globalPosition().toPoint() - pressAt_).manhattanLength() > 8) {
            longPress_->stop();
        }
        if (event->type() == QEvent::MouseMove) {
            const int row = view_->indexAt(static_cast<QMouseEvent*>(event)->position().toPoint()).row();
            if (row != delegate->hovered) {
                delegate->hovered = row;
                view_->viewport()->update();
            }
        } else if (event->type() == QEvent::Leave && delegate->hovered >= 0) {
            delegate->hovered = -1;
            view_->viewport()->update();
        }
    } else if (watched == view_ && event->type() == QEvent::KeyPress) {
        // Enter opens (or folds a group), space ticks, the menu key opens the row menu.
        const auto* key = static_cast<QKeyEvent*>(event);
        const int row = view_->currentIndex().row();
        if (row < 0 || row >= static_cast<int>(config_.entries.size())) return false;
        const OrvikGridEntry& e = config_.entries[row];
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            if (e.isGroup() && config_.groupToggle)
                config_.groupToggle(e.groupKey);
            else if (!e.isGroup() && config_.primary)
                config_.primary(e.row);
            return true;
        }
        if (key->key() == Qt::Key_Space && !e.isGroup() && config_.selectable && config_.toggleRow) {
            config_.toggleRow(e.row);
            return true;
        }
        if (key->key() == Qt::Key_Menu || (key->key() == Qt::Key_F10 && key->modifiers() & Qt::ShiftModifier)) {
            openRowMenu(row);
            return true;
        }
    }
    return false;
}

}  // namespace orvik_ui::table
