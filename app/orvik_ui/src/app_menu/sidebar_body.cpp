#include "app_menu/sidebar_body.hpp"

#include "app_menu/rail.hpp"
#include "menu/orvik_menu.hpp"
#include "orvik_ui/foundation/compact_tokens.hpp"
#include "orvik_ui/foundation/scroll_background.hpp"
#include "orvik_ui/foundation/theme_host.hpp"
#include "window_frame/drag_area.hpp"

#include <QHBoxLayout>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>

namespace orvik_ui::app_menu {

namespace {

QWidget* sidebarIdentity(const OrvikMenuIdentity& identity, bool wide, bool drawer, const QString& key) {
    auto* button = new OrvikIdentityButton(identity, wide, drawer);
    QWidget* view = button;
    if (button->isButton()) view = new orvik_ui::menu::OrvikMenu(identity.items, button);
    view->setObjectName(key);
    auto* box = new QWidget;
    auto* l = new QHBoxLayout(box);
    l->setContentsMargins(12, 0, 12, 0);
    l->addWidget(view);
    return box;
}

}  // namespace

OrvikSidebarBody::OrvikSidebarBody(OrvikSidebarBodyOptions options, QWidget* parent)
    : QWidget(parent), options_(std::move(options)) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    if (options_.topInset > 0) {
        auto* strip = new QWidget;
        strip->setFixedHeight(int(options_.topInset));
        column->addWidget(new window_frame::OrvikWindowDragArea(strip));
    }
    column->addSpacing(int(options_.gapTop));
    column->addWidget(
        sidebarIdentity(options_.workspace, options_.wide, options_.drawer, QStringLiteral("rail.workspace")));
    column->addSpacing(int(options_.gapMiddle));

    auto* rowBox = new QWidget;
    row_ = new QHBoxLayout(rowBox);
    row_->setContentsMargins(0, 0, 0, 0);
    row_->setSpacing(0);
    auto* rail = new QWidget;
    rail->setFixedWidth(68);
    auto* railColumn = new QVBoxLayout(rail);
    railColumn->setContentsMargins(0, 0, 0, 0);
    railColumn->setSpacing(0);
    auto* buttonsBox = new QWidget;
    auto* buttonsColumn = new QVBoxLayout(buttonsBox);
    buttonsColumn->setContentsMargins(2, 3, 2, 6);
    buttonsColumn->setSpacing(0);
    for (const OrvikModule& m : options_.modules) {
        const QString id = m.id;
        auto* b = new OrvikRailButton(m, options_.drawer, [this, id] {
            if (options_.onModule) options_.onModule(id);
        });
        buttons_.push_back(b);
        buttonsColumn->addWidget(b, 0, Qt::AlignHCenter);
    }
    buttonsColumn->addStretch(1);
    auto* scroll = new QScrollArea;
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    scroll->setWidgetResizable(true);
    scroll->setWidget(buttonsBox);
    foundation::clearScrollBackground(scroll);
    railScroll_ = scroll;
    railColumn->addWidget(scroll, 1);
    if (options_.railToggle) {
        toggle_ = new OrvikRailToggle(options_.railToggleOpen, options_.onToggle);
        railColumn->addWidget(toggle_, 0, Qt::AlignHCenter);
    }
    row_->addWidget(rail);
    column->addWidget(rowBox, 1);
    if (options_.account) {
        column->addSpacing(int(options_.gapMiddle));
        column->addWidget(
            sidebarIdentity(*options_.account, options_.wide, options_.drawer, QStringLiteral("rail.account")));
        column->addSpacing(int(options_.gapBottom));
    }
    setSelection(options_.openModule, options_.activeModule);
    foundation::watchOrvikTheme(this);
}

void OrvikSidebarBody::setSelection(std::optional<QString> openModule, std::optional<QString> activeModule) {
    options_.openModule = std::move(openModule);
    options_.activeModule = std::move(activeModule);
    for (OrvikRailButton* b : buttons_) {
        const QString& id = b->module().id;
        const bool selected = options_.openModule ? *options_.openModule == id : options_.activeModule == id;
        const bool current = options_.openModule && options_.activeModule == id && *options_.openModule != id;
        b->setState(selected, current);
    }
}

void OrvikSidebarBody::setToggleOpen(bool open) {
    if (toggle_) toggle_->setOpen(open);
}

void OrvikSidebarBody::setPanel(QWidget* panel) {
    if (panel_) {
        panel_->hide();
        panel_->deleteLater();
    }
    panel_ = panel;
    if (panel_) row_->addWidget(panel_, 1);
}

OrvikRailButton* OrvikSidebarBody::railButton(const QString& id) const {
    for (OrvikRailButton* b : buttons_)
        if (b->module().id == id) return b;
    return nullptr;
}

void OrvikSidebarBody::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const auto& t = foundation::compact(this);
    p.fillRect(rect(), options_.drawer ? t.surface : t.canvas);
}

}  // namespace orvik_ui::app_menu
