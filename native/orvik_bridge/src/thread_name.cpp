#include "orvik_bridge/thread_name.hpp"

#include <pthread.h>

namespace orvik_bridge::thread_name {

namespace {
thread_local std::string full_name;
constexpr std::size_t kOsNameLimit = 15;
}  // namespace

std::string os_name(const std::string& name) { return name.substr(0, kOsNameLimit); }

void set_current(const std::string& name) {
    full_name = name;
    pthread_setname_np(pthread_self(), os_name(name).c_str());
}

const std::string& current() { return full_name; }

}  // namespace orvik_bridge::thread_name
