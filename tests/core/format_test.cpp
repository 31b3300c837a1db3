/*
 * Pins down the text that Format produces: placeholder order and escaping, names for booleans and
 * enumerations, number specs, column widths and date patterns. The expected strings follow .NET's
 * invariant formatting, whatever the platform's locale. Malformed patterns must throw FormatError
 * and not print something partial.
 */
#include "core/format.h"

#include <gtest/gtest.h>

#include "core/error.h"
#include "core/time.h"

namespace Engine {
namespace {

// The macro also builds the name table that EnumTableOf reads. 42 has no entry there, so it prints
// as a plain number.
KORVANE_ENUM(Direction, int32_t, Invalid = 0, Right = 1, RightDown = 2, Down = 3);

TEST(Format, ReplacesNumberedPlaceholdersInAnyOrder) {
    EXPECT_EQ(Format("{1} before {0}, {1} again", "a", 2), "2 before a, 2 again");
    EXPECT_EQ(Format("no placeholders"), "no placeholders");
    EXPECT_EQ(Format("{{0}} is literal, {0} is not", 7), "{0} is literal, 7 is not");
}

TEST(Format, PrintsBooleansAndEnumerationsByName) {
    EXPECT_EQ(Format("{0} {1}", true, false), "True False");
    EXPECT_EQ(Format("{0}", Direction::RightDown), "RightDown");
    EXPECT_EQ(Format("{0}", static_cast<Direction>(42)), "42");
    EXPECT_EQ(EnumTableOf<Direction>().Entries().size(), 4u);
    EXPECT_EQ(EnumTableOf<Direction>().ValueOf("Down"), 3);
}

TEST(Format, RejectsBracesThatMatchNoArgument) {
    // The cases fail for different reasons: an index past the last argument, a lone opening brace,
    // a lone closing brace, an index that is no number, and a placeholder that never ends.
    EXPECT_THROW(Format("{0} {1}", 1), FormatError);
    EXPECT_THROW(Format("open { brace"), FormatError);
    EXPECT_THROW(Format("close } brace"), FormatError);
    EXPECT_THROW(Format("{x}", 1), FormatError);
    EXPECT_THROW(Format("{0", 1), FormatError);
}

TEST(Format, WritesNumbersTheSameEverywhere) {
    struct Case {
        double value;
        const char* spec;
        const char* text;
    };
    // An empty spec gives the shortest digits that read back as the same value, with an exponent
    // from 1E+15 upwards and below 0.0001. F0 turns the tie 2.5 into the even 2, P multiplies by
    // 100, and # drops a digit that 0 would print.
    const Case cases[] = {
        {1.5, "", "1.5"},
        {0.1, "", "0.1"},
        {1e15, "", "1E+15"},
        {123456789012345.0, "", "123456789012345"},
        {0.0001, "", "0.0001"},
        {0.00001, "", "1E-05"},
        {-2.25, "", "-2.25"},
        {0.0123456789, "F7", "0.0123457"},
        {1.5, "F7", "1.5000000"},
        {1234567.891, "N2", "1,234,567.89"},
        {2.5, "F0", "2"},
        {0.256, "P1", "25.6 %"},
        {3.14159, "0.00", "3.14"},
        {3.1, "0.##", "3.1"},
        {1234.5, "#,##0.0", "1,234.5"},
        {1234.5678, "E2", "1.23E+003"},
    };
    for (const auto& c : cases) {
        // An empty spec yields the pattern "{0:}", which must act like "{0}".
        EXPECT_EQ(FormatList(std::string("{0:") + c.spec + "}", std::vector<FormatArg>{c.value}), c.text)
            << c.value << " with " << c.spec;
    }
    // A float needs its own shortest form; widened to double first, it would print as
    // 1.10000002384186.
    EXPECT_EQ(Format("{0}", 1.1f), "1.1");
    EXPECT_EQ(Format("{0:D4} {1:X} {2:x2} {3:N0}", 42, 255, 10, 1234567), "0042 FF 0a 1,234,567");
    // A positive width pads on the left, a negative one on the right.
    EXPECT_EQ(Format("{0,5}|{1,-4}|", 12, "ab"), "   12|ab  |");
}

TEST(Format, WritesDatesByPattern) {
    const DateTime t = DateTime::Local(2024, 3, 7, 9, 5, 3, 250);
    EXPECT_EQ(Format("{0:yyyyMMdd}", t), "20240307");
    EXPECT_EQ(Format("{0:yyyy-MM-dd HH:mm:ss}", t), "2024-03-07 09:05:03");
    // Four f digits show ten-thousandths of a second, so 250 milliseconds read as 2500.
    EXPECT_EQ(Format("{0:HH:mm:ss.ffff}", t), "09:05:03.2500");
    EXPECT_EQ(t.ToString("yyyy-MM-dd-HH:mm:ss"), "2024-03-07-09:05:03");
}

}  // namespace
}  // namespace Engine
