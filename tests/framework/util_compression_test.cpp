/*
 * Tests gzip packing in memory and zip archives made from folders on disk. The gzip tests feed
 * packed bytes back to the unpacking functions whole, joined or damaged. The archive tests build a
 * source tree in a temporary folder, pack it, and read the result through libzip into a map from
 * entry name to content, so an absent, extra or misnamed entry shows up as a difference.
 */
#include <gtest/gtest.h>
#include <zip.h>

#include <map>
#include <random>

#include "core/error.h"
#include "framework/util.h"
#include "support/temp_folder.h"

namespace Korvane {
namespace {

using Testing::TempFolder;

// The seed fixes the mt19937 sequence, so a failure can be repeated with the same bytes.
Engine::Bytes RandomBytes(size_t size, uint32_t seed) {
    std::mt19937 random(seed);
    Engine::Bytes bytes(size);
    for (auto& b : bytes)
        b = static_cast<uint8_t>(random());
    return bytes;
}

// Takes a by value and extends that copy, so the caller's packed data stays intact for its other
// cases.
Engine::Bytes Concat(Engine::Bytes a, const Engine::Bytes& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

TEST(UtilGzip, TextAndBytesComeBackUnchanged) {
    const std::string texts[] = {"", "plain", "多字节的文本, with ASCII", std::string(100000, 'x')};
    for (const std::string& text : texts) {
        const Engine::Bytes packed = Util::Zip(text);
        // A gzip member has at least a 10-byte header and an 8-byte trailer, even for empty text.
        // The two bytes checked next are the format's signature.
        ASSERT_GE(packed.size(), 18u);
        EXPECT_EQ(packed[0], 0x1F);
        EXPECT_EQ(packed[1], 0x8B);
        EXPECT_EQ(Util::Unzip(packed), text) << text.size() << " bytes";
    }
    // Holds the values 0 to 255 once each, so zeros and bytes that are not valid UTF-8 are
    // covered.
    Engine::Bytes everyByte(256);
    for (int i = 0; i < 256; ++i)
        everyByte[i] = static_cast<uint8_t>(i);
    for (const Engine::Bytes& bytes : {Engine::Bytes{}, everyByte, RandomBytes(5000, 2)}) {
        EXPECT_EQ(Util::UnzipBytes(Util::Zip(bytes)), bytes) << bytes.size() << " bytes";
    }
}

TEST(UtilGzip, MembersBackToBackDecodeAsOne) {
    // A decoder that stopped at the end of the first member would return just "first, ".
    EXPECT_EQ(Util::Unzip(Concat(Util::Zip("first, "), Util::Zip("second"))), "first, second");
}

TEST(UtilGzip, UnzipKeepsTheMarkAndReplacesInvalidSequences) {
    // EF BB BF is the UTF-8 byte order mark, which stays in the text as U+FEFF. FF cannot occur in
    // UTF-8 and becomes U+FFFD.
    const Engine::Bytes bytes = {0xEF, 0xBB, 0xBF, 'a', 0xFF, 'b'};
    EXPECT_EQ(Util::Unzip(Util::Zip(bytes)), "\uFEFFa\uFFFDb");
}

TEST(UtilGzip, DataThatIsNotCompleteGzipRaises) {
    // Random bytes hardly compress, so the packed form stays long and a cut at half its size falls
    // inside the compressed data.
    const Engine::Bytes packed = Util::Zip(std::string(Engine::AsText(RandomBytes(2000, 3))));
    std::vector<Engine::Bytes> broken;
    // The cuts leave nothing, half the signature, 10 bytes, half the data, a trailer without its
    // length field, and a trailer short of one byte.
    for (size_t cut : {size_t{0}, size_t{1}, size_t{10}, packed.size() / 2, packed.size() - 4, packed.size() - 1}) {
        broken.emplace_back(packed.begin(), packed.begin() + static_cast<ptrdiff_t>(cut));
    }
    broken.push_back(Engine::ToBytes("this was never gzip data"));
    Engine::Bytes badCrc = packed;
    // The last 8 bytes are the CRC-32 and then the length, so this flips one bit of the checksum
    // while the compressed data stays valid.
    badCrc[badCrc.size() - 8] ^= 0x01;
    broken.push_back(badCrc);
    // A length field that promises 4 GiB must be checked, not believed.
    Engine::Bytes hugeLength = packed;
    for (size_t i = hugeLength.size() - 4; i < hugeLength.size(); ++i)
        hugeLength[i] = 0xFF;
    broken.push_back(hugeLength);
    // Another member may follow the first, but other bytes may not.
    broken.push_back(Concat(packed, Engine::ToBytes("trailing junk")));
    for (size_t i = 0; i < broken.size(); ++i) {
        EXPECT_THROW(Util::UnzipBytes(broken[i]), Engine::DataError) << "case " << i;
        EXPECT_THROW(Util::Unzip(broken[i]), Engine::DataError) << "case " << i;
    }
}

std::map<std::string, std::string> ReadArchive(const std::string& file) {
    int error = 0;
    zip_t* archive = zip_open(file.c_str(), ZIP_RDONLY, &error);
    if (!archive) {
        // Records a failure besides returning an empty map, because a test that expects an empty
        // archive would otherwise pass when there is no file.
        ADD_FAILURE() << "cannot open " << file << ", libzip error " << error;
        return {};
    }
    std::map<std::string, std::string> entries;
    for (zip_int64_t i = 0; i < zip_get_num_entries(archive, 0); ++i) {
        zip_stat_t stat;
        zip_stat_index(archive, static_cast<zip_uint64_t>(i), 0, &stat);
        std::string content(stat.size, '\0');
        zip_file_t* entry = zip_fopen_index(archive, static_cast<zip_uint64_t>(i), 0);
        // The buffer has the entry's uncompressed size, so a shorter read means the content is not
        // complete.
        EXPECT_EQ(zip_fread(entry, content.data(), stat.size), static_cast<zip_int64_t>(stat.size));
        zip_fclose(entry);
        entries[stat.name] = content;
    }
    zip_close(archive);
    return entries;
}

using Entries = std::map<std::string, std::string>;

TEST(UtilPackZip, LeavesOutEditorAndHiddenFilesAndNamesEntriesBelowTheSource) {
    TempFolder folder;
    folder.Put("src/a.txt", "alpha");
    folder.Put("src/sub/deep/b.lua", "beta");
    folder.Put("src/a.txt.meta", "m");
    folder.Put("src/.hidden", "h");
    folder.Put("src/sub/.also_hidden", "h");
    folder.Put("src/.vscode/settings.json", "{}");
    folder.Put("src/sub/x.iml", "i");
    const Entries expected = {{"a.txt", "alpha"}, {"sub/deep/b.lua", "beta"}};
    // A trailing slash on the source must not change the entry names, which start right below the
    // folder.
    for (const std::string& source : {folder / "src", folder / "src/"}) {
        const std::string target = folder / "out/pack.zip";
        std::filesystem::create_directories(folder.Path() / "out");
        // The old content is not a zip at all, so it has to be replaced and cannot be opened and
        // extended.
        folder.Put("out/pack.zip", "an older archive that is replaced");
        Util::PackZip(source, target);
        EXPECT_EQ(ReadArchive(target), expected) << source;
    }
}

TEST(UtilPackZip, AnEmptyFolderGivesAnEmptyArchive) {
    TempFolder folder;
    std::filesystem::create_directories(folder.Path() / "empty");
    Util::PackZip(folder / "empty", folder / "empty.zip");
    EXPECT_EQ(ReadArchive(folder / "empty.zip"), Entries{});
}

TEST(UtilZipFolder, SkipsReleaseAndDevelopArchivesInsideTheFolder) {
    TempFolder folder;
    folder.Put("game/a.txt", "alpha");
    folder.Put("game/sub/b.txt", "beta");
    folder.Put("game/develop.zip", "old");
    const Entries expected = {{"a.txt", "alpha"}, {"sub/b.txt", "beta"}};
    // The target lies inside the folder being packed. This first run has to leave out develop.zip,
    // and the second also the release.zip made here.
    Util::ZipFolder(folder / "game", folder / "game/release.zip");
    EXPECT_EQ(ReadArchive(folder / "game/release.zip"), expected);
    // The archive now lies in the folder; the next one must not contain it.
    Util::ZipFolder(folder / "game/", folder / "game/release.zip");
    EXPECT_EQ(ReadArchive(folder / "game/release.zip"), expected);
}

TEST(UtilZipFolder, AMissingFolderRaises) {
    TempFolder folder;
    EXPECT_THROW(Util::ZipFolder(folder / "missing", folder / "out.zip"), Engine::IoError);
}

}  // namespace
}  // namespace Korvane
