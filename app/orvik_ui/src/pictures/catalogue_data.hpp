#pragma once
// The raw rows of the built-in product picture catalogue.

#include <cstddef>

namespace orvik_ui::pictures {

struct RawPicture {
    const char* group;
    const char* slug;
    const char* englishName;
    const char* swahiliName;
    const char* englishKeywords;  // space-separated
    const char* swahiliKeywords;
    char tint;  // A..F, see the table's head
};

extern const RawPicture kPictures[];
extern const std::size_t kPictureCount;

}  // namespace orvik_ui::pictures
