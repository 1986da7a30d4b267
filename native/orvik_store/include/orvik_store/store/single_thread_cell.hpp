#pragma once
// A value that may be changed through a shared reference, on one thread only.
// Borrowing a cell while it is already borrowed in a conflicting way is a
// programming error (re-entrant misuse): the misusing call throws CellMisuse
// before touching the value, so the value and the cell stay as they were.

#include <stdexcept>
#include <utility>

namespace orvik_store::store {

class CellMisuse : public std::logic_error {
  public:
    using std::logic_error::logic_error;
};

// Throws CellMisuse; out of line to keep the borrow checks small.
[[noreturn]] void fail_on_misuse(const char* what);

template <class T>
class SingleThreadCell {
  public:
    SingleThreadCell() = default;
    explicit SingleThreadCell(T value) : value_(std::move(value)) {}
    SingleThreadCell(const SingleThreadCell&) = delete;
    SingleThreadCell& operator=(const SingleThreadCell&) = delete;

    // Exclusive access for the duration of work(T&).
    template <class F>
    decltype(auto) with(F&& work) {
        if (borrows_ != 0) fail_on_misuse("a store cell was changed while it was in use");
        borrows_ = -1;
        Release release{borrows_, 0};
        return std::forward<F>(work)(value_);
    }

    // Shared access for the duration of work(const T&); other readers may nest.
    template <class F>
    decltype(auto) read(F&& work) const {
        if (borrows_ < 0) fail_on_misuse("a store cell was read while it was being changed");
        ++borrows_;
        Release release{borrows_, borrows_ - 1};
        return std::forward<F>(work)(static_cast<const T&>(value_));
    }

    T take() {
        return with([](T& value) { return std::exchange(value, T{}); });
    }
    T get() const {
        return read([](const T& value) { return value; });
    }

  private:
    struct Release {
        int& borrows;
        int restore;
        ~Release() { borrows = restore; }
    };

    T value_{};
    mutable int borrows_ = 0;
};

}  // namespace orvik_store::store
