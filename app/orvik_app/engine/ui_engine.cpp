#include "engine/ui_engine.hpp"

#include <QTimer>
#include <QVBoxLayout>

namespace orvik_app::engine {

namespace {
UiEngine::EntryPoint& engineDefaultEntryPoint() {
    static UiEngine::EntryPoint entryPoint;
    return entryPoint;
}
}  // namespace

UiEngine::UiEngine(QStringList windowArguments, QObject* parent)
    : QObject(parent), windowArguments_(std::move(windowArguments)) {}

UiEngine::~UiEngine() {
    if (root_) root_->deleteLater();
}

void UiEngine::setDefaultEntryPoint(EntryPoint entryPoint) { engineDefaultEntryPoint() = std::move(entryPoint); }

const UiEngine::EntryPoint& UiEngine::defaultEntryPoint() { return engineDefaultEntryPoint(); }

void UiEngine::setRootView(QWidget* root) {
    if (shutDown_ || root == root_) return;
    if (root_) root_->deleteLater();
    root_ = root;
    emit rootViewChanged(root);
}

void UiEngine::shutDown() {
    if (shutDown_) return;
    shutDown_ = true;
    messenger_.clear();
    if (root_) root_->deleteLater();
    root_ = nullptr;
    emit shutDownCompleted();
}

EngineView::EngineView(QStringList windowArguments, QWidget* parent)
    : QWidget(parent), engine_(std::make_shared<UiEngine>(std::move(windowArguments))) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    connect(engine_.get(), &UiEngine::rootViewChanged, this, &EngineView::showRoot);
    std::weak_ptr<UiEngine> weak = engine_;
    QTimer::singleShot(0, this, [weak] {
        const auto engine = weak.lock();
        const UiEngine::EntryPoint& entryPoint = UiEngine::defaultEntryPoint();
        if (engine && !engine->isShutDown() && entryPoint) entryPoint(*engine);
    });
}

void EngineView::showRoot(QWidget* root) {
    if (!root) return;
    root->setParent(this);
    layout()->addWidget(root);
    root->show();
}

}  // namespace orvik_app::engine
