// Equality, hash code, text form, copy-with and codec constants of the
// generated classes, on the generator's own sample classes.

#include <gtest/gtest.h>

#include <cmath>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <unordered_set>

#include "orvik_native/codec/entity_encoder.hpp"
#include "orvik_native_sample/entities.hpp"

namespace {

using nlohmann::json;
using orvik_native::codec::Value;
using orvik_native::sample_entities::SampleMarkEntity;
using orvik_native::sample_entities::SampleNoteEntity;
using orvik_native::sample_entities::SampleOrderEntity;
using orvik_native::sample_entities::SampleTagEntity;
using SampleValueText = Value<std::optional<std::string>>;

SampleOrderEntity sampleValueOrder() {
    return SampleOrderEntity({.id = "so-1",
                              .companyId = "co-1",
                              .createdAt = "2024-05-01T08:00:00.000Z",
                              .updatedAt = "2024-05-01T08:00:00.000Z",
                              .version = 2,
                              .deletedAt = "2024-05-02T08:00:00.000Z",
                              .status = "open",
                              .customerId = "cu-1",
                              .total = 12.5,
                              .discount = 0.5,
                              .paid = false,
                              .express = true,
                              .lineCount = 3,
                              .payload = R"({"a":1,"b":2})"});
}

SampleNoteEntity sampleValueNote(double weight) {
    return SampleNoteEntity({.id = "n-1",
                             .companyId = "co-1",
                             .createdAt = "2024-05-01T08:00:00.000Z",
                             .updatedAt = "2024-05-01T08:00:00.000Z",
                             .version = 2,
                             .body = "a, b {c}",
                             .pinned = true,
                             .weight = weight});
}

TEST(SampleValueTest, RowsDecodedFromOneJsonAreEqualWithOneHashAndOneText) {
    auto row = sampleValueOrder().toJson();
    auto a = SampleOrderEntity::fromJson(row);
    auto b = SampleOrderEntity::fromJson(row);
    EXPECT_TRUE(a == b);
    EXPECT_EQ(a.hashCode(), b.hashCode());
    EXPECT_EQ(a.toString(), b.toString());
    EXPECT_EQ(a, sampleValueOrder());
    EXPECT_EQ(std::hash<SampleOrderEntity>{}(a), a.hashCode());
    std::unordered_set<SampleOrderEntity> selection{a};
    EXPECT_EQ(selection.count(b), 1u);
    EXPECT_EQ(selection.count(sampleValueOrder().copyWith({.version = 3})), 0u);
}

TEST(SampleValueTest, NaNEqualsOnlyTheSameObject) {
    auto a = sampleValueNote(std::nan(""));
    auto b = sampleValueNote(std::nan(""));
    const auto& same = a;
    EXPECT_TRUE(a == same);
    EXPECT_FALSE(a == b);
    EXPECT_FALSE(b == a);
    EXPECT_EQ(a.toString(), b.toString());
}

TEST(SampleValueTest, NegativeZeroEqualsZeroAndHashesAlikeButReadsDifferently) {
    auto zero = SampleOrderEntity::fromJson(sampleValueOrder().toJson());
    auto negative = sampleValueOrder().copyWith({.total = -0.0});
    zero = zero.copyWith({.total = 0.0});
    EXPECT_TRUE(zero == negative);
    EXPECT_EQ(zero.hashCode(), negative.hashCode());
    EXPECT_NE(zero.toString().find("total: 0.0, "), std::string::npos);
    EXPECT_NE(negative.toString().find("total: -0.0, "), std::string::npos);
}

TEST(SampleValueTest, AbsentDiffersFromEmptyZeroAndFalse) {
    auto base = sampleValueOrder();
    auto absentCustomer = base.copyWith({}).toJson();
    absentCustomer["customer_id"] = nullptr;
    auto emptyCustomer = absentCustomer;
    emptyCustomer["customer_id"] = "";
    auto a = SampleOrderEntity::fromJson(absentCustomer);
    auto e = SampleOrderEntity::fromJson(emptyCustomer);
    EXPECT_FALSE(a == e);
    EXPECT_NE(a.hashCode(), e.hashCode());
    EXPECT_NE(a.toString().find("customer_id: null, "), std::string::npos) << a.toString();
    EXPECT_NE(e.toString().find("customer_id: , "), std::string::npos) << e.toString();

    EXPECT_FALSE(base.copyWith({.lineCount = Value<std::optional<std::int64_t>>(std::nullopt)}) ==
                 base.copyWith({.lineCount = Value<std::optional<std::int64_t>>(0)}));
    EXPECT_FALSE(base.copyWith({.express = Value<std::optional<bool>>(std::nullopt)}) ==
                 base.copyWith({.express = Value<std::optional<bool>>(false)}));
}

TEST(SampleValueTest, EveryFieldCountsVersionAndTimesIncluded) {
    auto base = sampleValueOrder();
    EXPECT_FALSE(base == base.copyWith({.version = 3}));
    EXPECT_FALSE(base == base.copyWith({.updatedAt = "2024-05-01T08:00:00.001Z"}));
    EXPECT_FALSE(base == base.copyWith({.status = "Open"}));
    EXPECT_FALSE(base == base.copyWith({.status = "open "}));
    EXPECT_FALSE(base == base.copyWith({.id = "so-2"}));
    // The same JSON with its keys in another order is another text.
    auto reordered = base.toJson();
    reordered["payload"] = R"({"b":2,"a":1})";
    EXPECT_FALSE(base == SampleOrderEntity::fromJson(reordered));
}

TEST(SampleValueTest, RowsOfDifferentClassesAreNeverEqual) {
    SampleMarkEntity mark({.id = "n-1", .x = 1, .y = 2});
    auto note = sampleValueNote(1.0);
    EXPECT_FALSE(note == mark);
    EXPECT_FALSE(mark == note);
    EXPECT_TRUE(note != mark);
    EXPECT_FALSE(note == sampleValueOrder());
    // Compared with nothing.
    EXPECT_FALSE(std::optional<SampleNoteEntity>() == note);
    EXPECT_FALSE(note == std::optional<SampleNoteEntity>());
}

TEST(SampleValueTest, HashDependsOnFieldOrder) {
    SampleMarkEntity a({.id = "m-1", .x = 1, .y = 2});
    SampleMarkEntity swapped({.id = "m-1", .x = 2, .y = 1});
    EXPECT_FALSE(a == swapped);
    EXPECT_NE(a.hashCode(), swapped.hashCode());
}

TEST(SampleValueTest, TextFormListsEveryFieldInOrder) {
    EXPECT_EQ(sampleValueNote(3).toString(),
              "SampleNoteEntity({id: n-1, company_id: co-1, created_at: 2024-05-01T08:00:00.000Z, "
              "updated_at: 2024-05-01T08:00:00.000Z, version: 2, deleted_at: null, body: a, b {c}, pinned: true, "
              "weight: 3.0})");
    SampleTagEntity tag({.id = "t-1", .companyId = "co-1", .name = "", .uses = -4});
    EXPECT_EQ(tag.toString(), "SampleTagEntity({id: t-1, company_id: co-1, name: , uses: -4})");
    EXPECT_EQ(SampleMarkEntity({.id = "m", .x = 0.25, .y = -0.0}).toString(),
              "SampleMarkEntity({id: m, x: 0.25, y: -0.0})");
}

TEST(SampleValueTest, CopyWithNothingIsAnEqualNewRow) {
    auto base = sampleValueOrder();
    auto copy = base.copyWith();
    EXPECT_EQ(copy, base);
    EXPECT_NE(&copy, &base);
    EXPECT_EQ(base.copyWith({}), base);
    EXPECT_EQ(base.copyWith({}).version(), 2);
}

TEST(SampleValueTest, CopyWithReplacesOnlyWhatItIsGiven) {
    auto base = sampleValueOrder();
    auto paid = base.copyWith({.status = "paid"});
    EXPECT_EQ(paid.status(), "paid");
    EXPECT_EQ(paid.version(), base.version());
    EXPECT_EQ(paid.updatedAt(), base.updatedAt());
    EXPECT_EQ(paid.copyWith({.status = "open"}), base);
    EXPECT_EQ(base.status(), "open");  // the source is left as it was

    // A plain argument given as nothing keeps the value; only a text empties it.
    EXPECT_EQ(base.copyWith({.status = std::nullopt}).status(), "open");
    EXPECT_EQ(base.copyWith({.status = ""}).status(), "");

    // Nullable fields: absent keeps, a present null clears, a present value sets.
    EXPECT_EQ(base.copyWith({.deletedAt = SampleValueText::absent()}).deletedAt(), base.deletedAt());
    EXPECT_EQ(base.copyWith({.deletedAt = SampleValueText(std::nullopt)}).deletedAt(), std::nullopt);
    EXPECT_EQ(base.copyWith({.deletedAt = SampleValueText("t")}).deletedAt(), "t");
    EXPECT_EQ(base.copyWith({.discount = Value<std::optional<double>>(std::nullopt)}).discount(), std::nullopt);
    EXPECT_EQ(base.copyWith({.express = Value<std::optional<bool>>(false)}).express(), false);

    auto many = base.copyWith({.updatedAt = "later", .version = 3, .total = 1, .paid = true});
    EXPECT_EQ(many.toJson()["version"], 3);
    EXPECT_EQ(many.total(), 1.0);
    EXPECT_TRUE(many.paid());
    EXPECT_EQ(many.customerId(), base.customerId());
    EXPECT_EQ(many.deletedAt(), base.deletedAt());
}

// A listed copy has arguments only for the fields marked arg; a copy=none
// class has no copyWith; copy=all takes every field.
template <class C>
concept SampleValueCopiesCompany = requires(C c) {
    c.companyId;
};
template <class C>
concept SampleValueCopiesCustomer = requires(C c) {
    c.customerId;
};
template <class E>
concept SampleValueHasCopyWith = requires(const E& e) {
    e.copyWith();
};
static_assert(!SampleValueCopiesCompany<SampleOrderEntity::Copy>);
static_assert(!SampleValueCopiesCustomer<SampleOrderEntity::Copy>);
static_assert(SampleValueCopiesCompany<SampleNoteEntity::Copy>);
static_assert(!SampleValueHasCopyWith<SampleTagEntity>);
static_assert(!SampleValueHasCopyWith<SampleMarkEntity>);

TEST(SampleValueTest, CopyAllCanReplaceEveryField) {
    auto base = sampleValueNote(1.0);
    auto fresh = base.copyWith({.id = "n-2",
                                .companyId = "co-2",
                                .createdAt = "c",
                                .updatedAt = "u",
                                .version = 1,
                                .deletedAt = SampleValueText("d"),
                                .body = "b",
                                .pinned = false,
                                .weight = Value<std::optional<double>>(std::nullopt)});
    EXPECT_EQ(fresh.toString(),
              "SampleNoteEntity({id: n-2, company_id: co-2, created_at: c, updated_at: u, version: 1, deleted_at: d, "
              "body: b, pinned: false, weight: null})");
}

TEST(SampleValueTest, CodecConstantsAreMadeOnceAndUseTheSharedEncoder) {
    const auto& codec = orvik_native::sample_entities::sampleOrderEntityCodec();
    EXPECT_EQ(&codec, &orvik_native::sample_entities::sampleOrderEntityCodec());
    EXPECT_EQ(&codec, &orvik_native::sample_entities::entityCodecOf<SampleOrderEntity>());
    EXPECT_EQ(codec.table, "sample_orders");
    EXPECT_EQ(orvik_native::sample_entities::sampleNoteEntityCodec().table, "sample_notes");
    auto order = sampleValueOrder();
    auto row = codec.toJson(order);
    EXPECT_EQ(row, order.toJson());
    EXPECT_EQ(codec.fromJson(json::parse(row.dump())), order);
}

}  // namespace
