#include "store/ContainerCodec.h"
#include "store/DbConnection.h"
#include "store/SealKey.h"

#include "tests/kit/ScratchDir.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

// Containers made by the Windows build's tool and by the native tool, both with the
// demo installation's key, read in either build.
TEST(CrossBuild, ContainersOfBothToolsOpen)
{
    CBlowfish cipher;
    std::string error;
    ASSERT_TRUE(MakeSealCipher("MyCBTC/1BMUDWPRqGFTjLkEYV4KU5B", cipher, &error)) << error;
    for (const char* name : {"windows-made.xdb", "native-made.xdb"})
    {
        std::string path = std::string(KWZ_TEST_DATA) + "/store/" + name;
#ifdef _WIN32
        path = "Z:" + path;
#endif
        std::ifstream in(path, std::ios::binary);
        ASSERT_TRUE(in.good()) << path;
        std::vector<uint8_t> container((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        ZipEntry entry;
        ASSERT_TRUE(UnsealSingle(container, cipher, entry, &error)) << name << ": " << error;

        ScratchDir dir;
        std::string copy = dir.File("copy.db");
        std::ofstream(copy, std::ios::binary)
            .write(reinterpret_cast<const char*>(entry.data.data()), static_cast<std::streamsize>(entry.data.size()));
        CDbConnection db;
        db.Open(copy.c_str(), 1);
        CDbQuery q = db.ExecuteQuery("select conf_value from config where conf_no = 15;");
        ASSERT_FALSE(q.IsEof()) << name;
        // "시작 페이지" in CP949, whatever the compiler's execution character set
        EXPECT_STREQ("\xbd\xc3\xc0\xdb \xc6\xe4\xc0\xcc\xc1\xf6", q.FieldText(0)) << name;
    }
}
