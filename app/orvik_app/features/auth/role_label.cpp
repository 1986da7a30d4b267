#include "features/auth/role_label.hpp"

#include "l10n/access_labels.hpp"
#include "orvik_domain/auth/local_sign_in.hpp"
#include "orvik_ui/foundation/localization.hpp"

namespace orvik_app::auth {

QString authRoleLabel(const QWidget* context, const QString& roleId) {
    const l10n::RoleLookup builtIn = [](const QString& id) -> std::optional<l10n::RoleLabelSource> {
        // A role the core grants permissions to is one of the built-in ones.
        if (orvik_domain::auth::permissionsForRole(id.toStdString()).empty()) return std::nullopt;
        QString name = id;
        name[0] = name[0].toUpper();
        return l10n::RoleLabelSource{name, true};
    };
    return l10n::localizedLabelFor(builtIn, roleId, orvik_ui::foundation::l10n(context));
}

}  // namespace orvik_app::auth
