#include "orvik_store/list_query/functions.hpp"

#include <sqlite3.h>

#include <cstdint>
#include <cstring>
#include <string>

#include "orvik_core/sales/document_list_filters.hpp"
#include "orvik_core/pos/pos_receipt.hpp"
#include "orvik_core/text/unicode_text.hpp"
#include "orvik_store/sqlite/sqlite.hpp"

namespace orvik_store::list_query {

namespace {

bool continuation(unsigned char b) { return (b & 0xC0) == 0x80; }

// Strict UTF-8: no overlong forms, no surrogates, nothing above U+10FFFF.
bool valid_utf8(std::string_view text) {
    std::size_t i = 0;
    const std::size_t n = text.size();
    while (i < n) {
        const auto b0 = static_cast<unsigned char>(text[i]);
        if (b0 < 0x80) {
            ++i;
            continue;
        }
        std::size_t len = 0;
        char32_t cp = 0;
        char32_t least = 0;
        if ((b0 & 0xE0) == 0xC0) {
            len = 2, cp = b0 & 0x1F, least = 0x80;
        } else if ((b0 & 0xF0) == 0xE0) {
            len = 3, cp = b0 & 0x0F, least = 0x800;
        } else if ((b0 & 0xF8) == 0xF0) {
            len = 4, cp = b0 & 0x07, least = 0x10000;
        } else {
            return false;
        }
        if (i + len > n) return false;
        for (std::size_t k = 1; k < len; ++k) {
            const auto b = static_cast<unsigned char>(text[i + k]);
            if (!continuation(b)) return false;
            cp = (cp << 6) | (b & 0x3F);
        }
        if (cp < least || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
        i += len;
    }
    return true;
}

std::string_view text_or_empty(sqlite3_value** arguments, int i) {
    return text_arg(arguments, i).value_or(std::string_view());
}

// An amount argument: NULL is 0; text and blobs fail the statement.
bool read_amount(sqlite3_context* call, sqlite3_value** arguments, int i, double& out) {
    switch (sqlite3_value_type(arguments[i])) {
        case SQLITE_NULL:
            out = 0.0;
            return true;
        case SQLITE_INTEGER:
            out = static_cast<double>(sqlite3_value_int64(arguments[i]));
            return true;
        case SQLITE_FLOAT:
            out = sqlite3_value_double(arguments[i]);
            return true;
        default:
            break;
    }
    const char* type = sqlite3_value_type(arguments[i]) == SQLITE_TEXT ? "Text" : "Blob";
    const std::string message =
        "Invalid function parameter type " + std::string(type) + " at index " + std::to_string(i);
    sqlite3_result_error(call, message.c_str(), -1);
    return false;
}

void so_balance(sqlite3_context* call, int, sqlite3_value** arguments) {
    double paid = 0.0;
    double total = 0.0;
    if (!read_amount(call, arguments, 0, paid)) return;
    if (!read_amount(call, arguments, 2, total)) return;
    const std::string_view status = text_or_empty(arguments, 1);
    sqlite3_result_double(call, orvik_core::sales::sales_order_balance(status, paid, total));
}

void is_pos_receipt(sqlite3_context* call, int, sqlite3_value** arguments) {
    sqlite3_result_int(call, orvik_core::pos::is_pos_receipt(text_or_empty(arguments, 0), text_or_empty(arguments, 1)));
}

void is_pos_sale(sqlite3_context* call, int, sqlite3_value** arguments) {
    sqlite3_result_int(call, orvik_core::pos::is_pos_sale(text_or_empty(arguments, 0), text_or_empty(arguments, 1)));
}

void lower(sqlite3_context* call, int, sqlite3_value** arguments) {
    const std::string folded = orvik_core::text::lower(text_or_empty(arguments, 0));
    sqlite3_result_text(call, folded.data(), static_cast<int>(folded.size()), SQLITE_TRANSIENT);
}

char fold_ascii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// Folds the ASCII capitals of a text in place, eight bytes at a time; bytes
// of 0x80 and above stay as they are.
void fold_ascii_in_place(char* text, std::size_t size) {
    constexpr std::uint64_t kOnes = 0x0101010101010101ULL;
    constexpr std::uint64_t kHigh = 0x80 * kOnes;
    std::size_t k = 0;
    for (; k + 8 <= size; k += 8) {
        std::uint64_t word;
        std::memcpy(&word, text + k, 8);
        const std::uint64_t low = word & ~kHigh;
        // Per byte, no carry between bytes: the high bit says "above Z" and "from A".
        const std::uint64_t above_z = low + (0x7F - 'Z') * kOnes;
        const std::uint64_t from_a = low + (0x80 - 'A') * kOnes;
        const std::uint64_t capital = from_a & ~above_z & ~word & kHigh;
        word ^= capital >> 2;
        std::memcpy(text + k, &word, 8);
    }
    for (; k < size; ++k) text[k] = fold_ascii(text[k]);
}

// What LIKE '%needle%' answers over the texts joined with single spaces, for
// an ASCII needle: LIKE folds ASCII letters only, and its text ends at the
// first NUL byte. Joining the column values here costs far less than the
// concatenations and the pattern walk of LIKE; it runs once per scanned row.
void contains_ascii(sqlite3_context* call, int count, sqlite3_value** arguments) {
    if (count < 2) {
        sqlite3_result_error(call, "orvik_contains takes a needle and at least one text", -1);
        return;
    }
    for (int i = 0; i < count; ++i) {
        if (sqlite3_value_type(arguments[i]) == SQLITE_NULL) {
            sqlite3_result_null(call);
            return;
        }
    }
    thread_local std::string joined;
    thread_local std::string needle;
    joined.clear();
    for (int i = 1; i < count; ++i) {
        if (i > 1) joined.push_back(' ');
        const auto* bytes = reinterpret_cast<const char*>(sqlite3_value_text(arguments[i]));
        if (bytes == nullptr) continue;
        const auto size = static_cast<std::size_t>(sqlite3_value_bytes(arguments[i]));
        const void* nul = std::memchr(bytes, '\0', size);
        if (nul != nullptr) {
            joined.append(bytes, static_cast<std::size_t>(static_cast<const char*>(nul) - bytes));
            break;
        }
        joined.append(bytes, size);
    }
    fold_ascii_in_place(joined.data(), joined.size());

    // A NUL byte stays in the needle: no joined text holds one, so it never matches.
    const auto* needle_bytes = reinterpret_cast<const char*>(sqlite3_value_text(arguments[0]));
    if (needle_bytes == nullptr)
        needle.clear();
    else
        needle.assign(needle_bytes, static_cast<std::size_t>(sqlite3_value_bytes(arguments[0])));
    fold_ascii_in_place(needle.data(), needle.size());
    sqlite3_result_int(call, std::string_view(joined).find(needle) != std::string_view::npos ? 1 : 0);
}

struct Function {
    const char* name;
    int arguments;
    void (*body)(sqlite3_context*, int, sqlite3_value**);
};

constexpr Function kFunctions[] = {
    {"orvik_so_balance", 3, so_balance},    {"orvik_is_pos_receipt", 2, is_pos_receipt},
    {"orvik_is_pos_sale", 2, is_pos_sale},  {"orvik_lower", 1, lower},
    {"orvik_contains", -1, contains_ascii},
};

}  // namespace

void register_functions(sqlite::Connection& connection) {
    for (const Function& f : kFunctions) {
        const int code =
            sqlite3_create_function_v2(connection.handle(), f.name, f.arguments, SQLITE_UTF8 | SQLITE_DETERMINISTIC,
                                       nullptr, f.body, nullptr, nullptr, nullptr);
        sqlite::check(connection.handle(), code);
    }
}

std::optional<std::string_view> text_arg(sqlite3_value** arguments, int i) {
    if (sqlite3_value_type(arguments[i]) != SQLITE_TEXT) return std::nullopt;
    const auto* bytes = reinterpret_cast<const char*>(sqlite3_value_text(arguments[i]));
    if (bytes == nullptr) return std::nullopt;
    const std::string_view text(bytes, static_cast<std::size_t>(sqlite3_value_bytes(arguments[i])));
    if (!valid_utf8(text)) return std::nullopt;
    return text;
}

}  // namespace orvik_store::list_query
