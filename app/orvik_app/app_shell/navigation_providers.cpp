#include "app_shell/navigation_providers.hpp"

#include "page_registry/page_registry.hpp"

namespace orvik_app::app_shell {

const providers::Provider<QString> initialRouteProvider{
    [](providers::Ref&) { return page_registry::orvikInitialRoute(); }, {.name = "initialRoute"}};

const providers::Provider<std::shared_ptr<tabs::TabsController>> tabsProvider{
    [](providers::Ref& ref) { return std::make_shared<tabs::TabsController>(ref.read(initialRouteProvider)); },
    {.name = "tabs"}};

const providers::StreamProvider<tabs::TabsState> tabsStateProvider{
    [](providers::Ref& ref, providers::StreamSink<tabs::TabsState> sink) {
        const std::shared_ptr<tabs::TabsController> controller = ref.watch(tabsProvider);
        sink.data(controller->state());
        QObject::connect(controller.get(), &tabs::TabsController::stateChanged, controller.get(),
                         [sink, weak = std::weak_ptr<tabs::TabsController>(controller)] {
                             if (const auto live = weak.lock()) sink.data(live->state());
                         });
    },
    {.name = "tabsState"}};

const providers::Provider<tabs::TabHistory> tabHistoryProvider{[](providers::Ref& ref) {
                                                                   ref.watch(tabsStateProvider);
                                                                   return ref.read(tabsProvider)->history();
                                                               },
                                                               {.name = "tabHistory"}};

const providers::Provider<std::shared_ptr<tab_leave_guard::TabLeaveGuards>> tabLeaveGuardProvider{
    [](providers::Ref&) { return std::make_shared<tab_leave_guard::TabLeaveGuards>(); }, {.name = "tabLeaveGuards"}};

}  // namespace orvik_app::app_shell
