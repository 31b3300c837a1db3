// Fuzz target of the asset loaders: any bytes under any of the render layer's type tags must give
// an asset or a logged error, and never crash, hang or allocate by a size they do not hold.
#include <cstddef>
#include <cstdint>

#include "engine/assets/asset.h"
#include "engine/assets/asset_loaders.h"
#include "engine/render/render_assets.h"
#include "engine/scene/log.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool ready = [] {
        Engine::Debug::SetConsole(false);
        Engine::RegisterRenderAssets();
        return true;
    }();
    (void)ready;
    // Shaders are left out: compiling needs a window.
    static const char* const types[] = {"texture", "cubemap", "sprite", "spriteatlas", "mesh", "material", "font"};
    if (size < 1) return 0;
    Engine::AssetLoadContext context;
    context.name = "fuzz";
    context.type = types[data[0] % (sizeof(types) / sizeof(types[0]))];
    context.source = "fuzz";
    Engine::AssetLoaders::Load(Engine::ByteSpan(data + 1, size - 1), context);
    return 0;
}
