/*
 * Runs the same parsing and formatting checks against two sets of NumberText functions, passed in
 * as function pointers. One test covers which texts are accepted, the other that a float written
 * as text reads back as the same float.
 */
#include "platform/core/NumberText.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {
struct Way {
    const char* name;
    bool (*parseFloat)(std::string_view, float&);
    bool (*parseDouble)(std::string_view, double&);
    std::string (*shortest)(float);
};

// Both ways must agree: the browser build reads and writes with the C one.
class NumberTextTest : public testing::TestWithParam<Way> {};

TEST_P(NumberTextTest, ParsesOnlyWholeNumbers) {
    struct Case {
        const char* text;
        bool ok;
        float value;
    };
    // The whole text must be a plain decimal number: spaces, a leading plus, trailing letters and
    // hexadecimal are refused, though C's strtof would take some of them. "1e40" is well formed
    // but exceeds the largest float, about 3.4e38.
    const Case cases[] = {
        {"1.5", true, 1.5f}, {"-0.25", true, -0.25f}, {"3", true, 3.f},   {"2e3", true, 2000.f},
        {".5", true, 0.5f},  {"", false, 0},          {" 1", false, 0},   {"+1", false, 0},
        {"1.5x", false, 0},  {"0x1p3", false, 0},     {"1e40", false, 0}, {"abc", false, 0},
        {"1 ", false, 0},    {"-", false, 0},
    };
    for (const Case& c : cases) {
        // Starts at a value that no case expects, so a parser that reports success without writing
        // is caught.
        float out = -7;
        EXPECT_EQ(GetParam().parseFloat(c.text, out), c.ok) << "'" << c.text << "'";
        if (c.ok) {
            EXPECT_EQ(out, c.value) << "'" << c.text << "'";
        }
    }
    double wide = 0;
    EXPECT_TRUE(GetParam().parseDouble("0.1", wide));
    // Exact equality needs full double precision; 0.1 parsed as a float and then widened would
    // differ.
    EXPECT_EQ(wide, 0.1);
    // Beyond the double range, which ends near 1.8e308.
    EXPECT_FALSE(GetParam().parseDouble("1e400", wide));
}

TEST_P(NumberTextTest, ShortestTextReadsBackExactly) {
    // Includes awkward values: 1/3 needs many digits, and 16777217 is 2^24 + 1, which a float
    // cannot hold, so the literal is already rounded to 16777216.
    for (float v : {0.1f, 1.f / 3, 100.f, -2.5e-7f, 16777217.f, 3.4e38f, 0.f}) {
        const std::string text = GetParam().shortest(v);
        float back = 0;
        ASSERT_TRUE(GetParam().parseFloat(text, back)) << text;
        EXPECT_EQ(back, v) << text;
    }
    // Reading back exactly is not enough, since "0.100000001" would do that too; the text must
    // also be the short one.
    EXPECT_EQ(GetParam().shortest(0.1f), "0.1");
}

INSTANTIATE_TEST_SUITE_P(Ways, NumberTextTest,
                         testing::Values(Way{"Standard", NumberText::ParseFloat, NumberText::ParseDouble,
                                             NumberText::ShortestFloat},
                                         Way{"CLibrary", NumberText::ParseFloatC, NumberText::ParseDoubleC,
                                             NumberText::ShortestFloatC}),
                         [](const testing::TestParamInfo<Way>& info) {
                             return std::string(info.param.name);
                         });
}  // namespace
