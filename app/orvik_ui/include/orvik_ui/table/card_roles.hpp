#pragma once
// How columns become the parts of a record card on narrow windows.

#include "orvik_ui/table/table_columns.hpp"

#include <optional>
#include <vector>

namespace orvik_ui::table {

// What one card shows, as texts.
struct OrvikCardFace {
    QString title, subtitle, trailing, badge, leading, footer;
    std::vector<std::pair<QString, QString>> details;  // label, value; blank values left out
    bool trailingNumeric = false;
};

// The columns resolved for cards, as positions into the column list.
struct OrvikCardRoles {
    std::optional<int> title, subtitle, trailing, badge, leading, footer;
    std::vector<int> details;

    // Explicit roles when any column has one (the rest are details); else the first column is the
    // title and the first numeric column after it the trailing. A taken slot makes a detail.
    template <class T>
    static OrvikCardRoles resolve(const std::vector<OrvikColumn<T>>& columns) {
        bool explicitRoles = false;
        for (const auto& c : columns) explicitRoles = explicitRoles || c.role.has_value();
        std::vector<OrvikColumnRole> roles;
        bool trailingChosen = false;
        for (size_t i = 0; i < columns.size(); ++i) {
            if (explicitRoles) {
                roles.push_back(columns[i].role.value_or(OrvikColumnRole::detail));
            } else if (i == 0) {
                roles.push_back(OrvikColumnRole::title);
            } else if (columns[i].numeric && !trailingChosen) {
                roles.push_back(OrvikColumnRole::trailing);
                trailingChosen = true;
            } else {
                roles.push_back(OrvikColumnRole::detail);
            }
        }
        OrvikCardRoles out;
        for (size_t i = 0; i < columns.size(); ++i) out.place(roles[i], static_cast<int>(i));
        return out;
    }

    template <class T>
    OrvikCardFace face(const std::vector<OrvikColumn<T>>& columns, const T& row) const {
        const auto text = [&](const std::optional<int>& c) {
            return c && columns[*c].cell ? columns[*c].cell(row) : QString();
        };
        OrvikCardFace f{text(title), text(subtitle), text(trailing), text(badge), text(leading), text(footer),
                        {},          false};
        f.trailingNumeric = trailing && columns[*trailing].numeric;
        for (int d : details) {
            const QString value = columns[d].cell ? columns[d].cell(row) : QString();
            if (!value.trimmed().isEmpty()) f.details.emplace_back(columns[d].label, value);
        }
        return f;
    }

  private:
    void place(OrvikColumnRole role, int column);
};

}  // namespace orvik_ui::table
