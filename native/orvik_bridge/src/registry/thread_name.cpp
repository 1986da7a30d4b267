#include "orvik_bridge/registry/thread_name.hpp"

#include <pthread.h>

namespace orvik_bridge::registry {

namespace {
thread_local std::string full_name;
constexpr std::size_t kOsNameLimit = 15;
}  // namespace

std::string os_thread_name(const std::string& name) { return name.substr(0, kOsNameLimit); }

void set_current_thread_name(const std::string& name) {
    full_name = name;
    pthread_setname_np(pthread_self(), os_thread_name(name).c_str());
}

const std::string& current_thread_name() { return full_name; }

}  // namespace orvik_bridge::registry
