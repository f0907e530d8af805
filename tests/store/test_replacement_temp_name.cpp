#include "store/ReplacementTempName.h"

#include <gtest/gtest.h>

#include <string>

TEST(ReplacementTempName, FormIsRecognisedAndNothingElse)
{
    EXPECT_EQ("C:\\kwz\\db\\conf.xdb.00a1b2c307.tmp", ReplacementTempName("C:\\kwz\\db\\conf.xdb", 0xa1b2c3, 7));
    EXPECT_EQ("StartProg.Dat.ffffffff99.tmp", ReplacementTempName("StartProg.Dat", 0xFFFFFFFFUL, 99));
    for (unsigned long tick : {0UL, 0x1UL, 0xdeadbeefUL, 0xFFFFFFFFUL})
        for (unsigned attempt : {0u, 5u, 99u})
            EXPECT_TRUE(IsReplacementTempName(ReplacementTempName("vellmar01.xdb", tick, attempt)))
                << tick << " " << attempt;

    struct Case
    {
        const char* name;
        bool ours;
    } cases[] = {
        {"conf.xdb.0001abcd00.tmp", true},
        {"x.0123456789.tmp", true},
        {"conf.xdb", false},  // a container
        {"conf.new", false},
        {"conf.xdb.tmp", false},
        {".0001abcd00.tmp", false},           // no destination name
        {"conf.xdb.0001ABCD00.tmp", false},   // upper-case hex is not what the writer makes
        {"conf.xdb.0001abcd0.tmp", false},    // one digit short
        {"conf.xdb.0001abcd000.tmp", false},  // one too many: the dot is not where it belongs
        {"conf.xdb.0001abcdx0.tmp", false},
        {"conf.xdb.0001abcd0a.tmp", false},  // the attempt is decimal
        {"conf.xdb_0001abcd00.tmp", false},
        {"conf.xdb.0001abcd00.TMP", false},
        {"conf.xdb.0001abcd00.tmp.xdb", false},
        {"notes.tmp", false},
        {"", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.ours, IsReplacementTempName(c.name)) << c.name;
}
