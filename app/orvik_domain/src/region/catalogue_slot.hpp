#pragma once
// Where the loaded catalogue lives: loaded on first use from its source and
// kept; a load that fails keeps nothing, so the next use tries again.

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <string>

#include "orvik_domain/region/country_catalogue.hpp"

namespace orvik_domain::region {

class CatalogueSlot {
  public:
    explicit CatalogueSlot(std::function<std::string()> source) : source_(std::move(source)) {}

    // Throws what the load throws, leaving the slot empty.
    const CountryCatalogue& get() {
        if (const auto* loaded = loaded_.load(std::memory_order_acquire)) return *loaded;
        std::lock_guard lock(mutex_);
        if (const auto* loaded = loaded_.load(std::memory_order_acquire)) return *loaded;
        owned_ = std::make_unique<const CountryCatalogue>(CountryCatalogue::fromJson(source_()));
        loaded_.store(owned_.get(), std::memory_order_release);
        return *owned_;
    }

  private:
    std::function<std::string()> source_;
    std::mutex mutex_;
    std::unique_ptr<const CountryCatalogue> owned_;
    std::atomic<const CountryCatalogue*> loaded_{nullptr};
};

}  // namespace orvik_domain::region
