#pragma once
/// The baked soldier in a loaded bundle, a headless player drawing 64 x 48 pixels through a main
/// camera, and units made from the soldier's template. The camera shows 10 units from bottom to
/// top around the origin, and units stand at (0, -3) scaled by 2, so their body spans y -3..-1 and
/// their arm, at rest, y -1..1.
#include <memory>
#include <string>
#include <vector>

#include "baker.h"
#include "engine/assets/asset_bundle.h"
#include "engine/assets/bundle_format.h"
#include "engine/assets/object_template.h"
#include "engine/bundle_files.h"
#include "engine/render_fixture.h"
#include "engine/scene/transform.h"
#include "presentation/skinning/ossivar_player.h"
#include "presentation/skinning/ossivar_player_mono.h"
#include "support/declare_host_types.h"
#include "support/temp_folder.h"

namespace Korvane::Testing {

inline Engine::Color32 kGreen{0, 255, 0, 255};
inline Engine::Color32 kRed{255, 0, 0, 255};
inline Engine::Color32 kBlack{0, 0, 0, 255};

class Skinning : public Engine::Testing::RenderTest {
protected:
    Skinning() {
        Engine::Testing::DeclarePresentationTypes();
        Engine::App::SetTargetFrameRate(30);
        camera = MakeCamera();
        camera->GetSceneObject()->SetTag("MainCamera");
        bundle = Load(Bake::BakeSoldier());
    }
    ~Skinning() override { Engine::AssetBundle::UnloadAllAssetBundles(true); }

    /// A bundle of the files, loaded.
    std::shared_ptr<Engine::AssetBundle> Load(const std::vector<Bake::BakedFile>& files,
                                              const std::string& name = "baked") {
        Engine::BundleWriter writer;
        for (const auto& f : files)
            writer.Add(f.name, f.type, Engine::ToBytes(f.bytes));
        const std::string path = folder / name;
        Engine::Testing::WriteFile(path, writer.Finish());
        return Engine::AssetBundle::LoadFromFile(path);
    }

    /// A unit of the soldier's template, at x on the ground line of the view.
    OssivarPlayerMono* Unit(float x = 0, const std::shared_ptr<Engine::AssetBundle>& from = nullptr) {
        auto unit = (from ? from : bundle)->LoadAsset<Engine::ObjectTemplate>("soldier_unit");
        Engine::SceneObject* object = Engine::Instantiate(*unit);
        object->GetTransform()->SetPosition(Engine::Vector3(x, -3, 0));
        object->GetTransform()->SetLocalScale(Engine::Vector3(2, 2, 2));
        return object->GetComponent<OssivarPlayerMono>();
    }

    /// A point of the world as a pixel of the frame.
    Engine::Color32 At(float x, float y) const {
        return Pixel(static_cast<int32_t>(kWidth / 2 + x * 4.8f), static_cast<int32_t>(kHeight / 2 + y * 4.8f));
    }

    void Frames(int count) {
        for (int i = 0; i < count; ++i)
            player.Frame();
    }

    Korvane::Testing::TempFolder folder;
    Engine::Testing::ErrorLog log;
    Engine::Camera* camera = nullptr;
    std::shared_ptr<Engine::AssetBundle> bundle;
};

}  // namespace Korvane::Testing
