#include "orvik_native/codec/entity_encoder.hpp"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace {

using orvik_native::codec::encodeEntity;
using orvik_native::codec::EncodeTypeError;

// An entity-like class whose own map is whatever the test puts in it.
struct EncoderProbeEntity {
    static constexpr std::string_view entityName = "EncoderProbeEntity";
    nlohmann::ordered_json answer;
    nlohmann::ordered_json toJson() const { return answer; }
};

TEST(EntityEncoderTest, PassesAnObjectThroughWithItsKeyOrder) {
    EncoderProbeEntity probe{nlohmann::ordered_json::object()};
    probe.answer["z"] = 1;
    probe.answer["a"] = nullptr;
    auto row = encodeEntity(probe);
    ASSERT_TRUE(row.is_object());
    EXPECT_EQ(row.dump(), R"({"z":1,"a":null})");
}

TEST(EntityEncoderTest, RefusesAnAnswerThatIsNotAMapWithATypeError) {
    for (auto answer :
         {nlohmann::ordered_json::array({1, 2}), nlohmann::ordered_json("row"), nlohmann::ordered_json(nullptr)}) {
        EncoderProbeEntity probe{answer};
        try {
            encodeEntity(probe);
            ADD_FAILURE() << answer.dump() << " was taken as a row";
        } catch (const EncodeTypeError& e) {
            EXPECT_NE(std::string(e.what()).find("EncoderProbeEntity.toJson"), std::string::npos) << e.what();
        }
    }
}

}  // namespace
