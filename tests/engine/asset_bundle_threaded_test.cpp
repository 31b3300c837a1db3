/*
 * Writes twelve small bundle files, opens them all asynchronously, starts asset loads on every
 * second one, then checks that each request ends with the text of its own bundle. Bundle i holds
 * the number i as text, so a result handed to the wrong request shows up as a wrong number.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "engine/assets/asset_bundle.h"
#include "engine/assets/text_asset.h"
#include "engine/bundle_files.h"
#include "engine/scene/player.h"

namespace Engine {
namespace {

// Many opens and loads in flight at once, some finished by reading them, the rest by frames.
TEST(BundleWorkers, OverlappingRequestsEachFinishOnceWithTheirOwnResult) {
    Korvane::Testing::TempFolder folder;
    Player player(PlayerOptions{true});
    constexpr int kCount = 12;
    std::vector<std::shared_ptr<AssetBundleCreateRequest>> opens;
    for (int i = 0; i < kCount; ++i) {
        const std::string path = folder / ("b" + std::to_string(i));
        // Bundle i has i filler bytes in front and is opened at offset i, so the requests differ
        // in offset as well as in path.
        Testing::WriteFile(path, Testing::MakeBundle({{"t", "text", std::to_string(i)}}, static_cast<size_t>(i)));
        opens.push_back(AssetBundle::LoadFromFileAsync(path, 0, static_cast<uint64_t>(i)));
    }
    std::vector<std::shared_ptr<AssetBundleRequest>> loads;
    for (int i = 0; i < kCount; i += 2) {
        auto bundle = opens[static_cast<size_t>(i)]->assetBundle();
        ASSERT_TRUE(bundle);
        loads.push_back(bundle->LoadAssetAsync("t"));
    }
    auto pending = [&] {
        for (const auto& o : opens) {
            if (!o->isDone()) return true;
        }
        for (const auto& l : loads) {
            if (!l->isDone()) return true;
        }
        return false;
    };
    for (int frame = 0; frame < 5000 && pending(); ++frame) {
        player.Frame();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // Stops here if anything is still running: reading a result below could finish a request and
    // hide that the frames had not.
    ASSERT_FALSE(pending());
    for (int i = 0; i < kCount; ++i) {
        auto text = opens[static_cast<size_t>(i)]->assetBundle()->LoadAsset<TextAsset>("t");
        ASSERT_TRUE(text);
        EXPECT_EQ(text->text(), std::to_string(i));
    }
    for (size_t i = 0; i < loads.size(); ++i) {
        // Only even bundles were loaded from, so loads[i] belongs to opens[2 * i]: loads[3] must
        // carry "6".
        EXPECT_EQ(std::dynamic_pointer_cast<TextAsset>(loads[i]->asset())->text(), std::to_string(i * 2));
    }
    AssetBundle::UnloadAllAssetBundles(true);
}

}  // namespace
}  // namespace Engine
