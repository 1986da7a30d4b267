#include "engine/method_channel.hpp"

namespace orvik_app::engine {

MethodResult MethodResult::success(QVariant value) {
    MethodResult result;
    result.kind = Kind::success;
    result.value = std::move(value);
    return result;
}

MethodResult MethodResult::notImplemented() { return MethodResult{}; }

MethodResult MethodResult::error(QString code, QString message) {
    MethodResult result;
    result.kind = Kind::error;
    result.errorCode = std::move(code);
    result.errorMessage = std::move(message);
    return result;
}

void BinaryMessenger::setMethodCallHandler(const QString& channel, MethodHandler handler) {
    if (handler)
        handlers_[channel] = std::move(handler);
    else
        handlers_.erase(channel);
}

bool BinaryMessenger::hasHandler(const QString& channel) const { return handlers_.count(channel) > 0; }

MethodResult BinaryMessenger::invokeMethod(const QString& channel, const QString& method,
                                           const QVariant& arguments) const {
    const auto it = handlers_.find(channel);
    if (it == handlers_.end()) return MethodResult::notImplemented();
    // A copy: the handler may replace itself while it runs.
    const MethodHandler handler = it->second;
    return handler(method, arguments);
}

}  // namespace orvik_app::engine
