/*
 * Packs two versions of a small game into a temporary folder, publishes both on a content server
 * in the same process and fetches from it over loopback HTTP. Answers are judged against the
 * packed files on disk and against the version list, which also supplies the md5 that ends a
 * file's URL. The server keeps faults and request counts under the name without md5 or version, so
 * a test's earlier fetches add to its later counts. The parsing of fault texts is tested without a
 * server.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <httplib.h>

#include <filesystem>
#include <thread>

#include "content_server.h"
#include "framework/util.h"
#include "packer.h"
#include "support/temp_folder.h"

namespace Korvane::Server {
namespace {

namespace fs = std::filesystem;
using Korvane::Testing::ReadBytes;

/// One answer as the client saw it: complete or cut, with the body bytes that arrived.
struct Fetched {
    // Tells of the transfer alone: a finished 404 or 500 is complete too.
    bool complete = false;
    // Stays 0 when no response headers arrived.
    int status = 0;
    std::string body;
    int pieces = 0;  // times the body grew
};

class DevelopmentContentServer : public ::testing::Test {
protected:
    /// Versions 1.0.0 and 1.0.1 of a small game, as korvane-pack writes them; only the Lua
    /// sources differ.
    DevelopmentContentServer() {
        folder.Put("source/bundles.json", R"([{"Dir": "Assets/BundleResources/ui", "Strategy": 1},
            {"Dir": "Assets/BundleResources/dynamicres/skins", "Strategy": 1}])");
        folder.Put("source/BundleResources/ui/loading.txt", "loading");
        // Big enough to be cut after 1000 bytes and to be sent in several paced pieces. Lying
        // directly in ui, the file becomes a bundle of its own, ui/atlas.txt.
        folder.Put("source/BundleResources/ui/atlas.txt", std::string(40000, 'a'));
        folder.Put("source/BundleResources/dynamicres/skins/gold/coat.txt", "gold");
        folder.Put("source/package/version.txt", "1.0.0");
        folder.Put("source/Lua/init.lua", "return 1");
        Pack::PackContent({folder.Path() / "source", folder.Path() / "v100", "Android"});
        // Must come between the two packs: both read the same source folder, and this one file
        // makes them differ. version.txt stays at 1.0.0, as Publish is told the version
        // separately.
        folder.Put("source/Lua/init.lua", "return 2");
        Pack::PackContent({folder.Path() / "source", folder.Path() / "v101", "Android"});
        content.Publish("1.0.0", folder.Path() / "v100/server");
        content.Publish("1.0.1", folder.Path() / "v101/server");
    }

    Fetched Fetch(const std::string& path) {
        Fetched got;
        const auto result = http.Get(
            path.c_str(),
            [&](const httplib::Response& response) {
                // Taken from the headers, because a transfer that is cut later yields no response
                // object to read the status from.
                got.status = response.status;
                return true;
            },
            [&](const char* data, size_t size) {
                got.body.append(data, size);
                ++got.pieces;
                return true;
            });
        got.complete = static_cast<bool>(result);
        // The receiver normally gets the body; this covers an answer whose body was left in the
        // response instead.
        if (result && got.body.empty()) got.body = result->body;
        return got;
    }

    /// name -> {md5, size} of a version list as the server gives it.
    std::map<std::string, std::pair<std::string, int64_t>> VersionList(const std::string& version) {
        const Fetched list = Fetch("/1.0/Bundles/Android/version_list." + version);
        // EXPECT rather than ASSERT, which cannot be used in a function that returns a value.
        EXPECT_EQ(list.status, 200) << version;
        std::map<std::string, std::pair<std::string, int64_t>> files;
        std::istringstream lines(Util::Unzip(Engine::AsBytes(list.body)));
        for (std::string line; std::getline(lines, line);) {
            // A line reads name=md5=size. For "Bundles/Android/confs=ab12=345", a is 21 and b is
            // 26, so the md5 is the 4 characters from 22 and the size starts at 27.
            const size_t a = line.find('='), b = line.rfind('=');
            files[line.substr(0, a)] = {line.substr(a + 1, b - a - 1), std::stoll(line.substr(b + 1))};
        }
        return files;
    }

    std::string FileText(const fs::path& file) const {
        const Engine::Bytes bytes = ReadBytes(file);
        return std::string(Engine::AsText(bytes));
    }

    // Flips the bits of the bytes, as the "wrong" fault does: 'a' (0x61) becomes 0x9E. The length
    // stays the same, so only the content gives the fault away.
    static std::string Inverted(std::string bytes) {
        for (char& c : bytes)
            c = static_cast<char>(~c);
        return bytes;
    }

    // The order of these members matters: the client's initializer reads the port of a server that
    // must already exist, and on destruction the server goes before the folder it serves from.
    Korvane::Testing::TempFolder folder;
    ContentServer content;
    httplib::Client http{"127.0.0.1", content.Port()};
};

TEST_F(DevelopmentContentServer, ServesEveryFileOfEachVersionListByNameAndMd5) {
    const auto current = VersionList("1.0.1");
    const auto previous = VersionList("1.0.0");
    // Keeps the loop below from passing on an empty or nearly empty list.
    ASSERT_GE(current.size(), 5u);
    for (const auto& [name, file] : current) {
        SCOPED_TRACE(name);
        const Fetched got = Fetch("/1.0/" + name + "." + file.first);
        EXPECT_EQ(got.status, 200);
        EXPECT_EQ(static_cast<int64_t>(got.body.size()), file.second);
        EXPECT_EQ(Util::md5ForBytes(Engine::AsBytes(got.body)), file.first);
    }
    // A client still on 1.0.0 finds the files that 1.0.1 replaced under their old md5.
    const std::string lua = "Bundles/Android/lgame/init";
    // With equal md5s the next fetch could not tell the old file from the new one.
    ASSERT_NE(previous.at(lua).first, current.at(lua).first);
    EXPECT_EQ(Fetch("/1.0/" + lua + "." + previous.at(lua).first).body, FileText(folder.Path() / "v100/package" / lua));
    // On-demand bundles lie under their plain names.
    EXPECT_EQ(Fetch("/1.0/Bundles/Android/dynamicres/skins/gold").body,
              FileText(folder.Path() / "v101/server/Bundles/Android/dynamicres/skins/gold"));
}

TEST_F(DevelopmentContentServer, AnswersNothingOutsideThePublishedTrees) {
    // Two real files to reach for, so a 404 means refusal and not mere absence. Seen from
    // v101/server, one ".." leads to v101/secret.txt, and three from its Bundles folder lead to
    // the outer secret.txt.
    folder.Put("secret.txt", "secret");
    folder.Put("v101/secret.txt", "secret");
    // A valid md5, so the request under /1.1/ can fail only for its line.
    const auto md5 = VersionList("1.0.1").at("Bundles/Android/confs").first;
    for (const std::string& path : std::vector<std::string>{
             "/1.1/Bundles/Android/version_list.1.0.1",  // another line
             "/1.0/Bundles/Android/version_list.1.0.7",  // not published
             "/1.0/Bundles/Android/confs." + std::string(32, '0'),
             "/1.1/Bundles/Android/confs." + md5,
             "/1.0/../secret.txt",
             "/1.0/%2E%2E/secret.txt",
             "/1.0/Bundles/%2e%2e/%2e%2e/%2e%2e/secret.txt",
             "/1.0//secret.txt",
             "/secret.txt",
         }) {
        EXPECT_EQ(Fetch(path).status, 404) << path;
    }
    // The counterpart: the same name and md5 are served under the right line.
    EXPECT_EQ(Fetch("/1.0/Bundles/Android/confs." + md5).status, 200);
    // A version needs three parts, and the published folder must exist.
    EXPECT_THROW(content.Publish("1.0", folder.Path()), std::invalid_argument);
    EXPECT_THROW(content.Publish("1.0.2", folder.Path() / "none"), std::invalid_argument);
}

TEST_F(DevelopmentContentServer, SpoilsTheAnswersForANameAsItsFaultSays) {
    const auto files = VersionList("1.0.1");
    const std::string name = "Bundles/Android/ui/atlas.txt";
    const std::string path = "/1.0/" + name + "." + files.at(name).first;
    const std::string bytes = FileText(folder.Path() / "v101/package" / name);
    struct Case {
        const char* fault;
        bool complete;
        int status;
        std::string body;
    };
    // A cut answer still has status 200, since the headers leave before the body breaks off.
    // "cut:0" sends headers and no body, and "wrong,cut:10" applies both faults to one answer.
    const Case cases[] = {
        {"404", true, 404, ""},
        {"500", true, 500, ""},
        {"cut:1000", false, 200, bytes.substr(0, 1000)},
        {"cut:0", false, 200, ""},
        {"wrong", true, 200, Inverted(bytes)},
        {"wrong,cut:10", false, 200, Inverted(bytes.substr(0, 10))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fault);
        // Replaces the fault of the case before, so faults do not pile up.
        content.SetFault(name, ParseFault(c.fault));
        const Fetched got = Fetch(path);
        EXPECT_EQ(got.complete, c.complete);
        EXPECT_EQ(got.status, c.status);
        // The body of an error answer is left open.
        if (c.status == 200) {
            EXPECT_EQ(got.body, c.body);
        }
    }

    // A counted fault lifts; "*" spoils what has no fault of its own.
    content.SetFault(name, ParseFault("500,times:2"));
    // The name's own fault comes first: two answers of 500 use up its count, then the third
    // request falls through to this 404. The skins bundle has no fault of its own and gets 404 at
    // once.
    content.SetFault("*", ParseFault("404"));
    EXPECT_EQ(Fetch(path).status, 500);
    EXPECT_EQ(Fetch(path).status, 500);
    EXPECT_EQ(Fetch(path).status, 404);
    EXPECT_EQ(Fetch("/1.0/Bundles/Android/dynamicres/skins/gold").status, 404);
    content.ClearFaults();
    EXPECT_EQ(Fetch(path).body, bytes);
    // 6 cases, the three spoiled fetches and the good one make 10. Failed answers count,
    // ClearFaults leaves the counter alone, and the skins request goes under its own name.
    EXPECT_EQ(content.Requests(name), static_cast<int>(std::size(cases)) + 4);

    // The version list goes by its name without the version: wrong bytes are no gzip.
    content.SetFault("Bundles/Android/version_list", ParseFault("wrong"));
    const Fetched list = Fetch("/1.0/Bundles/Android/version_list.1.0.1");
    EXPECT_EQ(list.body, Inverted(FileText(folder.Path() / "v101/server/Bundles/Android/version_list")));
    // The first request was the VersionList call at the top of the test.
    EXPECT_EQ(content.Requests("Bundles/Android/version_list"), 2);
}

TEST_F(DevelopmentContentServer, PacesASlowFileAndCutsItShortOnStop) {
    const auto files = VersionList("1.0.1");
    const std::string name = "Bundles/Android/ui/atlas.txt";
    const std::string path = "/1.0/" + name + "." + files.at(name).first;
    // 40 KB at 200 KB a second: pieces of a tenth of that, a tenth of a second apart.
    content.SetFault(name, ParseFault("rate:200000"));
    const Fetched paced = Fetch(path);
    EXPECT_TRUE(paced.complete);
    EXPECT_EQ(Util::md5ForBytes(Engine::AsBytes(paced.body)), files.at(name).first);
    EXPECT_GE(paced.pieces, 2);

    // 10 bytes every tenth of a second: 40 KB would take well over six minutes, so Stop is sure to
    // find the answer under way.
    content.SetFault(name, ParseFault("rate:100"));
    // Atomic because the client thread adds to it while this thread polls it. The plain bool below
    // is read only after the join.
    std::atomic<size_t> arrived = 0;
    bool complete = true;
    std::thread client([&] {
        httplib::Client slow("127.0.0.1", content.Port());
        complete = static_cast<bool>(slow.Get(path.c_str(), [&](const char*, size_t size) {
            arrived += size;
            return true;
        }));
    });
    // Stop has to hit an answer that has begun, not a request still on its way.
    while (arrived == 0)
        std::this_thread::yield();
    // Must come before the join, which would otherwise wait for the whole slow transfer.
    content.Stop();
    client.join();
    EXPECT_FALSE(complete);
    EXPECT_LT(arrived, files.at(name).second);
}

TEST(ContentFault, ReadsTheCommandLineFormAndNamesTheItemAtFault) {
    // The values are, in order, status, cut, wrong, rate and times. No cut is -1 rather than 0,
    // because "cut:0" is a valid fault that sends no body.
    const std::pair<const char*, Fault> good[] = {
        {"404", {404}},
        {"500,times:3", {500, -1, false, 0, 3}},
        {"cut:4096", {0, 4096}},
        {"wrong,rate:1000", {0, -1, true, 1000}},
    };
    for (const auto& [spec, fault] : good)
        EXPECT_EQ(ParseFault(spec), fault) << spec;
    // A rate or count of 0 is refused, unlike a cut at 0, and "wrong" takes no value. The message
    // has to quote the item, even the empty one as "".
    for (const char* bad : {"", "200", "600", "cut", "cut:-1", "cut:x", "rate:0", "times:0", "wrong:1", "slow"}) {
        try {
            ParseFault(bad);
            ADD_FAILURE() << bad;
        } catch (const std::invalid_argument& e) {
            EXPECT_THAT(e.what(), ::testing::HasSubstr(std::string("\"") + bad + "\"")) << bad;
        }
    }
}

}  // namespace
}  // namespace Korvane::Server
