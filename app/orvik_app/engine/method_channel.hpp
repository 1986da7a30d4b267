#pragma once
// In-process method channels: a named handler answering method calls, the way the host
// window and the App talk ("orvik/window", "orvik/customer_display/native").

#include <QString>
#include <QVariant>

#include <functional>
#include <map>

namespace orvik_app::engine {

// The answer to one call.
struct MethodResult {
    enum class Kind { success, error, notImplemented };
    Kind kind = Kind::notImplemented;
    QVariant value;        // the answer's value on success; invalid for "no value"
    QString errorCode;     // error only
    QString errorMessage;  // error only

    static MethodResult success(QVariant value = {});
    static MethodResult notImplemented();
    static MethodResult error(QString code, QString message);
    bool isSuccess() const { return kind == Kind::success; }
    bool isNotImplemented() const { return kind == Kind::notImplemented; }
};

using MethodHandler = std::function<MethodResult(const QString& method, const QVariant& arguments)>;

// The channels of one engine, by name. A call on a channel without a handler answers
// "not implemented", as a missing plugin does.
class BinaryMessenger {
  public:
    // Replaces any earlier handler of the channel; an empty handler removes it.
    void setMethodCallHandler(const QString& channel, MethodHandler handler);
    bool hasHandler(const QString& channel) const;
    MethodResult invokeMethod(const QString& channel, const QString& method, const QVariant& arguments = {}) const;
    // Drops every handler (the engine shut down).
    void clear() { handlers_.clear(); }

  private:
    std::map<QString, MethodHandler> handlers_;
};

// One named channel on a messenger.
class MethodChannel {
  public:
    MethodChannel(QString name, BinaryMessenger& messenger) : name_(std::move(name)), messenger_(&messenger) {}
    const QString& name() const { return name_; }
    void setMethodCallHandler(MethodHandler handler) { messenger_->setMethodCallHandler(name_, std::move(handler)); }
    MethodResult invokeMethod(const QString& method, const QVariant& arguments = {}) const {
        return messenger_->invokeMethod(name_, method, arguments);
    }

  private:
    QString name_;
    BinaryMessenger* messenger_;
};

}  // namespace orvik_app::engine
