#include "orvik_store/activity.hpp"

#include <cstdio>
#include <exception>
#include <nlohmann/json.hpp>

#include "orvik_store/error.hpp"
#include "orvik_store/store.hpp"

namespace orvik_store::activity {

void ActivityBuffer::begin() {
    const auto count = observation_count();
    marks_.with([&](auto& marks) { marks.push_back(count); });
}

void ActivityBuffer::end(bool committed) {
    const bool had_marks = mark_count() > 0;
    if (!had_marks) {
        before_images_.with([](auto& images) { images.clear(); });
        return;
    }
    const auto mark = marks_.with([](auto& marks) {
        const auto last = marks.back();
        marks.pop_back();
        return last;
    });
    if (!committed) {
        observations_.with([&](auto& observations) {
            if (observations.size() > mark) observations.resize(mark);
        });
    }
    if (mark_count() == 0) before_images_.with([](auto& images) { images.clear(); });
}

void ActivityBuffer::clear() {
    observations_.with([](auto& observations) { observations.clear(); });
    before_images_.with([](auto& images) { images.clear(); });
}

bool ActivityBuffer::has_pending() const { return observation_count() > 0; }

std::size_t ActivityBuffer::observation_count() const {
    return observations_.read([](const auto& observations) { return observations.size(); });
}

std::size_t ActivityBuffer::mark_count() const {
    return marks_.read([](const auto& marks) { return marks.size(); });
}

void ActivityBuffer::observe(Observation observation) {
    observations_.with([&](auto& observations) { observations.push_back(std::move(observation)); });
}

std::vector<Observation> ActivityBuffer::observations() const { return observations_.get(); }

bool ActivityBuffer::has_before_image(const std::string& table, const std::string& id) const {
    return before_images_.read(
        [&](const auto& images) { return images.find({table, id}) != images.end(); });
}

void ActivityBuffer::keep_before_image(const std::string& table, const std::string& id,
                                       std::shared_ptr<const nlohmann::json> row) {
    before_images_.with([&](auto& images) { images.try_emplace({table, id}, std::move(row)); });
}

std::size_t ActivityBuffer::before_image_count() const {
    return before_images_.read([](const auto& images) { return images.size(); });
}

std::vector<Observation> ActivityBuffer::take_observations() { return observations_.take(); }

BeforeImages ActivityBuffer::take_before_images() { return before_images_.take(); }

void flush(store::Store& store) {
    auto& buffer = store.activity();
    auto observations = buffer.take_observations();
    auto images = buffer.take_before_images();
    if (observations.empty()) return;
    try {
        store.transaction([&](store::Store& inner) {
            const auto& writer = buffer.entry_writer();
            if (!writer)
                throw StoreError::write_refused("No activity entry writer is installed for this workspace.");
            writer(inner, buffer, std::move(observations), std::move(images));
        });
    } catch (const std::exception& error) {
        std::fprintf(stderr, "activity log: entries for this commit were not written: %s\n",
                     error.what());
    }
}

}  // namespace orvik_store::activity
