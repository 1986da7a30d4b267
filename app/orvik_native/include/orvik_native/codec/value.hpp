#pragma once
// The optional-value wrapper of copy-with: for a nullable field, "not given"
// (Value::absent()) must be told apart from "set to null" (Value(std::nullopt)).
//
//   Value<std::optional<std::string>>(std::nullopt) != Value<...>::absent()
//   Value<int>(42).toString() == "Value(42)";  absent().toString() == "Value.absent()"
//   absent().hashCode() == 0; a present value hashes as its held value.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>

#include "orvik_native/codec/field_hash.hpp"
#include "orvik_native/codec/text_form.hpp"

namespace orvik_native::codec {

namespace value_detail {

template <class T>
struct IsOptional : std::false_type {};
template <class T>
struct IsOptional<std::optional<T>> : std::true_type {};

// The held value's own hash: the field hashes for the kinds entity fields
// hold, the value's hashCode() for entities, std::hash for anything else.
template <class T>
std::size_t hashOf(const T& x) {
    if constexpr (IsOptional<T>::value) {
        return x ? hashOf(*x) : nullHash();
    } else if constexpr (std::is_same_v<T, bool>) {
        return fieldHash(x);
    } else if constexpr (std::is_integral_v<T>) {
        return fieldHash(static_cast<std::int64_t>(x));
    } else if constexpr (std::is_floating_point_v<T>) {
        return fieldHash(static_cast<double>(x));
    } else if constexpr (std::is_convertible_v<const T&, std::string_view>) {
        return fieldHash(std::string_view(x));
    } else if constexpr (requires { x.hashCode(); }) {
        return static_cast<std::size_t>(x.hashCode());
    } else {
        return std::hash<T>{}(x);
    }
}

template <class T>
std::string textOf(const T& x) {
    if constexpr (IsOptional<T>::value) {
        return x ? textOf(*x) : std::string("null");
    } else if constexpr (std::is_same_v<T, bool>) {
        return x ? "true" : "false";
    } else if constexpr (std::is_integral_v<T>) {
        return std::to_string(x);
    } else if constexpr (std::is_floating_point_v<T>) {
        return realText(static_cast<double>(x));
    } else if constexpr (std::is_convertible_v<const T&, std::string_view>) {
        return std::string(std::string_view(x));
    } else {
        return x.toString();
    }
}

}  // namespace value_detail

template <class T>
class Value {
  public:
    // The present form; x may itself be null when T is an optional.
    explicit Value(T x) : held_(std::move(x)), present_(true) {}
    static Value absent() { return Value(); }

    bool present() const { return present_; }
    // The held value; meaningful only when present.
    const T& value() const { return held_; }

    // Keeps current unless this is present.
    T applied_to(const T& current) const { return present_ ? held_ : current; }

    std::size_t hashCode() const { return present_ ? value_detail::hashOf(held_) : 0; }

    std::string toString() const {
        return present_ ? "Value(" + value_detail::textOf(held_) + ")" : std::string("Value.absent()");
    }

    friend bool operator==(const Value& a, const Value& b) {
        if (&a == &b) return true;
        return a.present_ == b.present_ && (!a.present_ || a.held_ == b.held_);
    }

    // Values of two different held types are never equal.
    template <class U>
    requires(!std::is_same_v<U, T>) bool operator==(const Value<U>&) const { return false; }

  private:
    Value() = default;
    T held_{};
    bool present_ = false;
};

}  // namespace orvik_native::codec
