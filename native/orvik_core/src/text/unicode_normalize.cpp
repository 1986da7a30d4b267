#include <unicode/normalizer2.h>
#include <unicode/unistr.h>

#include <stdexcept>

#include "orvik_core/text/unicode_text.hpp"

namespace orvik_core::text {

std::string nfkc(std::string_view text) {
    UErrorCode status = U_ZERO_ERROR;
    const icu::Normalizer2* normalizer = icu::Normalizer2::getNFKCInstance(status);
    if (U_FAILURE(status)) throw std::runtime_error("The Unicode normalisation data is missing.");
    const icu::UnicodeString source =
        icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), static_cast<int32_t>(text.size())));
    const icu::UnicodeString normal = normalizer->normalize(source, status);
    if (U_FAILURE(status)) throw std::runtime_error("The text could not be normalised.");
    std::string out;
    normal.toUTF8String(out);
    return out;
}

}  // namespace orvik_core::text
