#include "form/form_shell.hpp"

#include "orvik_ui/compact/cta_pill.hpp"
#include "orvik_ui/controls/button.hpp"
#include "orvik_ui/foundation/breakpoint.hpp"
#include "orvik_ui/foundation/localization.hpp"
#include "orvik_ui/foundation/theme_host.hpp"
#include "orvik_ui/kit/kit_text.hpp"

#include <QHBoxLayout>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>

namespace orvik_ui::form {

using foundation::orvik;
using foundation::orvikText;

namespace {
constexpr int kShellColumnWidth = 1040;

// The column keeps at most 1040 of the width, from the left.
class ShellColumn : public QWidget {
  public:
    QSize sizeHint() const override { return QWidget::sizeHint().boundedTo(QSize(kShellColumnWidth, QWIDGETSIZE_MAX)); }
};

QWidget* shellActionsRow(const std::vector<QWidget*>& actions) {
    auto* inner = new QWidget;
    auto* l = new QHBoxLayout(inner);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(8);
    for (QWidget* a : actions) l->addWidget(a);
    auto* area = new QScrollArea;
    area->setObjectName(QStringLiteral("orvik.formShell.actions"));
    area->setFrameShape(QFrame::NoFrame);
    area->setWidgetResizable(true);
    area->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    area->setWidget(inner);
    inner->setAutoFillBackground(false);
    area->viewport()->setAutoFillBackground(false);
    area->setFixedHeight(inner->sizeHint().height());
    return area;
}
}  // namespace

OrvikFormShell::OrvikFormShell(OrvikFormShellOptions options, QWidget* parent)
    : QWidget(parent), options_(std::move(options)) {
    setObjectName(QStringLiteral("orvik.formShell"));
    outer_ = new QVBoxLayout(this);
    outer_->setContentsMargins(0, 0, 0, 0);
    outer_->setSpacing(0);
    column_ = new ShellColumn;
    column_->setObjectName(QStringLiteral("orvik.formShell.column"));
    column_->setMaximumWidth(kShellColumnWidth);
    auto* columnLayout = new QVBoxLayout(column_);
    columnLayout->setContentsMargins(0, 0, 0, 0);
    columnLayout->setSpacing(14);
    for (QWidget* child : options_.children) columnLayout->addWidget(child);
    auto* page = new QWidget;
    auto* pageLayout = new QVBoxLayout(page);
    pageLayout->setContentsMargins(16, 16, 16, 14);
    pageLayout->addWidget(column_, 0, Qt::AlignLeft | Qt::AlignTop);
    pageLayout->addStretch(1);
    scroll_ = new QScrollArea;
    scroll_->setFrameShape(QFrame::NoFrame);
    scroll_->setWidgetResizable(true);
    scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll_->setWidget(page);
    page->setAutoFillBackground(false);
    scroll_->viewport()->setAutoFillBackground(false);
    outer_->addWidget(scroll_, 1);
    rebuildFooter();
    foundation::watchOrvikTheme(this);
}

bool OrvikFormShell::pillFooter() const { return options_.showSave && foundation::isCompact(this); }

QWidget* OrvikFormShell::saveButton() const { return save_; }
QWidget* OrvikFormShell::cancelButton() const { return cancel_; }

QString OrvikFormShell::saveText() const {
    if (options_.saving) return orvik_ui::foundation::l10n(this).kitSaving();
    if (options_.saveLabel == QLatin1String("Save")) return orvik_ui::foundation::l10n(this).kitSave();
    return options_.saveLabel;
}

QString OrvikFormShell::cancelText() const {
    if (options_.cancelLabel == QLatin1String("Cancel")) return orvik_ui::foundation::l10n(this).kitCancel();
    return options_.cancelLabel;
}

void OrvikFormShell::setSaving(bool saving) {
    if (options_.saving == saving) return;
    options_.saving = saving;
    rebuildFooter();
}

void OrvikFormShell::setCanSave(bool canSave) {
    if (options_.canSave == canSave) return;
    options_.canSave = canSave;
    rebuildFooter();
}

void OrvikFormShell::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    if (footer_ && builtPills_ != pillFooter()) rebuildFooter();
}

// The footer is small and holds no typed state, so a change of state or width builds it anew.
void OrvikFormShell::rebuildFooter() {
    if (footer_) {
        // Extra actions belong to the caller and move into the new footer.
        for (QWidget* a : options_.footerActions) a->setParent(nullptr);
        delete footer_;
        footer_ = nullptr;
        save_ = cancel_ = nullptr;
    }
    if (!options_.showFooter) return;
    footer_ = new QWidget;
    footer_->setObjectName(QStringLiteral("orvik.formShell.footer"));
    builtPills_ = pillFooter();
    auto cancelPress = [this] {
        if (cancelEnabled() && options_.onCancel) options_.onCancel();
    };
    auto savePress = [this] {
        if (saveEnabled() && options_.onSave) options_.onSave();
    };
    auto noteView = [this]() -> kit::KitText* {
        if (!options_.footerNote) return nullptr;
        auto* note = new kit::KitText(*options_.footerNote, [](const QWidget* w) {
            return foundation::orvikType(w).px(13).withColor(orvik(w).colors.mutedForeground);
        });
        note->setObjectName(QStringLiteral("orvik.formShell.note"));
        return note;
    };
    if (builtPills_) {
        auto* l = new QVBoxLayout(footer_);
        l->setContentsMargins(16, 10, 16, 12);
        l->setSpacing(8);
        if (!options_.footerActions.empty()) l->addWidget(shellActionsRow(options_.footerActions));
        if (auto* note = noteView()) l->addWidget(note);
        auto* row = new QHBoxLayout;
        row->setSpacing(8);
        auto* cancel =
            new compact::CtaPill(cancelText(), cancelEnabled() ? std::function<void()>(cancelPress) : nullptr,
                                 {.icon = 57778, .tone = compact::CtaTone::secondary});
        auto* save = new compact::CtaPill(saveText(), saveEnabled() ? std::function<void()>(savePress) : nullptr,
                                          {.busy = options_.saving, .icon = 57452, .key = options_.saveKey});
        cancel->setObjectName(QStringLiteral("orvik.formShell.cancel"));
        save->setObjectName(options_.saveKey);
        row->addWidget(cancel, 2);
        row->addWidget(save, 3);
        l->addLayout(row);
        cancel_ = cancel;
        save_ = save;
    } else {
        auto* l = new QHBoxLayout(footer_);
        l->setContentsMargins(16, 10, 16, 12);
        l->setSpacing(8);
        if (!options_.footerActions.empty()) l->addWidget(shellActionsRow(options_.footerActions));
        if (auto* note = noteView())
            l->addWidget(note, 1);
        else
            l->addStretch(1);
        auto* cancel =
            new controls::OrvikButton(cancelText(), cancelEnabled() ? std::function<void()>(cancelPress) : nullptr,
                                      {.variant = kit::KitButtonVariant::outline, .size = kit::KitButtonSize::medium});
        cancel->setObjectName(QStringLiteral("orvik.formShell.cancel"));
        l->addWidget(cancel);
        cancel_ = cancel;
        if (options_.showSave) {
            auto* save =
                new controls::OrvikButton(saveText(), saveEnabled() ? std::function<void()>(savePress) : nullptr,
                                          {.variant = kit::KitButtonVariant::primary,
                                           .size = kit::KitButtonSize::medium,
                                           .busy = options_.saving});
            save->setObjectName(options_.saveKey);
            l->addWidget(save);
            save_ = save;
        }
    }
    outer_->addWidget(footer_);
}

void OrvikFormShell::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), orvik(this).colors.background);
}

}  // namespace orvik_ui::form
