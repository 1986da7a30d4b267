#include "orvik_bridge/registry/worker_pool.hpp"

#include <boost/asio/post.hpp>
#include <boost/asio/thread_pool.hpp>
#include <stdexcept>
#include <thread>

namespace orvik_bridge::registry {

namespace {
constexpr std::size_t kMinimumWorkers = 8;

boost::asio::thread_pool& pool() {
    // Workers block on workspace jobs, so the pool is wider than the cores.
    static auto* workers =
        new boost::asio::thread_pool(std::max<std::size_t>(kMinimumWorkers, 2 * std::thread::hardware_concurrency()));
    return *workers;
}
}  // namespace

void run_on_worker(std::function<void()> task) { boost::asio::post(pool(), std::move(task)); }

namespace detail {
std::string sentence_of(std::exception_ptr failure) {
    try {
        std::rethrow_exception(failure);
    } catch (const std::exception& error) {
        return error.what();
    } catch (...) {
        return "the operation failed without a message";
    }
}
}  // namespace detail

}  // namespace orvik_bridge::registry
