#include <gtest/gtest.h>

#include <sstream>

#include "core/error.h"
#include "framework/util.h"
#include "support/temp_folder.h"

namespace Korvane {
namespace {

namespace fs = std::filesystem;
using Testing::ReadBytes;
using Testing::TempFolder;

TEST(UtilFiles, WriteFileCreatesMissingFoldersAndReplacesTheFile) {
    TempFolder folder;
    const std::string path = folder / "a/b/c/data.bin";
    Util::WriteFile(path, Engine::ToBytes("a longer first version"), false);
    Util::WriteFile(path, Engine::ToBytes("second"), false);
    EXPECT_EQ(ReadBytes(path), Engine::ToBytes("second"));
    EXPECT_EQ(Util::fileSize(path), 6);
    Util::WriteFile(path, Engine::ToBytes("packed"), true);
    EXPECT_EQ(Util::Unzip(ReadBytes(path)), "packed");
    // Nothing is left beside the file.
    EXPECT_EQ(std::distance(fs::directory_iterator(folder.Path() / "a/b/c"), fs::directory_iterator()), 1);
}

TEST(UtilFiles, WriteTextFileWritesUtf8WithoutMarkOrItsGzip) {
    TempFolder folder;
    const std::string content = "版本 1.2.3\nsecond line";
    Util::WriteTextFile(folder / "plain/version.txt", content, false);
    EXPECT_EQ(ReadBytes(folder / "plain/version.txt"), Engine::ToBytes(content));
    EXPECT_EQ(Util::GetFileText(folder / "plain/version.txt"), content);
    Util::WriteTextFile(folder / "packed/version.txt", content, true);
    EXPECT_EQ(Util::Unzip(ReadBytes(folder / "packed/version.txt")), content);
}

TEST(UtilFiles, AFailedWriteRaisesAndLeavesNothingBehind) {
    TempFolder folder;
    folder.Put("taken", "a file where a folder should be");
    fs::create_directories(folder.Path() / "adir");
    EXPECT_THROW(Util::WriteFile(folder / "taken/data.bin", Engine::ToBytes("x"), false), Engine::IoError);
    EXPECT_THROW(Util::WriteTextFile(folder / "adir", "x", false), Engine::IoError);
    EXPECT_EQ(std::distance(fs::directory_iterator(folder.Path()), fs::directory_iterator()), 2);
}

TEST(UtilFiles, GetFileTextFollowsTheByteOrderMark) {
    struct Case {
        const char* name;
        std::string bytes;
        std::string text;
    };
    using namespace std::string_literals;
    const Case cases[] = {
        {"no mark", "h\xC3\xA9", "hé"},
        {"UTF-8 mark", "\xEF\xBB\xBFh\xC3\xA9", "hé"},
        {"UTF-16 LE", "\xFF\xFEh\0\xE9\0\x2D\x4E"s, "hé中"},
        {"UTF-16 BE", "\xFE\xFF\0h\0\xE9\x4E\x2D"s, "hé中"},
        {"UTF-16 pair", "\xFF\xFE\x3D\xD8\x00\xDE"s, "\U0001F600"},
        {"UTF-16 lone surrogate", "\xFF\xFE\x3D\xD8h\0"s, "\uFFFDh"},
        {"UTF-32 LE", "\xFF\xFE\0\0h\0\0\0\x2D\x4E\0\0"s, "h中"},
        {"UTF-32 BE", "\0\0\xFE\xFF\0\0\0h\0\0\x4E\x2D"s, "h中"},
        {"invalid UTF-8",
         "a\xFF"
         "b",
         "a\uFFFDb"},
        {"empty", "", ""},
    };
    TempFolder folder;
    for (const Case& c : cases) {
        folder.Put("text.txt", c.bytes);
        EXPECT_EQ(Util::GetFileText(folder / "text.txt"), c.text) << c.name;
    }
}

TEST(UtilFiles, ReadingAMissingFileRaises) {
    TempFolder folder;
    EXPECT_THROW(Util::GetFileText(folder / "missing.txt"), Engine::IoError);
    EXPECT_THROW(Util::fileSize(folder / "missing.txt"), Engine::IoError);
}

TEST(UtilFiles, DeleteRemovesWhatIsThereAndIgnoresWhatIsNot) {
    TempFolder folder;
    folder.Put("file.txt", "x");
    folder.Put("dir/sub/file.txt", "x");
    Util::DeleteFile(folder / "file.txt");
    Util::DeleteFile(folder / "dir");  // a folder is not a file
    Util::DeleteDir(folder / "dir");
    EXPECT_FALSE(fs::exists(folder / "file.txt"));
    EXPECT_FALSE(fs::exists(folder / "dir"));
    EXPECT_NO_THROW(Util::DeleteFile(folder / "file.txt"));
    EXPECT_NO_THROW(Util::DeleteDir(folder / "dir"));
}

TEST(UtilDirectoryCopy, IgnoresFileNamesButEntersEveryFolder) {
    TempFolder folder;
    folder.Put("src/a.txt", "a");
    folder.Put("src/a.txt.meta", "m");
    folder.Put("src/art.meta/b.txt", "b");
    folder.Put("src/art.meta/b.txt.meta", "m");
    folder.Put("src/deep/er/c.bytes", "c");
    Util::DirectoryCopy(folder / "src", folder / "out/copy", {".meta"}, false);
    EXPECT_EQ(ReadBytes(folder / "out/copy/a.txt"), Engine::ToBytes("a"));
    EXPECT_EQ(ReadBytes(folder / "out/copy/art.meta/b.txt"), Engine::ToBytes("b"));
    EXPECT_EQ(ReadBytes(folder / "out/copy/deep/er/c.bytes"), Engine::ToBytes("c"));
    EXPECT_FALSE(fs::exists(folder / "out/copy/a.txt.meta"));
    EXPECT_FALSE(fs::exists(folder / "out/copy/art.meta/b.txt.meta"));
}

TEST(UtilDirectoryCopy, WithDigestNamesCopiesOnlyWhatChanged) {
    TempFolder folder;
    folder.Put("src/a.txt", "alpha");
    folder.Put("src/sub/b.txt", "beta");
    const std::string a = folder / ("dst/a.txt." + Util::md5("alpha"));
    const std::string b = folder / ("dst/sub/b.txt." + Util::md5("beta"));
    Util::DirectoryCopy(folder / "src", folder / "dst", {}, true);
    ASSERT_TRUE(fs::exists(a));
    ASSERT_TRUE(fs::exists(b));

    const auto old = fs::file_time_type::clock::now() - std::chrono::hours(24);
    fs::last_write_time(a, old);
    fs::last_write_time(b, old);
    folder.Put("src/sub/b.txt", "beta, changed");
    Util::DirectoryCopy(folder / "src", folder / "dst", {}, true);
    EXPECT_EQ(fs::last_write_time(a), old) << "an unchanged file is not copied again";
    EXPECT_EQ(fs::last_write_time(b), old);
    EXPECT_EQ(ReadBytes(folder / ("dst/sub/b.txt." + Util::md5("beta, changed"))), Engine::ToBytes("beta, changed"));
}

TEST(UtilDirectoryCopy, AMissingSourceRaisesBeforeCreatingAnything) {
    TempFolder folder;
    const std::string source = folder / "missing";
    try {
        Util::DirectoryCopy(source, folder / "dst", {}, false);
        FAIL() << "no error";
    } catch (const Engine::IoError& error) {
        EXPECT_EQ(std::string(error.what()), "Source directory does not exist or could not be found: " + source);
    }
    EXPECT_FALSE(fs::exists(folder / "dst"));
}

TEST(UtilFiles, IsIgnoreFileKnowsEditorAndHiddenFiles) {
    const std::pair<const char*, bool> cases[] = {
        {"/pkg/lua/main.lua", false}, {"/pkg/lua/main.lua.meta", true},
        {"/pkg/.idea/x.xml", true},   {"/pkg/.vscode/launch.json", true},
        {"/pkg/tools/a.rb", true},    {"/pkg/game.iml", true},
        {"/pkg/lua/.gitkeep", true},  {".profile", true},
        {"/pkg/.git/config", false},  {"/pkg/README.META", false},
    };
    for (const auto& [path, ignored] : cases)
        EXPECT_EQ(Util::IsIgnoreFile(path), ignored) << path;
}

TEST(UtilFiles, CopyToCopiesFromTheCurrentPositionToTheEnd) {
    std::string data(10000, '\0');
    for (size_t i = 0; i < data.size(); ++i)
        data[i] = static_cast<char>(i * 7);
    std::istringstream src(data);
    src.seekg(100);
    std::ostringstream dest;
    Util::CopyTo(src, dest);
    EXPECT_EQ(dest.str(), data.substr(100));
}

}  // namespace
}  // namespace Korvane
