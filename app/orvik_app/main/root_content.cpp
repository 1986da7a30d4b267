#include "main/root_content.hpp"

namespace orvik_app::main {

namespace {
RootContentFactory& rootContentFactorySlot() {
    static RootContentFactory factory;
    return factory;
}
}  // namespace

void setRootContentFactory(RootContentFactory factory) { rootContentFactorySlot() = std::move(factory); }

const RootContentFactory& rootContentFactory() { return rootContentFactorySlot(); }

}  // namespace orvik_app::main
