#pragma once
// Each topic's test file registers one call per operation with unusable
// input; the index test walks them all against the operation index.
//
//   const domain_walk::WalkGroup kMoneyWalk{"money", [] {
//       return std::vector<domain_walk::WalkCase>{
//           {"domain_format_money", [] { return domain_format_money(NAN, "", "") == ""; }},
//       };
//   }};
//
// An infallible case returns whether the answer is the operation's documented
// default for that input; a fallible case is expected to throw DomainError
// (its return value is not looked at).

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace domain_walk {

struct WalkCase {
    std::string name;
    std::function<bool()> call;
};

using CaseList = std::vector<WalkCase> (*)();

// Every registered group by name.
std::map<std::string, CaseList>& walk_groups();

struct WalkGroup {
    WalkGroup(const std::string& group, CaseList cases) { walk_groups()[group] = cases; }
};

}  // namespace domain_walk
