#include "orvik_native/codec/flat_rows.hpp"

#include <algorithm>
#include <charconv>
#include <nlohmann/json.hpp>

#include "orvik_common/text/utf8.hpp"

namespace orvik_native::codec {

namespace {

class FlatReader {
  public:
    FlatReader(std::string_view text, FlatRows& out) : s_(text), out_(out) {}

    // Hands each row to each(row) as soon as it is read. With reuse, one row
    // and its unescaped texts are kept at a time.
    template <class Each>
    bool rows(Each&& each, bool reuse) {
        skip();
        if (!eat('[')) return false;
        skip();
        if (eat(']')) return end();
        FlatRow row;
        do {
            skip();
            row.fields.clear();
            if (reuse) out_.storage.clear();
            if (!object(row)) return false;
            each(row);
            skip();
        } while (eat(','));
        return eat(']') && end();
    }

  private:
    bool end() {
        skip();
        return i_ == s_.size();
    }

    void skip() {
        while (i_ < s_.size() && (s_[i_] == ' ' || s_[i_] == '\t' || s_[i_] == '\n' || s_[i_] == '\r')) ++i_;
    }

    bool eat(char c) {
        if (i_ < s_.size() && s_[i_] == c) {
            ++i_;
            return true;
        }
        return false;
    }

    bool object(FlatRow& row) {
        if (!eat('{')) return false;
        skip();
        if (eat('}')) return true;
        do {
            skip();
            std::string_view key;
            if (!string(key)) return false;
            // Strictly ascending keys: no repeats, and lookups can bisect.
            if (!row.fields.empty() && !(row.fields.back().first < key)) return false;
            skip();
            if (!eat(':')) return false;
            skip();
            FlatValue value;
            if (!scalar(value)) return false;
            row.fields.emplace_back(key, value);
            skip();
        } while (eat(','));
        return eat('}');
    }

    bool literal(std::string_view word) {
        if (s_.substr(i_, word.size()) != word) return false;
        i_ += word.size();
        return true;
    }

    bool scalar(FlatValue& value) {
        if (i_ >= s_.size()) return false;
        switch (s_[i_]) {
            case '"':
                value.kind = FlatValue::Kind::Text;
                return string(value.text);
            case 't':
                value.kind = FlatValue::Kind::Boolean;
                value.boolean = true;
                return literal("true");
            case 'f':
                value.kind = FlatValue::Kind::Boolean;
                return literal("false");
            case 'n':
                value.kind = FlatValue::Kind::Null;
                return literal("null");
            default:
                return number(value);
        }
    }

    static bool digit(char c) { return c >= '0' && c <= '9'; }

    bool number(FlatValue& value) {
        const std::size_t start = i_;
        bool whole = true;
        eat('-');
        if (eat('0')) {
        } else if (i_ < s_.size() && digit(s_[i_])) {
            while (i_ < s_.size() && digit(s_[i_])) ++i_;
        } else {
            return false;
        }
        if (eat('.')) {
            whole = false;
            if (!(i_ < s_.size() && digit(s_[i_]))) return false;
            while (i_ < s_.size() && digit(s_[i_])) ++i_;
        }
        if (eat('e') || eat('E')) {
            whole = false;
            if (!eat('+')) eat('-');
            if (!(i_ < s_.size() && digit(s_[i_]))) return false;
            while (i_ < s_.size() && digit(s_[i_])) ++i_;
        }
        const char* first = s_.data() + start;
        const char* last = s_.data() + i_;
        if (whole) {
            value.kind = FlatValue::Kind::Integer;
            auto [end, error] = std::from_chars(first, last, value.integer);
            // Past the signed range the general parser has its own rules.
            return error == std::errc() && end == last;
        }
        value.kind = FlatValue::Kind::Real;
        auto [end, error] = std::from_chars(first, last, value.real);
        return error == std::errc() && end == last;
    }

    bool string(std::string_view& out) {
        if (!eat('"')) return false;
        const std::size_t start = i_;
        bool escaped = false;
        std::size_t mark = 0;
        while (true) {
            if (i_ >= s_.size()) return false;
            const auto c = static_cast<unsigned char>(s_[i_]);
            if (c == '"') break;
            if (c < 0x20) return false;
            if (c == '\\') {
                if (!escaped) {
                    escaped = true;
                    mark = out_.storage.size();
                    out_.storage.append(s_.data() + start, i_ - start);
                }
                if (i_ + 1 >= s_.size()) return false;
                char plain = 0;
                switch (s_[i_ + 1]) {
                    case '"':
                        plain = '"';
                        break;
                    case '\\':
                        plain = '\\';
                        break;
                    case '/':
                        plain = '/';
                        break;
                    case 'b':
                        plain = '\b';
                        break;
                    case 'f':
                        plain = '\f';
                        break;
                    case 'n':
                        plain = '\n';
                        break;
                    case 'r':
                        plain = '\r';
                        break;
                    case 't':
                        plain = '\t';
                        break;
                    default:
                        return false;  // \u and anything else: the general parser
                }
                out_.storage.push_back(plain);
                i_ += 2;
                continue;
            }
            std::size_t length = 1;
            if (c >= 0x80) {
                const auto sequence = orvik_common::text::utf8_sequence_at(s_, i_);
                if (!sequence.valid) return false;
                length = sequence.length;
            }
            if (escaped) out_.storage.append(s_.data() + i_, length);
            i_ += length;
        }
        out = escaped ? std::string_view(out_.storage).substr(mark) : s_.substr(start, i_ - start);
        ++i_;
        return true;
    }

    std::string_view s_;
    FlatRows& out_;
    std::size_t i_ = 0;
};

}  // namespace

nlohmann::json FlatValue::scalar() const {
    switch (kind) {
        case Kind::Null:
            return nullptr;
        case Kind::Boolean:
            return boolean;
        case Kind::Integer:
            return integer;
        case Kind::Real:
            return real;
        case Kind::Text:
            return std::string(text);
    }
    return nullptr;
}

const FlatValue* FlatRow::find(std::string_view key) const {
    auto it = std::lower_bound(fields.begin(), fields.end(), key,
                               [](const auto& field, std::string_view k) { return field.first < k; });
    return it != fields.end() && it->first == key ? &it->second : nullptr;
}

std::optional<FlatRows> parseFlatRows(std::string_view text) {
    FlatRows rows;
    // Unescaped texts are never longer than the text: no reallocation moves them.
    rows.storage.reserve(text.size());
    FlatReader reader(text, rows);
    if (!reader.rows([&](FlatRow& row) { rows.rows.push_back(std::move(row)); }, false)) return std::nullopt;
    return rows;
}

bool forEachFlatRow(std::string_view text, const std::function<void(const FlatRow&)>& each) {
    FlatRows scratch;
    // Untouched capacity costs no memory; it only keeps views from moving.
    scratch.storage.reserve(text.size());
    FlatReader reader(text, scratch);
    return reader.rows(each, true);
}

}  // namespace orvik_native::codec
