#pragma once
// Checks every class of a generated list against its catalogue entry: a row
// built from the catalogue (one value of each field's kind) decodes, encodes
// to the same keys in field order with equal values of the same kinds, and
// decodes again into an equal row; every field counts for equality; each
// required field, left out or given a wrong type, fails naming that field.

#include <gtest/gtest.h>

#include <cstdint>
#include <nlohmann/json.hpp>
#include <span>
#include <string>
#include <type_traits>
#include <vector>

#include "orvik_native/codec/conversions.hpp"

namespace orvik_native::entity_checks {

// A row holding a value of each field's kind; the variant changes every value.
template <class FieldInfo>
nlohmann::json catalogueRow(std::span<const FieldInfo> fields, int variant) {
    nlohmann::json row = nlohmann::json::object();
    for (const auto& f : fields) {
        std::string key(f.key);
        using Kind = decltype(f.kind);
        switch (f.kind) {
            case Kind::Text:
                row[key] = key + "-" + std::to_string(variant);
                break;
            case Kind::Json:
                row[key] = R"({"k":)" + std::to_string(variant) + "}";
                break;
            case Kind::Integer:
                row[key] = std::int64_t{7} + variant;
                break;
            case Kind::Real:
                row[key] = 2.5 + variant;
                break;
            case Kind::Boolean:
                row[key] = variant % 2 == 0;
                break;
        }
    }
    return row;
}

// The same value with another content of the same kind.
template <class Kind>
nlohmann::json otherValue(Kind kind, const nlohmann::json& value) {
    switch (kind) {
        case Kind::Text:
        case Kind::Json:
            return value.get<std::string>() + " ";
        case Kind::Integer:
            return value.get<std::int64_t>() + 1;
        case Kind::Real:
            return value.get<double>() + 0.5;
        case Kind::Boolean:
            return !value.get<bool>();
    }
    return value;
}

template <class Kind>
bool hasKind(Kind kind, const nlohmann::ordered_json& value) {
    switch (kind) {
        case Kind::Text:
        case Kind::Json:
            return value.is_string();
        case Kind::Integer:
            return value.is_number_integer();
        case Kind::Real:
            return value.is_number_float();
        case Kind::Boolean:
            return value.is_boolean();
    }
    return false;
}

template <class T, class ClassInfo, class CodecOf>
void checkClass(const ClassInfo& info, CodecOf codecOf) {
    const auto& entityCodec = codecOf(std::type_identity<T>{});
    SCOPED_TRACE(std::string(info.name));
    EXPECT_EQ(info.table, T::entityTable);
    constexpr bool hashed = requires(const T& t) { t.hashCode(); };
    EXPECT_EQ(info.hashed, hashed);

    const auto row = catalogueRow(info.fields, 0);
    const T x = T::fromJson(row);
    const auto encoded = x.toJson();
    ASSERT_EQ(encoded.size(), info.fields.size());
    std::size_t i = 0;
    for (auto it = encoded.begin(); it != encoded.end(); ++it, ++i) {
        const auto& f = info.fields[i];
        EXPECT_EQ(it.key(), f.key);
        EXPECT_EQ(it.value(), row[std::string(f.key)]) << f.key;
        EXPECT_TRUE(hasKind(f.kind, it.value())) << f.key << " written as " << it.value().dump();
    }
    const T again = T::fromJson(nlohmann::json::parse(encoded.dump()));
    EXPECT_TRUE(again == x);
    EXPECT_EQ(again.toString(), x.toString());
    if constexpr (hashed) {
        EXPECT_EQ(again.hashCode(), x.hashCode());
    }
    EXPECT_EQ(x.toString().rfind(std::string(info.name) + "({" + std::string(info.fields[0].key) + ": ", 0), 0u);

    // The codec constant reaches the same decoder and encoder.
    EXPECT_EQ(entityCodec.table, info.table);
    EXPECT_TRUE(entityCodec.fromJson(row) == x);
    EXPECT_EQ(entityCodec.toJson(x), encoded);

    // Nulls where allowed, defaults where given: the leanest row decodes, and
    // every key is still written.
    nlohmann::json lean = row;
    for (const auto& f : info.fields) {
        if (f.nullable || f.hasDefault) lean[std::string(f.key)] = nullptr;
    }
    const auto leanEncoded = T::fromJson(lean).toJson();
    EXPECT_EQ(leanEncoded.size(), info.fields.size());
    for (const auto& f : info.fields) {
        if (f.nullable) {
            EXPECT_TRUE(leanEncoded[std::string(f.key)].is_null()) << f.key;
        }
        if (f.hasDefault) {
            EXPECT_FALSE(leanEncoded[std::string(f.key)].is_null()) << f.key;
        }
    }

    for (const auto& f : info.fields) {
        const std::string key(f.key);
        const std::string field = std::string(info.table) + "." + key;
        // Every field counts for equality.
        nlohmann::json changed = row;
        changed[key] = otherValue(f.kind, row[key]);
        EXPECT_FALSE(T::fromJson(changed) == x) << key << " is not compared";
        if (f.nullable) {
            changed[key] = nullptr;
            EXPECT_FALSE(T::fromJson(changed) == x) << key << ": null equals a value";
        }
        // A wrong type fails naming the field; so does a missing required one.
        changed[key] = nlohmann::json::array({row[key]});
        try {
            T::fromJson(changed);
            ADD_FAILURE() << key << " took an array";
        } catch (const codec::DecodeError& e) {
            EXPECT_EQ(e.field(), field);
        }
        if (!f.nullable && !f.hasDefault) {
            changed.erase(key);
            try {
                T::fromJson(changed);
                ADD_FAILURE() << key << " was not required";
            } catch (const codec::DecodeError& e) {
                EXPECT_EQ(e.field(), field);
            }
        }
    }
}

// Runs checkClass over every class of the list; each must have a catalogue
// entry, and the catalogue must have no class that the list lacks.
// codecOf(std::type_identity<X>) gives the codec constant of X.
template <template <class...> class List, class... T, class Catalogue, class CodecOf>
void checkEveryClass(List<T...>, Catalogue catalogue, CodecOf codecOf) {
    auto classes = catalogue();
    EXPECT_EQ(classes.size(), sizeof...(T));
    auto one = [&]<class E>() {
        for (const auto& info : classes) {
            if (info.name == E::entityName) return checkClass<E>(info, codecOf);
        }
        ADD_FAILURE() << E::entityName << " is missing from the catalogue";
    };
    (one.template operator()<T>(), ...);
    (void)one;  // unused while the list is empty
}

}  // namespace orvik_native::entity_checks
