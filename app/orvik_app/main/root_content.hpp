#pragma once
// What the root view shows: the view for the location the router and its gate decide on.
// The router implements this; until one is given, the root shows an empty page.

#include <QObject>
#include <QString>

#include <functional>

class QWidget;

namespace orvik_app::main {

class RootContent : public QObject {
    Q_OBJECT
  public:
    using QObject::QObject;
    // The location to show now ("/start", "/lock", "/app/home", ...).
    virtual QString location() const = 0;
    // A new view for the location, owned by parent.
    virtual QWidget* viewFor(const QString& location, QWidget* parent) = 0;

  signals:
    void locationChanged(const QString& location);
};

// Makes the root content of a new root view; the router registers one at start-up. Without
// one the root shows an empty page.
using RootContentFactory = std::function<RootContent*(QObject* parent)>;
void setRootContentFactory(RootContentFactory factory);
const RootContentFactory& rootContentFactory();

}  // namespace orvik_app::main
