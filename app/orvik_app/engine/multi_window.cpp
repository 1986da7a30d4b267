#include "engine/multi_window.hpp"

#include "engine/ui_engine.hpp"

#include <QVBoxLayout>

namespace orvik_app::engine {

MultiWindow& MultiWindow::instance() {
    static MultiWindow facility;
    return facility;
}

int MultiWindow::createWindow(const QString& arguments, QSize size) {
    const int id = nextId_++;
    auto* window = new QWidget(nullptr, Qt::Window);
    window->setObjectName(QStringLiteral("multiWindow.%1").arg(id));
    auto* layout = new QVBoxLayout(window);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* view = new EngineView({QStringLiteral("multi_window"), QString::number(id), arguments}, window);
    layout->addWidget(view);
    window->resize(size);
    windows_[id] = Entry{window, view};
    if (onWindowCreated_) onWindowCreated_(*view);
    window->show();
    return id;
}

QWidget* MultiWindow::window(int id) const {
    const auto it = windows_.find(id);
    return it == windows_.end() ? nullptr : it->second.window.data();
}

EngineView* MultiWindow::view(int id) const {
    const auto it = windows_.find(id);
    return it == windows_.end() ? nullptr : it->second.view.data();
}

std::vector<int> MultiWindow::windowIds() const {
    std::vector<int> ids;
    for (const auto& [id, entry] : windows_)
        if (entry.window && entry.window->isVisible()) ids.push_back(id);
    return ids;
}

void MultiWindow::closeWindow(int id) {
    if (QWidget* target = window(id)) target->close();
}

}  // namespace orvik_app::engine
