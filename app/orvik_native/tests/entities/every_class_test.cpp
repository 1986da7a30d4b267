#include <gtest/gtest.h>

#include <type_traits>

#include "entities/every_class_round_trip.hpp"
#include "orvik_native/entities/entities.hpp"
#include "orvik_native/entities/entity_catalogue.hpp"
#include "orvik_native_sample/entities.hpp"
#include "orvik_native_sample/entity_catalogue.hpp"

namespace {

TEST(EveryClassTest, EveryStoreEntityClassRoundTripsAndNamesItsFields) {
    namespace e = orvik_native::entities;
    orvik_native::entity_checks::checkEveryClass(
        e::AllEntityClasses{}, &e::entityClasses,
        [](auto type) -> auto& { return e::entityCodecOf<typename decltype(type)::type>(); });
}

TEST(EveryClassTest, EverySampleClassRoundTripsAndNamesItsFields) {
    namespace s = orvik_native::sample_entities;
    orvik_native::entity_checks::checkEveryClass(
        s::AllEntityClasses{}, &s::entityClasses,
        [](auto type) -> auto& { return s::entityCodecOf<typename decltype(type)::type>(); });
}

}  // namespace
