/*
 * Checks two small text encodings. BuildItemString turns eight row ticks into an eleven-character
 * string of 0s and 1s. FormOptionString and ParseOptionString convert between OptionValues (two
 * radio choices and four checks) and a six-digit string, and each parse case is formed again to
 * show what survives the round trip. OptionsNameIisServer reads an option string, and
 * WithConnectionDigits overwrites its leading digits.
 */
#include "optimizer/ItemString.h"
#include "optimizer/OptionString.h"

#include <gtest/gtest.h>

TEST(ItemString, FromTheEightRows)
{
    // From the cases, rows 0 and 1 fill positions 0 and 1, and rows 2 to 7 fill positions 4 to 9.
    // Positions 2 and 3 stay 0 and position 10 is always 1, so an empty row list gives
    // "00000000001".
    struct Case
    {
        std::vector<bool> rows;
        const char* expected;
    } cases[] = {
        {{true, false, true, true, true, true, false, true}, "10001111011"},  // the page's default ticks
        {{false, false, false, false, false, false, false, false}, "00000000001"},
        {{true, true, true, true, true, true, true, true}, "11001111111"},
        {{false, true, false, false, false, false, false, false}, "01000000001"},
        {{false, false, true, false, false, false, false, false}, "00001000001"},  // row 2 lands at 4
        {{false, false, false, false, false, false, false, true}, "00000000011"},  // row 7 lands at 9
        {{}, "00000000001"},                                                       // no rows read
    };
    for (const Case& c : cases)
    {
        std::string items = BuildItemString(c.rows);
        EXPECT_EQ(c.expected, items);
        // The length is checked on its own so that a case with fewer rows still has to yield all
        // eleven positions.
        EXPECT_EQ(11u, items.size());
    }
}

TEST(OptionString, FormedFromTheDialogValues)
{
    OptionValues values;
    EXPECT_EQ("000000", FormOptionString(values)) << "hidden radio groups stay -1";
    values.checks[0] = 1;
    values.checks[3] = 1;
    EXPECT_EQ("001001", FormOptionString(values));
    // A radio choice is written as its index plus one, so radioA 0 becomes '1' at position 0 and
    // radioB 7 becomes '8' at position 1. Checks fill positions 2 to 5, as the previous
    // expectation shows.
    values.radioA = 0;
    values.radioB = 7;
    EXPECT_EQ("181001", FormOptionString(values));
}

TEST(OptionString, ParsedFromAStoredText)
{
    struct Case
    {
        const char* stored;
        int a, b;
        int checks[4];
        const char* formedAgain;
    } cases[] = {
        {"000000", -1, -1, {0, 0, 0, 0}, "000000"},
        {"011111", -1, 0, {1, 1, 1, 1}, "011111"},
        {"12", 0, 1, {0, 0, 0, 0}, "120000"},  // missing digits count as "0"
        {"", -1, -1, {0, 0, 0, 0}, "000000"},
        {"00 0901", -1, -1, {0, 0, 1, 0}, "000010"},     // any non-zero digit ticks
        {"00x120", -1, -1, {0, 1, 1, 0}, "000110"},      // not a digit: not ticked
        {"0011110000", -1, -1, {1, 1, 1, 1}, "001111"},  // extra digits are ignored
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.stored);
        OptionValues values = ParseOptionString(c.stored);
        EXPECT_EQ(c.a, values.radioA);
        EXPECT_EQ(c.b, values.radioB);
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(c.checks[i], values.checks[i]) << i;
        // Forming again shows the normalised text: blanks and letters become 0, any other digit
        // becomes 1, and the length is always six.
        EXPECT_EQ(c.formedAgain, FormOptionString(values));
    }
}

TEST(OptionString, IisDigitAndConnectionDigits)
{
    EXPECT_TRUE(OptionsNameIisServer("000100"));
    EXPECT_FALSE(OptionsNameIisServer("001011"));
    EXPECT_FALSE(OptionsNameIisServer("000"));
    // Only digits 0 and 1 are replaced; 2 to 5 stay as the dialog gave them.
    EXPECT_EQ("011011", WithConnectionDigits("01", "111011"));
    EXPECT_EQ("000101", WithConnectionDigits("00", "110101"));
    // A target shorter than six digits is padded with zeros, so "00" becomes "010000" once the two
    // connection digits are written.
    EXPECT_EQ("010000", WithConnectionDigits("01", "00"));
}
