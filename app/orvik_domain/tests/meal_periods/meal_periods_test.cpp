#include <gtest/gtest.h>

#include <QTimeZone>
#include <nlohmann/json.hpp>
#include <string>
#include <unordered_set>
#include <vector>

#include "orvik_domain/meal_periods/meal_periods.hpp"

namespace orvik_domain::meal_periods {
namespace {

using nlohmann::json;

json mealEntryJson(const std::string& name, const json& start, const json& end) {
    json entry = {{"name", name}, {"start", start}};
    if (!end.is_discarded()) entry["end"] = end;
    return entry;
}

const json noEnd = json(json::value_t::discarded);

QDateTime mealAtUtc(int hour, int minute) {
    return QDateTime(QDate(2026, 3, 1), QTime(hour, minute), QTimeZone::utc());
}

const std::vector<MealPeriod> dayPeriods = {
    {"Breakfast", 360, 660}, {"Lunch", 660, 960}, {"Dinner", 960, std::nullopt}};

TEST(MealPeriodsTest, ClockTextsReadAndWrite) {
    struct Read {
        const char* text;
        std::optional<int> minutes;
    };
    for (const Read& r : std::vector<Read>{{"07:30", 450},
                                           {" 07:30 ", 450},
                                           {"00:00", 0},
                                           {"23:59", 1439},
                                           {"7:30", std::nullopt},
                                           {"24:00", std::nullopt},
                                           {"12:60", std::nullopt},
                                           {"12-30", std::nullopt},
                                           {"1a:00", std::nullopt},
                                           {"", std::nullopt},
                                           {"07:300", std::nullopt},
                                           {"\u0660\u0667:30", std::nullopt}}) {
        EXPECT_EQ(parseMealClock(r.text), r.minutes) << r.text;
    }
    struct Write {
        int minutes;
        const char* text;
    };
    for (const Write& w :
         std::vector<Write>{{420, "07:00"}, {1439, "23:59"}, {1440, "24:00"}, {0, "00:00"}, {5, "00:05"}})
        EXPECT_EQ(formatMealClock(w.minutes), w.text) << w.minutes;
}

TEST(MealPeriodsTest, ListsParseSortedOrNameTheirFirstProblem) {
    const json breakfast = mealEntryJson("Breakfast", "06:00", "11:00");
    const json lunch = mealEntryJson("Lunch", "11:00", "16:00");
    const json dinner = mealEntryJson("Dinner", "16:00", nullptr);
    json nine = json::array();
    for (int i = 0; i < 9; ++i)
        nine.push_back(mealEntryJson("P" + std::to_string(i), formatMealClock(i * 60), formatMealClock(i * 60 + 30)));
    struct Case {
        const char* name;
        json value;
        std::optional<MealPeriodsProblem> problem;
    };
    const std::vector<Case> cases = {
        {"not a list", json::object(), MealPeriodsProblem::notAList},
        {"null", nullptr, MealPeriodsProblem::notAList},
        {"empty", json::array(), MealPeriodsProblem::empty},
        {"nine", nine, MealPeriodsProblem::tooMany},
        {"nine with bad entries", json::array({1, 2, 3, 4, 5, 6, 7, 8, 9}), MealPeriodsProblem::tooMany},
        {"plain text entry", json::array({"Lunch"}), MealPeriodsProblem::blankName},
        {"blank name", json::array({mealEntryJson("   ", "06:00", "07:00")}), MealPeriodsProblem::blankName},
        {"name not text", json::array({{{"name", 5}, {"start", "06:00"}}}), MealPeriodsProblem::blankName},
        {"missing start", json::array({{{"name", "Tea"}}}), MealPeriodsProblem::badTime},
        {"end as a number", json::array({mealEntryJson("Lunch", "11:00", 960)}), MealPeriodsProblem::badTime},
        {"bad end text", json::array({mealEntryJson("Lunch", "11:00", "16:0")}), MealPeriodsProblem::badTime},
        {"start equals end", json::array({mealEntryJson("Tea", "10:00", "10:00")}),
         MealPeriodsProblem::endNotAfterStart},
        {"third bad time, fifth blank",
         json::array(
             {breakfast, lunch, mealEntryJson("X", "25:00", nullptr), dinner, mealEntryJson("", "01:00", "02:00")}),
         MealPeriodsProblem::badTime},
        {"open end then later",
         json::array({mealEntryJson("Late", "20:00", nullptr), mealEntryJson("Night", "22:00", "23:00")}),
         MealPeriodsProblem::overlap},
        {"overlapping", json::array({mealEntryJson("A", "10:00", "12:00"), mealEntryJson("B", "11:59", "13:00")}),
         MealPeriodsProblem::overlap},
        {"same name other case",
         json::array({mealEntryJson("Dinner", "16:00", "18:00"), mealEntryJson("dinner", "18:00", nullptr)}),
         MealPeriodsProblem::duplicateName},
        {"touching, unsorted", json::array({lunch, breakfast}), std::nullopt},
        {"open-ended alone", json::array({mealEntryJson("Lunch", "11:00", noEnd)}), std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(mealPeriodsProblem(c.value), c.problem);
        EXPECT_EQ(parseMealPeriods(c.value).has_value(), !c.problem.has_value());
    }
    EXPECT_EQ(parseMealPeriods(json::array({lunch, breakfast, dinner})), dayPeriods) << "sorted by start";

    const auto open = parseMealPeriods(json::array({mealEntryJson("  Lunch ", "11:00", noEnd)}));
    ASSERT_TRUE(open.has_value());
    EXPECT_EQ(open->front(), (MealPeriod{"Lunch", 660, std::nullopt}));
    EXPECT_EQ(open->front().toJson().dump(), R"({"name":"Lunch","start":"11:00","end":null})");
    EXPECT_EQ(open->front().toString(), "MealPeriod(Lunch 11:00\u2013close)");
    EXPECT_EQ(dayPeriods[1].toString(), "MealPeriod(Lunch 11:00\u201316:00)");
    EXPECT_EQ(parseMealPeriods(json::array({dayPeriods[1].toJson(), dayPeriods[2].toJson()}))->back(), dayPeriods[2])
        << "the JSON form reads back";

    // Equal starts keep their input order before the overlap check names them.
    EXPECT_EQ(
        mealPeriodsProblem(json::array({mealEntryJson("A", "10:00", "11:00"), mealEntryJson("B", "10:00", "10:30")})),
        MealPeriodsProblem::overlap);
}

TEST(MealPeriodsTest, LongNamesAreCutWithoutSplittingACharacter) {
    const std::string letters45(45, 'a');
    const auto cut = parseMealPeriods(json::array({mealEntryJson(letters45, "06:00", "07:00")}));
    ASSERT_TRUE(cut.has_value());
    EXPECT_EQ(cut->front().name, std::string(40, 'a'));

    const std::string emojiAt40 = std::string(39, 'b') + "\U0001F37D" + "cc";
    const auto emoji = parseMealPeriods(json::array({mealEntryJson(emojiAt40, "06:00", "07:00")}));
    ASSERT_TRUE(emoji.has_value());
    EXPECT_EQ(emoji->front().name, std::string(39, 'b'));

    const std::string emojiFits = std::string(38, 'b') + "\U0001F37D" + "cc";
    EXPECT_EQ(parseMealPeriods(json::array({mealEntryJson(emojiFits, "06:00", "07:00")}))->front().name,
              std::string(38, 'b') + "\U0001F37D");
}

TEST(MealPeriodsTest, PeriodAtATimeAcrossMidnightAndZones) {
    struct Case {
        const char* name;
        QDateTime time;
        std::optional<std::string> period;
    };
    const QTimeZone darEsSalaam("Africa/Dar_es_Salaam");
    ASSERT_TRUE(darEsSalaam.isValid());
    const QDateTime utcNoonish = mealAtUtc(9, 30);
    const std::vector<Case> cases = {
        {"boundary belongs to the next", mealAtUtc(16, 0), "Dinner"},
        {"last minute before close", mealAtUtc(23, 59), "Dinner"},
        {"midnight is before every period", mealAtUtc(0, 0), std::nullopt},
        {"just before breakfast", mealAtUtc(5, 59), std::nullopt},
        {"breakfast", mealAtUtc(6, 0), "Breakfast"},
        {"held in UTC", utcNoonish, "Breakfast"},
        {"same instant held in Dar es Salaam", utcNoonish.toTimeZone(darEsSalaam), "Lunch"},
        {"same instant at a fixed offset", utcNoonish.toOffsetFromUtc(7 * 3600), "Dinner"},
        {"late evening UTC is past midnight at +3", mealAtUtc(22, 30).toTimeZone(darEsSalaam), std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto found = mealPeriodAt(dayPeriods, c.time);
        EXPECT_EQ(found ? std::optional(found->name) : std::nullopt, c.period);
    }

    // Across a daylight-saving change the wall clock the value holds decides.
    const QTimeZone london("Europe/London");
    ASSERT_TRUE(london.isValid());
    const std::vector<MealPeriod> night = {{"Late", 0, 60}, {"Small hours", 120, 180}};
    const QDateTime change = QDateTime(QDate(2026, 3, 29), QTime(1, 30), QTimeZone::utc());
    EXPECT_EQ(mealPeriodAt(night, change), std::nullopt);
    EXPECT_EQ(mealPeriodAt(night, change.toTimeZone(london))->name, "Small hours") << "01:30 UTC is 02:30 BST";
    EXPECT_EQ(mealPeriodAt(night, change.addSecs(-3600).toTimeZone(london))->name, "Late") << "00:30 UTC is 00:30 GMT";
    EXPECT_EQ(mealPeriodAt({}, change), std::nullopt);
}

TEST(MealPeriodsTest, TotalsAndProgressPerPeriod) {
    const auto totals = mealPeriodTotals(dayPeriods, {7, 12, 12, 23, 16}, mealAtUtc(16, 0), {10, 5, 7, 3});
    ASSERT_EQ(totals.size(), 3U);
    EXPECT_EQ(totals[0], (MealPeriodTotal{dayPeriods[0], 10, 6.0, 11.0, MealPeriodProgress::done}));
    EXPECT_EQ(totals[1], (MealPeriodTotal{dayPeriods[1], 12, 11.0, 16.0, MealPeriodProgress::done}));
    EXPECT_EQ(totals[2], (MealPeriodTotal{dayPeriods[2], 3, 16.0, 24.0, MealPeriodProgress::current}))
        << "the hours list is read only as far as the amounts";

    struct Case {
        const char* name;
        QDateTime now;
        std::vector<MealPeriodProgress> progress;
    };
    using P = MealPeriodProgress;
    const std::vector<Case> cases = {
        {"midnight", mealAtUtc(0, 0), {P::upcoming, P::upcoming, P::upcoming}},
        {"breakfast", mealAtUtc(6, 0), {P::current, P::upcoming, P::upcoming}},
        {"last minute of the day", mealAtUtc(23, 59), {P::done, P::done, P::current}},
        {"10:59", mealAtUtc(10, 59), {P::current, P::upcoming, P::upcoming}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<MealPeriodProgress> progress;
        for (const auto& t : mealPeriodTotals(dayPeriods, {}, c.now, {})) progress.push_back(t.progress);
        EXPECT_EQ(progress, c.progress);
    }
    EXPECT_EQ(mealPeriodTotals(dayPeriods, {23, 7}, mealAtUtc(8, 0), {3, 4, 99})[0].total, 4);
}

TEST(MealPeriodsTest, PeriodsHashByValue) {
    std::unordered_set<MealPeriod> set(dayPeriods.begin(), dayPeriods.end());
    EXPECT_EQ(set.size(), 3U);
    EXPECT_TRUE(set.count(MealPeriod{"Dinner", 960, std::nullopt}));
    EXPECT_FALSE(set.count(MealPeriod{"Dinner", 960, 1439}));
    EXPECT_EQ((MealPeriod{"A", 1, 2}.hashCode()), (MealPeriod{"A", 1, 2}.hashCode()));
}

}  // namespace
}  // namespace orvik_domain::meal_periods
