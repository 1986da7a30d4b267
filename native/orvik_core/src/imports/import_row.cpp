#include "orvik_core/imports/import_row.hpp"

#include <cassert>

namespace orvik_core::imports {
namespace {

// Up to this many names a lookup walks the list: a hash costs more there.
constexpr std::size_t kRowKeysScanLimit = 16;

}  // namespace

ImportRowKeys::ImportRowKeys(std::vector<std::string> names) : names_(std::move(names)) { build_index(); }

std::size_t ImportRowKeys::position(std::string_view key) const {
    if (index_.empty()) {
        for (std::size_t i = 0; i < names_.size(); ++i)
            if (names_[i] == key) return i;
        return npos;
    }
    const auto it = index_.find(key);
    return it == index_.end() ? npos : it->second;
}

void ImportRowKeys::add(std::string name) {
    const std::size_t capacity = names_.capacity();
    names_.push_back(std::move(name));
    // A grown list moved its texts, and short texts live inside the strings.
    if (names_.capacity() != capacity || index_.empty()) {
        build_index();
    } else {
        index_.emplace(names_.back(), names_.size() - 1);
    }
}

void ImportRowKeys::build_index() {
    index_.clear();
    if (names_.size() <= kRowKeysScanLimit) return;
    // The first place of a name wins, as in the list walk.
    for (std::size_t i = 0; i < names_.size(); ++i) index_.emplace(names_[i], i);
}

ImportRow::ImportRow(std::shared_ptr<ImportRowKeys> keys, std::vector<std::string> cells)
    : keys_(std::move(keys)), cells_(std::move(cells)) {
    assert(keys_ != nullptr && keys_->size() == cells_.size());
}

const std::string* ImportRow::find(std::string_view key) const {
    if (keys_ == nullptr) return nullptr;
    const std::size_t at = keys_->position(key);
    return at == ImportRowKeys::npos ? nullptr : &cells_[at];
}

void ImportRow::set(std::string_view key, std::string value) {
    const std::size_t at = keys_ == nullptr ? ImportRowKeys::npos : keys_->position(key);
    if (at != ImportRowKeys::npos) {
        cells_[at] = std::move(value);
        return;
    }
    if (keys_ == nullptr) {
        keys_ = std::make_shared<ImportRowKeys>(std::vector<std::string>{});
    } else if (keys_.use_count() > 1) {
        keys_ = std::make_shared<ImportRowKeys>(keys_->names());
    }
    keys_->add(std::string(key));
    cells_.push_back(std::move(value));
}

bool operator==(const ImportRow& a, const ImportRow& b) {
    if (a.cells_ != b.cells_) return false;
    if (a.keys_ == b.keys_ || a.cells_.empty()) return true;
    return a.keys_->names() == b.keys_->names();
}

ImportRows::ImportRows() : keys_(std::make_shared<ImportRowKeys>(std::vector<std::string>{})) {}

ImportRows::ImportRows(std::shared_ptr<ImportRowKeys> keys) : keys_(std::move(keys)) { assert(keys_ != nullptr); }

ImportRow ImportRows::operator[](std::size_t row) const {
    std::vector<std::string> cells;
    cells.reserve(keys_->size());
    for (std::size_t key = 0; key < keys_->size(); ++key) cells.emplace_back(cell(row, key));
    return ImportRow(keys_, std::move(cells));
}

std::string_view ImportRows::cell(std::size_t row, std::size_t key) const {
    const std::size_t at = row * keys_->size() + key;
    const std::size_t begin = at == 0 ? 0 : ends_[at - 1];
    return std::string_view(text_).substr(begin, ends_[at] - begin);
}

void ImportRows::push_back(const std::vector<std::string>& cells) {
    assert(cells.size() == keys_->size());
    for (const std::string& cell : cells) {
        text_ += cell;
        ends_.push_back(text_.size());
    }
    ++row_count_;
}

}  // namespace orvik_core::imports
