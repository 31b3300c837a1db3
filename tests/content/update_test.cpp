/*
 * Checks how the update code reads its two text inputs, the version list and the version number,
 * without files or servers. A list line with a bad shape or path is skipped, while a bad size
 * rejects the whole list. Version reading is lenient in the constructor and strict in ParseStrict.
 */
#include <gtest/gtest.h>

#include "content/update/file_version.h"
#include "content/update/version.h"

namespace Korvane::Testing {
namespace {

// Has the 32 characters of an MD5 in hex, so the checksum field is not what fails a line.
const std::string md5a(32, 'a');
const std::string md5b(32, 'b');

TEST(VersionList, LinesBecomeEntriesAndBadOnesAreSkipped) {
    const std::string list = "Bundles/Android/ui=" + md5a + "=2048\n" +  // kept
                             "two=fields\n" +                            // wrong field count
                             "four=" + md5a + "=1=2\n" +                 // wrong field count
                             "\n" +                                      // empty
                             "../escape=" + md5a + "=1\n" +              // leaves the root
                             "/etc/passwd=" + md5a + "=1\n" +            // absolute
                             "dup=" + md5a + "=1\n" + "dup=" + md5b + "=7\n";
    // Eight lines leave two entries. The download address is base, name and checksum, as in
    // base/name.md5.
    const auto files = FileVersionList::parse("http://cdn/1.2", list);
    ASSERT_EQ(files.size(), 2u);
    const FileVersion& ui = files.at("Bundles/Android/ui");
    EXPECT_EQ(ui.Url, "http://cdn/1.2/Bundles/Android/ui." + md5a);
    EXPECT_EQ(ui.Size, 2048);
    EXPECT_EQ(ui.Priority, 0);
    EXPECT_EQ(files.at("dup").MD5, md5b) << "of a repeated name the last line counts";
    EXPECT_EQ(files.at("dup").Size, 7);
    EXPECT_EQ(files.begin()->first, "Bundles/Android/ui") << "list order is kept";
}

TEST(VersionList, ASizeThatIsNoNumberRejectsTheList) {
    EXPECT_THROW(FileVersionList::parse("h", "a=" + md5a + "=12kb"), VersionListError);
    EXPECT_THROW(FileVersionList::parse("h", "a=" + md5a + "=-3"), VersionListError);
}

TEST(Version, PartsAndStrictForm) {
    const Version v(" 1.4.7\n");
    EXPECT_EQ(v.String, "1.4.7");
    EXPECT_EQ(v.Main, 1);
    EXPECT_EQ(v.Sub, 4);
    EXPECT_EQ(v.Fix, 7);
    // The empty middle part and the letter both become 0, where ParseStrict would refuse the text.
    const Version partial("2..x");
    EXPECT_EQ(partial.Main, 2);
    EXPECT_EQ(partial.Sub, 0);
    EXPECT_EQ(partial.Fix, 0);
    for (const char* bad : {"1.2", "1.2.3.4", "1.x.3", "", "1..3", "a.b.c"})
        EXPECT_FALSE(Version::ParseStrict(bad)) << bad;
    EXPECT_TRUE(Version::ParseStrict("1.2.10"));
}

}  // namespace
}  // namespace Korvane::Testing
