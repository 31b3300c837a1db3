// Restarting again and again in one process leaves nothing behind: scene objects, loaded bundles,
// open files, threads and memory stay level.
#include <malloc.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <vector>

#include "boot_fixture.h"
#include "engine/scene/world.h"

namespace Korvane::Testing {
namespace {

struct Level {
    size_t objects = 0;
    size_t bundles = 0;
    size_t contentFiles = 0;  // open files of the package and data folders
    size_t descriptors = 0;   // every open descriptor, the servers' and the HTTP pool's sockets too
    size_t threads = 0;
    size_t heapBytes = 0;
};

size_t Entries(const char* folder) {
    size_t n = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder))
        ++n;
    return n;
}

size_t OpenFilesBelow(const std::filesystem::path& root) {
    size_t n = 0;
    for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) {
        std::error_code error;
        if (std::filesystem::read_symlink(entry.path(), error).string().starts_with(root.string())) ++n;
    }
    return n;
}

Level Measure(const std::filesystem::path& root) {
    return {Engine::World::Current().ObjectCount(),
            Engine::AssetBundle::GetAllLoadedAssetBundles().size(),
            OpenFilesBelow(root),
            Entries("/proc/self/fd"),
            Entries("/proc/self/task"),
            mallinfo2().uordblks};
}

TEST_F(Boot, TwoHundredRestartsLeaveTheProcessLevel) {
#if defined(__SANITIZE_THREAD__)
    // A level is a count over many rounds, which the thread sanitizer makes last minutes; the
    // threads of a restart are checked by the other restart tests.
    GTEST_SKIP() << "the level is measured in the other builds";
#endif
    Main& main = StartMain();
    int entries = 0;
    const auto restartOnce = [&] {
        main.Restart();
        entries += 1;
        return FramesUntil([&] { return Count("inits") == entries && InGame(); });
    };
    ASSERT_TRUE(FramesUntil([&] { return InGame(); }));
    entries = 1;
    // The first restarts fill the caches that every later one reuses.
    for (int i = 0; i < 10; ++i)
        ASSERT_TRUE(restartOnce());
    std::vector<Level> levels;
    for (int i = 0; i < 200; ++i) {
        ASSERT_TRUE(restartOnce()) << "restart " << i;
        levels.push_back(Measure(folder.Path()));
    }
    const Level& before = levels.front();
    const Level& after = levels.back();
    EXPECT_EQ(after.objects, before.objects);
    EXPECT_EQ(after.bundles, before.bundles);
    EXPECT_EQ(after.contentFiles, before.contentFiles);
    EXPECT_EQ(after.threads, before.threads);
    // Connection pools and buffers come and go with the timing (the heap by a megabyte and more
    // from one restart to the next), so these are the least over the first twenty restarts and
    // over the last twenty. A descriptor lost a restart would add 180; a leak of one Lua
    // environment, one UI stage or one loading screen a restart, far more than 2 MiB.
    const auto least = [&](auto member, size_t from) {
        size_t n = SIZE_MAX;
        for (size_t i = from; i < from + 20; ++i)
            n = std::min(n, levels[i].*member);
        return n;
    };
    EXPECT_LE(least(&Level::descriptors, 180), least(&Level::descriptors, 0) + 4);
    EXPECT_LT(least(&Level::heapBytes, 180), least(&Level::heapBytes, 0) + (2u << 20));
    EXPECT_EQ(Count("disposals"), 210);
}

}  // namespace
}  // namespace Korvane::Testing
