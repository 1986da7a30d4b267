// Role display names: built-in roles through the access table, custom roles as typed.
#include "l10n/access_labels.hpp"
#include "l10n/tests/catalogues.hpp"

#include <gtest/gtest.h>

#include <QHash>
#include <QString>

using namespace orvik_app::l10n;

namespace {

class RoleLabelsTest : public ::testing::Test {
  protected:
    RoleLabelsTest() {
        const char* builtIn[][2] = {{"owner", "Owner"},  {"admin", "Administrator"}, {"manager", "Manager"},
                                    {"sales", "Sales"},  {"kitchen", "Kitchen"},     {"inventory", "Inventory"},
                                    {"viewer", "Viewer"}};
        for (const auto& role : builtIn) roles_.insert(role[0], {QString::fromUtf8(role[1]), true});
        roles_.insert("role-front-desk", {"Front desk", false});
        // A custom role may take a built-in name; it is still shown as typed.
        roles_.insert("role-owner-2", {"Owner", false});
    }

    RoleLookup lookup() const {
        return [this](const QString& id) -> std::optional<RoleLabelSource> {
            const auto it = roles_.constFind(id);
            if (it == roles_.cend()) return std::nullopt;
            return it.value();
        };
    }

    QHash<QString, RoleLabelSource> roles_;
};

TEST_F(RoleLabelsTest, NamesByLanguageAndKind) {
    struct Case {
        const char* id;
        const char* english;
        const char* swahili;
    };
    const Case cases[] = {
        {"owner", "Owner", "Mmiliki"},
        {"admin", "Administrator", "Msimamizi"},
        {"manager", "Manager", "Msimamizi"},
        {"sales", "Sales", "Mauzo"},
        {"kitchen", "Kitchen", "Jikoni"},
        {"inventory", "Inventory", "Stoku"},
        {"viewer", "Viewer", "Mtazamaji"},
        {"role-front-desk", "Front desk", "Front desk"},
        {"role-owner-2", "Owner", "Owner"},
        // Deleted role, and ids are compared exactly.
        {"role-gone", "role-gone", "role-gone"},
        {"Owner", "Owner", "Owner"},
        {"", "", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(localizedLabelFor(lookup(), c.id, englishCatalogue()), QString::fromUtf8(c.english)) << c.id;
        EXPECT_EQ(localizedLabelFor(lookup(), c.id, swahiliCatalogue()), QString::fromUtf8(c.swahili)) << c.id;
    }
}

TEST_F(RoleLabelsTest, WithoutRolesTheIdComesBack) {
    EXPECT_EQ(localizedLabelFor(RoleLookup{}, QStringLiteral("owner"), swahiliCatalogue()), QStringLiteral("owner"));
}

}  // namespace
