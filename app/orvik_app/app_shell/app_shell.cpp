#include "app_shell/app_shell.hpp"

#include "app_menu_bar/app_menu_bar_host.hpp"
#include "l10n/navigation_labels.hpp"
#include "orvik_ui/app_menu/app_menu.hpp"
#include "orvik_ui/controls/button.hpp"
#include "orvik_ui/foundation/localization.hpp"
#include "orvik_ui/shell/chrome_bar.hpp"
#include "orvik_ui/shell/status_bar.hpp"
#include "orvik_ui/shell/tab_bar.hpp"
#include "orvik_ui/shell_layout/shell_layout.hpp"
#include "page_registry/page_registry.hpp"
#include "tab_back/tab_back.hpp"
#include "tabs/tabs_controller.hpp"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QShortcut>
#include <QTextEdit>
#include <QVBoxLayout>

namespace orvik_app::app_shell {

namespace pr = orvik_app::page_registry;
namespace am = orvik_ui::app_menu;

namespace {

// Up to two initials of a name, upper-cased; "Orvik"'s when the name is empty.
QString shellInitials(const QString& name) {
    const QStringList words = (name.trimmed().isEmpty() ? QStringLiteral("Orvik") : name.trimmed())
                                  .split(QLatin1Char(' '), Qt::SkipEmptyParts);
    QString initials;
    for (const QString& word : words) {
        initials += word.front();
        if (initials.size() == 2) break;
    }
    return initials.toUpper();
}

QString shellCompanyName(const QString& stored) {
    const QString trimmed = stored.trimmed();
    return trimmed.isEmpty() ? QStringLiteral("Dev Company") : trimmed;
}

}  // namespace

AppShell::AppShell(AppShellOptions options, QWidget* parent) : QWidget(parent), options_(std::move(options)) {
    setObjectName(QStringLiteral("app-shell"));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    menuBar_ = new QMenuBar(this);
    menuBar_->setNativeMenuBar(false);
    menuBar_->setObjectName(QStringLiteral("app-shell.menubar"));
    outer->addWidget(menuBar_);

    chromeSlot_ = new QWidget;
    chromeSlotLayout_ = new QVBoxLayout(chromeSlot_);
    chromeSlotLayout_->setContentsMargins(0, 0, 0, 0);
    pageHost_ = new QWidget;
    pageHost_->setObjectName(QStringLiteral("app-shell.safe-area"));
    pageHostLayout_ = new QVBoxLayout(pageHost_);
    pageHostLayout_->setContentsMargins(0, 0, 0, 0);
    tabBar_ = new orvik_ui::shell::OrvikTabBar({});
    menu_ = new am::OrvikAppMenu({});

    const auto catalogue = orvik_ui::foundation::l10n(this);
    auto* lock = new orvik_ui::controls::OrvikButton(catalogue.shellLock(),
                                                     [this] {
                                                         if (options_.lock) options_.lock();
                                                     },
                                                     {.variant = orvik_ui::kit::KitButtonVariant::ghost});
    lock->setObjectName(QStringLiteral("status.lock"));
    std::vector<QWidget*> trailing;
    if (options_.signedInOnTill > 1) {
        auto* signedIn = new orvik_ui::controls::OrvikButton(catalogue.shellSignedInCount(options_.signedInOnTill),
                                                             [this] {
                                                                 if (options_.showTillSessions)
                                                                     options_.showTillSessions();
                                                             },
                                                             {.variant = orvik_ui::kit::KitButtonVariant::ghost});
        signedIn->setObjectName(QStringLiteral("status.tillSessions"));
        trailing.push_back(signedIn);
    }
    trailing.push_back(lock);
    // Without a side menu the person and the company stand at the left.
    std::vector<QWidget*> leading;
    if (navigation::visibleModules(options_.gates).empty()) {
        const QString who = options_.person ? options_.person->name : QStringLiteral("Signed out");
        statusLeading_ = new QLabel(who + QStringLiteral(" · ") + shellCompanyName(options_.companyName));
        statusLeading_->setObjectName(QStringLiteral("status.user"));
        leading.push_back(statusLeading_);
    }
    auto* status = new orvik_ui::shell::OrvikStatusBar({leading, nullptr, trailing});

    orvik_ui::shell_layout::OrvikShellLayoutOptions layout;
    layout.chromeBar = chromeSlot_;
    layout.page = pageHost_;
    layout.tabBar = tabBar_;
    layout.menu = menu_;
    layout.statusBar = status;
    outer->addWidget(new orvik_ui::shell_layout::OrvikShellLayout(layout), 1);

    installShortcuts();
    qApp->installEventFilter(this);
    connect(options_.navigator.tabs, &tabs::TabsController::stateChanged, this, &AppShell::refresh);
    refresh();
}

AppShell::~AppShell() = default;

bool AppShell::typingInField() {
    QWidget* focused = QApplication::focusWidget();
    if (!focused) return false;
    if (auto* line = qobject_cast<QLineEdit*>(focused)) return !line->isReadOnly();
    if (auto* text = qobject_cast<QTextEdit*>(focused)) return !text->isReadOnly();
    if (auto* plain = qobject_cast<QPlainTextEdit*>(focused)) return !plain->isReadOnly();
    if (auto* spin = qobject_cast<QAbstractSpinBox*>(focused)) return !spin->isReadOnly();
    return false;
}

void AppShell::navigate(const std::optional<QString>& location) {
    if (location && options_.navigator.navigate) options_.navigator.navigate(*location);
}

void AppShell::openRegistryPage(const QString& pageId) {
    const pr::OrvikPage* page = pr::orvikPageById(pageId);
    Q_ASSERT(page);
    if (page) navigate(options_.navigator.tabs->open(*page));
}

void AppShell::showPage(const QString& location, QWidget* page) {
    location_ = location;
    options_.navigator.tabs->noteLocation(location);
    if (page_ != page) {
        if (page_) page_->deleteLater();
        page_ = page;
        if (page) pageHostLayout_->addWidget(page);
    }
    refresh();
}

void AppShell::setLocked(bool locked) { locked_ = locked; }

void AppShell::setCounts(navigation::AttentionCounts counts) {
    options_.counts = std::move(counts);
    refresh();
}

void AppShell::systemBack() {
    if (locked_ || !options_.navigator.tabs->state().activeId) return;
    tab_back::backOrCloseTab(this, options_.navigator);
}

void AppShell::stepBackFromKeys() {
    if (locked_ || typingInField() || !options_.navigator.tabs->canStepBack()) return;
    tab_back::stepBackGuarded(this, options_.navigator);
}

void AppShell::installShortcuts() {
    const auto add = [this](const QKeySequence& keys, std::function<void()> action) {
        auto* shortcut = new QShortcut(keys, this);
        shortcut->setContext(Qt::WindowShortcut);
        shortcut->setAutoRepeat(true);
        connect(shortcut, &QShortcut::activated, this, std::move(action));
    };
    const auto notTyping = [this](const char* pageId) {
        return [this, pageId] {
            if (!typingInField()) openRegistryPage(QString::fromUtf8(pageId));
        };
    };
    // Ctrl stands where macOS has Command.
    add(QKeySequence(Qt::CTRL | Qt::Key_K), [this] {
        if (options_.openCommandPalette) options_.openCommandPalette();
    });
    add(QKeySequence(Qt::CTRL | Qt::Key_W), [this] {
        if (const auto active = options_.navigator.tabs->state().activeId)
            tab_leave_guard::closeTabGuarded(this, options_.navigator, *active);
    });
    add(QKeySequence(Qt::CTRL | Qt::Key_Tab), [this] { navigate(options_.navigator.tabs->next()); });
    add(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Backtab),
        [this] { navigate(options_.navigator.tabs->previous()); });
    add(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Tab), [this] { navigate(options_.navigator.tabs->previous()); });
    add(QKeySequence(Qt::CTRL | Qt::Key_N), notTyping("new-sales-order"));
    add(QKeySequence(Qt::CTRL | Qt::Key_I), notTyping("import-data"));
    add(QKeySequence(Qt::CTRL | Qt::Key_E), notTyping("export-data"));
    add(QKeySequence(Qt::ALT | Qt::Key_Left), [this] { stepBackFromKeys(); });
    add(QKeySequence(Qt::CTRL | Qt::Key_BracketLeft), [this] { stepBackFromKeys(); });
}

bool AppShell::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonPress) {
        auto* widget = qobject_cast<QWidget*>(watched);
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (widget && (mouse->buttons() & Qt::BackButton) && (widget == this || isAncestorOf(widget))) {
            if (!locked_ && options_.navigator.tabs->canStepBack()) tab_back::stepBackGuarded(this, options_.navigator);
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void AppShell::refresh() {
    const auto catalogue = orvik_ui::foundation::l10n(this);
    const tabs::TabsState& state = options_.navigator.tabs->state();
    const pr::OrvikPage* locationPage = pr::orvikPageForPath(location_);
    const auto reachable = [this](const char* id) {
        return options_.gates.entryReachable && options_.gates.entryReachable(QString::fromUtf8(id));
    };

    const tabs::OrvikPage* active = nullptr;
    for (const auto& tab : state.tabs)
        if (state.activeId == tab.id) active = &tab;
    if (!state.activeId)
        title_ = catalogue.shellHome();
    else if (active)
        title_ = active->localizedLabel(catalogue);
    else if (locationPage)
        title_ = locationPage->localizedLabel(catalogue);
    else
        title_ = QStringLiteral("Orvik");

    // Tab bar.
    orvik_ui::shell::OrvikTabBarOptions bar;
    for (const auto& tab : state.tabs) bar.tabs.push_back({tab.id, tab.localizedLabel(catalogue)});
    bar.activeId = state.activeId;
    bar.homeActive = !state.activeId;
    bar.showHome = reachable("homepage");
    bar.canOpenTab = reachable("new-tab");
    QPointer<AppShell> self(this);
    bar.onSelect = [self](const QString& id) {
        if (self) self->navigate(self->options_.navigator.tabs->activate(id));
    };
    bar.onClose = [self](const QString& id) {
        if (self) tab_leave_guard::closeTabGuarded(self, self->options_.navigator, id);
    };
    bar.onCloseOthers = [self](const QString& id) {
        if (!self) return;
        [](QPointer<AppShell> shell, QString keep) -> QCoro::Task<void> {
            const bool allowed = co_await tab_leave_guard::mayCloseActiveTab(shell->options_.navigator, keep);
            if (allowed && shell) shell->navigate(shell->options_.navigator.tabs->closeOthers(keep));
        }(self, id);
    };
    bar.onCloseAll = [self] {
        if (!self) return;
        [](QPointer<AppShell> shell) -> QCoro::Task<void> {
            const bool allowed = co_await tab_leave_guard::mayCloseActiveTab(shell->options_.navigator);
            if (allowed && shell) shell->navigate(shell->options_.navigator.tabs->closeAll());
        }(self);
    };
    bar.onHome = [self] {
        if (self) self->navigate(self->options_.navigator.tabs->home());
    };
    bar.onNewTab = [self] {
        if (self) self->openRegistryPage(QStringLiteral("new-tab"));
    };
    tabBar_->setOptions(std::move(bar));

    // Side menu.
    std::vector<pr::OrvikModule> modules = navigation::visibleModules(options_.gates);
    const auto moduleSignals = navigation::menuModuleSignals(options_.counts, options_.gates.restaurantMode);
    for (pr::OrvikModule& module : modules) {
        module.label = l10n::navigationLabel(catalogue, module.label);
        for (const auto& [id, signal] : moduleSignals)
            if (id == module.id) module.signal = signal;
    }
    const std::optional<QString> locationPageId =
        locationPage ? std::optional<QString>(locationPage->id) : std::nullopt;
    const std::optional<QString> currentModule =
        state.activeId ? navigation::moduleFor(locationPageId, location_, modules) : QStringLiteral("general");

    am::OrvikAppMenuOptions menu;
    menu.modules = modules;
    menu.activeModule = currentModule;
    menu.activeEntry = locationPageId;
    menu.locked = locked_;
    menu.pinned = menuPinned_;
    menu.onPinnedChanged = [self](bool pinned) {
        if (self) self->menuPinned_ = pinned;
    };
    menu.contentFor = [self](const QString& moduleId) {
        if (!self) return am::OrvikMenuContent{};
        navigation::MenuContentSources sources;
        sources.gates = self->options_.gates;
        sources.counts = self->options_.counts;
        sources.moreExpanded = self->moreExpanded_;
        sources.onMoreExpanded = [self](const QString& id, bool open) {
            if (!self) return;
            if (open)
                self->moreExpanded_.insert(id);
            else
                self->moreExpanded_.remove(id);
        };
        sources.openPage = [self](const QString& pageId) {
            if (!self) return;
            if (self->options_.openPage)
                self->options_.openPage(pageId);
            else
                self->openRegistryPage(pageId);
        };
        const auto catalogue = orvik_ui::foundation::l10n(self);
        sources.translate = [catalogue](const QString& text) { return l10n::navigationLabel(catalogue, text); };
        sources.catalogue = catalogue;
        return navigation::buildMenuContent(sources, moduleId);
    };
    const QString company = shellCompanyName(options_.companyName);
    menu.workspace.monogram = shellInitials(company);
    menu.workspace.name = company;
    menu.workspace.business = true;
    for (const char* id : {"settings", "lan-hosting", "cloud-dashboard"}) {
        if (!reachable(id)) continue;
        const pr::OrvikPage* page = pr::orvikPageById(QString::fromUtf8(id));
        const QString label =
            options_.gates.entryLabel ? options_.gates.entryLabel(page->id, page->label) : page->label;
        menu.workspace.items.push_back({l10n::navigationLabel(catalogue, label),
                                        [self, pageId = page->id] {
                                            if (self && self->options_.openPage) self->options_.openPage(pageId);
                                        },
                                        std::nullopt, true, false, QStringLiteral("rail.workspace.") + page->id});
    }
    if (options_.person) {
        am::OrvikMenuIdentity person;
        person.monogram = shellInitials(options_.person->name);
        person.name = options_.person->name;
        person.subtitle = options_.person->roleLabel.isEmpty()
                              ? options_.person->email
                              : options_.person->roleLabel.left(1).toUpper() + options_.person->roleLabel.mid(1) +
                                    QStringLiteral(" · ") + options_.person->email;
        person.items.push_back({catalogue.shellLock(),
                                [self] {
                                    if (self && self->options_.lock) self->options_.lock();
                                },
                                std::nullopt, true, false, QStringLiteral("rail.account.lock")});
        menu.account = std::move(person);
    }
    menu_->setOptions(std::move(menu));

    // The platform menu bar: Linux takes the non-macOS branch of the tree.
    std::vector<app_menu_bar::MenuBarModule> barModules;
    for (const pr::OrvikModule& module : pr::orvikModules()) barModules.push_back({module.id, module.label});
    const navigation::MenuGates gates = options_.gates;
    const auto tree = app_menu_bar::buildAppMenuTree(
        [gates](const QString& id, const QString& label) {
            return gates.entryLabel ? gates.entryLabel(id, label) : label;
        },
        [gates](const QString& id) { return gates.entryReachable && gates.entryReachable(id); }, false, pr::orvikMenu(),
        [gates](const QString& id, const QStringList& ids) { return gates.moduleVisible(id, ids); }, barModules);
    app_menu_bar::fillAppMenuBar(menuBar_, tree, {this, options_.navigator, options_.openCommandPalette});
    rebuildChrome();
}

void AppShell::rebuildChrome() {
    while (QLayoutItem* item = chromeSlotLayout_->takeAt(0)) {
        if (item->widget()) item->widget()->deleteLater();
        delete item;
    }
    const auto reachable = [this](const char* id) {
        return options_.gates.entryReachable && options_.gates.entryReachable(QString::fromUtf8(id));
    };
    QPointer<AppShell> self(this);
    const auto opener = [self](const char* id) {
        return [self, pageId = QString::fromUtf8(id)] {
            if (!self) return;
            if (self->options_.openPage)
                self->options_.openPage(pageId);
            else
                self->openRegistryPage(pageId);
        };
    };
    orvik_ui::shell::OrvikChromeBarOptions chrome;
    chrome.title = title_ + QStringLiteral(" — Orvik");
    chrome.subtitle = shellCompanyName(options_.companyName);
    chrome.monogram = shellInitials(chrome.subtitle);
    chrome.onSearch = [self] {
        if (self && self->options_.openCommandPalette) self->options_.openCommandPalette();
    };
    if (reachable("pos"))
        chrome.onPos = [self] {
            if (self) self->navigate(QStringLiteral("/pos"));
        };
    const pr::OrvikPage* locationPage = pr::orvikPageForPath(location_);
    const bool onOrderList = locationPage && locationPage->id.startsWith(QStringLiteral("sales-order-list-"));
    const auto catalogue = orvik_ui::foundation::l10n(this);
    struct QuickAction {
        const char* label;
        const char* pageId;
    };
    for (const QuickAction& quick :
         {QuickAction{"New sales order", "new-sales-order"}, QuickAction{"New customer", "new-customer"},
          QuickAction{"New product", "new-product"}, QuickAction{"Receive stock", "receive-stock"},
          QuickAction{"Reorder stock", "reorder-stock"}}) {
        if (!reachable(quick.pageId)) continue;
        if (onOrderList && QString::fromUtf8(quick.pageId) == QStringLiteral("new-sales-order")) continue;
        chrome.moreItems.push_back({l10n::navigationLabel(catalogue, QString::fromUtf8(quick.label)),
                                    opener(quick.pageId), std::nullopt, true, false,
                                    QStringLiteral("chrome.quick.") + QString::fromUtf8(quick.pageId)});
    }
    chrome.moreItems.push_back({catalogue.shellCommandPalette() + QStringLiteral(" (Ctrl+K)"), chrome.onSearch,
                                std::nullopt, true, false, QStringLiteral("chrome.palette")});
    if (reachable("sync-status"))
        chrome.moreItems.push_back({catalogue.shellSyncToCloud(),
                                    [self] {
                                        if (self) self->openRegistryPage(QStringLiteral("sync-status"));
                                    },
                                    std::nullopt, true, false, QStringLiteral("chrome.sync")});
    if (reachable("export-data"))
        chrome.moreItems.push_back({catalogue.shellExportData(),
                                    [self] {
                                        if (self) self->openRegistryPage(QStringLiteral("export-data"));
                                    },
                                    std::nullopt, true, false, QStringLiteral("chrome.export")});
    if (reachable("settings"))
        chrome.moreItems.push_back({catalogue.shellSettings(),
                                    [self] {
                                        if (self) self->openRegistryPage(QStringLiteral("settings"));
                                    },
                                    std::nullopt, true, false, QStringLiteral("chrome.settings")});
    chrome.moreItems.push_back({catalogue.shellSupport(),
                                [self] {
                                    if (self) self->openRegistryPage(QStringLiteral("support"));
                                },
                                std::nullopt, true, false, QStringLiteral("chrome.support")});
    if (!navigation::visibleModules(options_.gates).empty()) chrome.leadingInset = 12;
    chromeSlotLayout_->addWidget(new orvik_ui::shell::OrvikChromeBar(std::move(chrome)));
}

}  // namespace orvik_app::app_shell
