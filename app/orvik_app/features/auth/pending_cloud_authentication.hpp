#pragma once
// The id of an owner who has just proved themselves through the cloud (owner recovery); the
// next session resolution signs that owner in once.

#include <optional>
#include <string>

namespace orvik_app::auth {

class PendingCloudAuthentication {
  public:
    const std::optional<std::string>& userId() const { return userId_; }
    void set(std::string userId) { userId_ = std::move(userId); }
    // Clears the value; true when it held this id.
    bool consume(const std::string& userId) {
        const bool held = userId_ && *userId_ == userId;
        userId_.reset();
        return held;
    }
    void clear(const std::string& userId) {
        if (userId_ && *userId_ == userId) userId_.reset();
    }

  private:
    std::optional<std::string> userId_;
};

}  // namespace orvik_app::auth
