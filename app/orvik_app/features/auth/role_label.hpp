#pragma once
// A person's role as the sign-in screens show it.

#include <QString>

class QWidget;

namespace orvik_app::auth {

// The built-in roles by their translated names; any other key shows unchanged. (The workspace's
// role catalogue takes this place once the App holds it.)
QString authRoleLabel(const QWidget* context, const QString& roleId);

}  // namespace orvik_app::auth
