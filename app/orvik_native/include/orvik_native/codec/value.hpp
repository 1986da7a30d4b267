#pragma once
// The optional-value wrapper of copy-with: for a nullable field, "not given"
// (Value::absent()) must be told apart from "set to null" (Value(std::nullopt)).

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <utility>

namespace orvik_native::codec {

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

    friend bool operator==(const Value& a, const Value& b) {
        if (&a == &b) return true;
        return a.present_ == b.present_ && (!a.present_ || a.held_ == b.held_);
    }

  private:
    Value() = default;
    T held_{};
    bool present_ = false;
};

}  // namespace orvik_native::codec
