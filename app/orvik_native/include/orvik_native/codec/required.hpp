#pragma once
// A constructor field that must be given: it has no default, so leaving it
// out of a designated initialiser does not compile.
//
//   struct Fields { Required<std::string> id; std::optional<std::string> deletedAt; };
//   Fields{.id = "p-1"}      // fine
//   Fields{.deletedAt = {}}  // does not compile: id is missing

#include <type_traits>
#include <utility>

namespace orvik_native::codec {

template <class T>
struct Required {
    // A boolean field takes only a boolean: a pointer or a number would
    // otherwise turn into true silently.
    template <class U>
    requires std::is_constructible_v<T, U&&> &&
        (!std::is_same_v<T, bool> || std::is_same_v<std::remove_cvref_t<U>, bool>)Required(U&& given)
        : value(std::forward<U>(given)) {}

    T value;
};

}  // namespace orvik_native::codec
