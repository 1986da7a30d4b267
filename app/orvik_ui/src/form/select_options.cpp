#include "form/select_options.hpp"

#include "form/orvik_text_field.hpp"
#include "orvik_ui/foundation/compact_tokens.hpp"
#include "orvik_ui/foundation/localization.hpp"
#include "orvik_ui/foundation/text_paint.hpp"
#include "orvik_ui/foundation/theme_host.hpp"
#include "orvik_ui/icons/icons.hpp"
#include "orvik_ui/kit/kit_text.hpp"

#include <QAbstractListModel>
#include <QLineEdit>
#include <QListView>
#include <QPainter>
#include <QPainterPath>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

namespace orvik_ui::form {

using foundation::compact;

QString orvikSelectSheetTitle(const std::optional<QString>& placeholder,
                              const std::vector<OrvikSelectOption>& options) {
    if (placeholder) return *placeholder;
    if (!options.empty() && options.front().second.toLower().startsWith(QLatin1String("select")))
        return options.front().second;
    return QStringLiteral("Choose");
}

// The visible options as list rows.
class OrvikSelectOptions::Model : public QAbstractListModel {
  public:
    explicit Model(OrvikSelectOptions* owner) : owner_(owner) {}
    int rowCount(const QModelIndex& parent) const override {
        return parent.isValid() ? 0 : static_cast<int>(shown_.size());
    }
    QVariant data(const QModelIndex& index, int role) const override {
        if (!index.isValid() || index.row() >= static_cast<int>(shown_.size())) return {};
        const auto& option = owner_->options_[static_cast<size_t>(shown_[static_cast<size_t>(index.row())])];
        if (role == Qt::DisplayRole || role == Qt::AccessibleTextRole) return option.second;
        if (role == Qt::UserRole) return owner_->value_ && *owner_->value_ == option.first;
        return {};
    }
    void reset(std::vector<int> shown) {
        beginResetModel();
        shown_ = std::move(shown);
        endResetModel();
    }
    int optionAt(int row) const { return shown_[static_cast<size_t>(row)]; }

  private:
    OrvikSelectOptions* owner_;
    std::vector<int> shown_;
};

namespace {

// Label, a check after the current value's label, a raised fill under the mouse.
class SelectRowDelegate : public QStyledItemDelegate {
  public:
    SelectRowDelegate(int height, QObject* parent) : QStyledItemDelegate(parent), height_(height) {}
    QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const override { return QSize(100, height_); }
    void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        const QWidget* w = option.widget;
        const auto& k = compact(w);
        p->save();
        p->setRenderHint(QPainter::Antialiasing);
        const QRectF r = QRectF(option.rect).adjusted(4, 1, -4, -1);
        if (option.state & QStyle::State_MouseOver) {
            QPainterPath path;
            path.addRoundedRect(r, 8, 8);
            p->fillPath(path, k.sunken);
        }
        const bool selected = index.data(Qt::UserRole).toBool();
        auto style = foundation::orvikType(w).px(13).withColor(k.ink);
        if (selected) style = style.withWeight(600);
        const QString label = index.data().toString();
        const double labelRoom = r.width() - 20 - (selected ? 22 : 0);
        const QFontMetricsF fm(style.font());
        const QString shown = fm.elidedText(label, Qt::ElideRight, labelRoom);
        foundation::paintTextIn(*p, QRectF(r.left() + 10, r.top(), labelRoom, r.height()),
                                Qt::AlignLeft | Qt::AlignVCenter, shown, style);
        if (selected)
            foundation::paintIcon(*p,
                                  QRectF(r.left() + 10 + fm.horizontalAdvance(shown) + 8, r.center().y() - 7, 14, 14),
                                  icons::check, 14, k.ink);
        p->restore();
    }

  private:
    int height_;
};

}  // namespace

OrvikSelectOptions::OrvikSelectOptions(std::vector<OrvikSelectOption> options, std::optional<QVariant> value,
                                       std::function<void(const QVariant&)> onPick, std::optional<int> width,
                                       bool sheet, QWidget* parent)
    : QWidget(parent),
      options_(std::move(options)),
      value_(std::move(value)),
      onPick_(std::move(onPick)),
      sheet_(sheet),
      model_(std::make_unique<Model>(this)) {
    setObjectName(QStringLiteral("select.options"));
    if (width) setFixedWidth(*width);
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(sheet ? 0 : 8, sheet ? 0 : 8, sheet ? 0 : 8, sheet ? 0 : 8);
    l->setSpacing(6);
    field_ = new OrvikTextField({.key = QStringLiteral("select.search"),
                                 .placeholder = orvik_ui::foundation::l10n(this).kitTypeToFilter(),
                                 .onChanged = [this](const QString& t) { setQuery(t); },
                                 .onSubmitted =
                                     [this](const QString&) {
                                         if (query_.trimmed().isEmpty()) return;
                                         if (!visible().empty()) pickRow(0);
                                     }});
    field_->setProperty("orvikOnSurface", true);
    l->addWidget(field_);
    empty_ = new kit::KitText(orvik_ui::foundation::l10n(this).kitNothingMatches(), [](const QWidget* w) {
        return foundation::orvikType(w).px(13).withColor(compact(w).inkFaint);
    });
    empty_->setObjectName(QStringLiteral("select.empty"));
    l->addWidget(empty_);
    view_ = new QListView;
    view_->setObjectName(QStringLiteral("select.list"));
    view_->setModel(model_.get());
    view_->setItemDelegate(new SelectRowDelegate(rowHeight(), view_));
    view_->setUniformItemSizes(true);
    view_->setFocusPolicy(Qt::NoFocus);
    view_->setMouseTracking(true);
    view_->setFrameShape(QFrame::NoFrame);
    view_->setSelectionMode(QAbstractItemView::NoSelection);
    view_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view_->viewport()->setAutoFillBackground(false);
    view_->setCursor(Qt::PointingHandCursor);
    connect(view_, &QListView::clicked, this, [this](const QModelIndex& index) { pickRow(index.row()); });
    l->addWidget(view_);
    setFocusProxy(field_);
    refresh();
}

OrvikSelectOptions::~OrvikSelectOptions() {
    // The view reads the model until it goes.
    delete view_;
}

void OrvikSelectOptions::setOptions(std::vector<OrvikSelectOption> options) {
    options_ = std::move(options);
    foldedReady_ = false;
    cache_.reset();
    refresh();
}

void OrvikSelectOptions::setQuery(const QString& text) {
    query_ = text;
    refresh();
}

const std::vector<int>& OrvikSelectOptions::visible() {
    const QString q = query_.trimmed().toLower();
    if (q.isEmpty()) {
        if (all_.size() != options_.size()) {
            all_.resize(options_.size());
            for (size_t i = 0; i < options_.size(); ++i) all_[i] = static_cast<int>(i);
        }
        return all_;
    }
    if (cache_ && cache_->first == q) return cache_->second;
    if (!foldedReady_) {
        folded_.clear();
        for (const auto& o : options_) folded_.push_back(o.second.toLower());
        foldedReady_ = true;
        ++foldCount_;
    }
    std::vector<int> kept;
    for (size_t i = 0; i < folded_.size(); ++i)
        if (folded_[i].contains(q)) kept.push_back(static_cast<int>(i));
    cache_ = std::pair{q, std::move(kept)};
    return cache_->second;
}

int OrvikSelectOptions::listHeight() const {
    const int rows = model_->rowCount(QModelIndex());
    const int natural = rows * rowHeight() + 12;
    return sheet_ ? natural : std::min(natural, 288);
}

void OrvikSelectOptions::refresh() {
    const std::vector<int> shown = visible();
    all_.resize(options_.size());
    model_->reset(shown);
    const bool none = shown.empty();
    empty_->setVisible(none);
    view_->setVisible(!none);
    view_->setFixedHeight(listHeight());
}

void OrvikSelectOptions::pickRow(int row) {
    if (row < 0 || row >= model_->rowCount(QModelIndex())) return;
    const QVariant value = options_[static_cast<size_t>(model_->optionAt(row))].first;
    const auto pick = onPick_;  // the pick may close the list holding this view
    if (pick) pick(value);
}

void OrvikSelectOptions::showEvent(QShowEvent* e) {
    QWidget::showEvent(e);
    // Long lists on wide windows start in the filter field; phones keep the keyboard down.
    if (!focusedOnce_ && !sheet_ && options_.size() >= 8) field_->editor()->setFocus(Qt::PopupFocusReason);
    focusedOnce_ = true;
}

}  // namespace orvik_ui::form
