// --year's writer: a year with a leap month, its JSON months, the Chinese
// text, and the years outside the lunar table.
#include <gtest/gtest.h>

#include <string>

#include "lunar_year_text.h"

namespace {

int count_of(const std::string& text, const std::string& part) {
    int n = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
}

}  // namespace

// 2025: thirteen months, the leap sixth after the sixth, from the Spring
// Festival to New Year's Eve; its terms and festivals within those days.
TEST(LunarYearText, LeapYearInText) {
    const std::string text = lunar_year_text(2025, lunar_extended_last_year, Script::english, false).value();
    EXPECT_EQ(text.substr(0, text.find('\n')), "Lunar year 2025  Yi-Si  SNAKE  2025-01-29 to 2026-02-16  384 days");
    EXPECT_NE(text.find("  6        2025-06-25  30 days\n  leap 6   2025-07-25  29 days\n  7        2025-08-23"),
              std::string::npos);
    EXPECT_EQ(count_of(text, " days\n"), 14);  // the heading and 13 months
    // Spring Begins twice (3 February 2025, 4 February 2026), the festivals once each.
    EXPECT_EQ(count_of(text, "Spring Begins"), 2);
    EXPECT_NE(text.find("Festivals\n  2025-01-29 Spring Festival\n"), std::string::npos);
    EXPECT_EQ(text.substr(text.size() - 28), "  2026-02-16 New Year's Eve\n");
}

TEST(LunarYearText, JsonAndChinese) {
    const std::string json = lunar_year_text(2026, lunar_extended_last_year, Script::english, true).value();
    EXPECT_EQ(
        json.substr(0, json.find(",\"first\"")),
        "{\"year\":2026,\"ganzhi\":\"Bing-Wu\",\"zodiac\":\"HORSE\",\"zh\":{\"ganzhi\":\"丙午\",\"zodiac\":\"马\"}");
    EXPECT_NE(json.find("{\"month\":11,\"leap\":false,\"first\":\"2026-12-09\",\"days\":30,\"uncertain\":false}"),
              std::string::npos);
    EXPECT_EQ(count_of(json, "\"leap\":"), 12);
    EXPECT_NE(lunar_year_text(2025, lunar_extended_last_year, Script::english, true)
                  ->find("{\"month\":6,\"leap\":true,\"first\":\"2025-07-25\",\"days\":29,\"uncertain\":false}"),
              std::string::npos);
    const std::string zh = lunar_year_text(2025, lunar_extended_last_year, Script::simplified, false).value();
    EXPECT_EQ(zh.substr(0, zh.find('\n')), "农历2025 乙巳年 蛇年  2025-01-29 至 2026-02-16  384天");
    EXPECT_NE(zh.find("  闰六月小  2025-07-25  29天\n"), std::string::npos);
    const std::string traditional = lunar_year_text(2026, lunar_extended_last_year, Script::traditional, false).value();
    EXPECT_NE(traditional.find("  臘月小    2027-01-08  29天\n"), std::string::npos);
    EXPECT_NE(traditional.find("馬年"), std::string::npos);
}

// 2057's ninth month begins on a day in doubt (its new moon seconds after
// midnight): it alone says so, in each script and in JSON.
TEST(LunarYearText, UncertainMonth) {
    const std::string text = lunar_year_text(2057, lunar_whole_last_year, Script::english, false).value();
    EXPECT_NE(text.find("  9        2057-09-28  30 days  uncertain\n"), std::string::npos) << text;
    EXPECT_EQ(count_of(text, "uncertain"), 1);
    const std::string zh = lunar_year_text(2057, lunar_whole_last_year, Script::simplified, false).value();
    EXPECT_NE(zh.find("  九月大    2057-09-28  30天  存疑\n"), std::string::npos) << zh;
    const std::string json = lunar_year_text(2057, lunar_whole_last_year, Script::english, true).value();
    EXPECT_NE(json.find("\"first\":\"2057-09-28\",\"days\":30,\"uncertain\":true}"), std::string::npos) << json;
    EXPECT_EQ(count_of(json, "\"uncertain\":true"), 1);
    EXPECT_EQ(count_of(json, "\"uncertain\":"), 12);
}

// The lunar table's first and last years are whole; outside them, none.
TEST(LunarYearText, TableEnds) {
    EXPECT_TRUE(lunar_year_text(1900, lunar_default_last_year, Script::english, false));
    EXPECT_TRUE(lunar_year_text(2000, lunar_default_last_year, Script::english, false));
    EXPECT_TRUE(lunar_year_text(2100, lunar_extended_last_year, Script::english, true));
    EXPECT_FALSE(lunar_year_text(2001, lunar_default_last_year, Script::english, false));
    EXPECT_FALSE(lunar_year_text(2101, lunar_extended_last_year, Script::english, false));
    EXPECT_FALSE(lunar_year_text(1899, lunar_extended_last_year, Script::english, false));
}
