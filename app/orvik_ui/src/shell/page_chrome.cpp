#include "shell/page_chrome.hpp"

#include "orvik_ui/shell/page_header_claim.hpp"

#include <QVBoxLayout>

namespace orvik_ui::shell {

OrvikPageChrome::OrvikPageChrome(OrvikPageChromeOptions options, QWidget* child, QWidget* parent)
    : QWidget(parent), options_(std::move(options)), claim_(new OrvikPageHeaderClaim(this)), child_(child) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    if (child_) layout->addWidget(child_);
}

OrvikPageChrome::~OrvikPageChrome() { claim_->dispose(); }

OrvikPageChrome* OrvikPageChrome::maybeOf(const QWidget* widget) {
    for (QWidget* w = widget ? widget->parentWidget() : nullptr; w; w = w->parentWidget())
        if (auto* c = qobject_cast<OrvikPageChrome*>(w)) return c;
    return nullptr;
}

void OrvikPageChrome::setOptions(OrvikPageChromeOptions options) {
    // The actions count as changed when the list is another list; the claim never changes.
    const bool changed = options.title != options_.title || options.actions != options_.actions ||
                         static_cast<bool>(options.onBack) != static_cast<bool>(options_.onBack) ||
                         options.liftHeaders != options_.liftHeaders;
    options_ = std::move(options);
    if (changed) emit dataChanged();
}

}  // namespace orvik_ui::shell
