#include <gtest/gtest.h>

#include <algorithm>

#include "core/error.h"
#include "framework/util.h"
#include "support/temp_folder.h"

namespace Korvane {
namespace {

TEST(UtilMd5, AllFormsGiveTheSameLowerCaseDigest) {
    struct Case {
        std::string data;
        const char* digest;  // nullptr: only the forms are compared
    };
    std::string everyByteOften;
    for (int i = 0; i < 300 * 256; ++i)
        everyByteOften += static_cast<char>(i);  // spans several read buffers
    const Case cases[] = {
        {"", "d41d8cd98f00b204e9800998ecf8427e"},
        {"abc", "900150983cd24fb0d6963f7d28e17f72"},
        {"The quick brown fox jumps over the lazy dog", "9e107d9d372bb6826bd81d3542a419d6"},
        {"中文路径/ui_main", nullptr},
        {everyByteOften, nullptr},
    };
    Testing::TempFolder folder;
    const auto isMd5Text = [](const std::string& text) {
        return text.size() == 32 && std::all_of(text.begin(), text.end(), [](char c) {
                   return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
               });
    };
    for (const Case& c : cases) {
        folder.Put("data.bin", c.data);
        const std::string digest = Util::md5(c.data);
        EXPECT_TRUE(isMd5Text(digest)) << digest;
        if (c.digest) {
            EXPECT_EQ(digest, c.digest);
        }
        EXPECT_EQ(Util::md5ForBytes(Engine::ToBytes(c.data)), digest);
        EXPECT_EQ(Util::md5file(folder / "data.bin"), digest);
    }
}

TEST(UtilMd5, AnUnreadableFileRaisesWithTheReason) {
    Testing::TempFolder folder;
    try {
        Util::md5file(folder / "missing.bin");
        FAIL() << "no error";
    } catch (const Engine::IoError& error) {
        const std::string message = error.what();
        EXPECT_TRUE(message.starts_with("md5file() fail, error:Could not open ")) << message;
        EXPECT_NE(message.find("missing.bin"), std::string::npos) << message;
    }
}

TEST(UtilMd5, PathDigestsAreRememberedBothWays) {
    const std::string paths[] = {"lua/main.lua", "Lua/Main.lua", "ui/界面.bundle"};
    for (const std::string& path : paths) {
        const std::string digest = Util::MD5Path(path);
        EXPECT_EQ(digest, Util::md5(path));
        EXPECT_EQ(Util::MD5Path(path), digest);
        EXPECT_EQ(Util::MD5ToPath(digest), path) << "keys are case-sensitive";
    }
    EXPECT_EQ(Util::MD5ToPath(Util::md5("never cached")), Util::md5("never cached"));
    EXPECT_EQ(Util::MD5ToPath("not a digest"), "not a digest");
}

}  // namespace
}  // namespace Korvane
