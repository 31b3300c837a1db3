#pragma once
/// Turns a draw list into meshes that the stage camera draws after the scene's cameras, one mesh
/// and one draw per batch. The meshes are kept between frames, and a rebuilt list refills only the
/// meshes of batches that changed, so an unchanged UI uploads nothing; `uploads` counts the meshes
/// refilled.
#include <cstdint>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "engine/ui/draw_list.h"

namespace Engine {
class CommandBuffer;
class Material;
class Mesh;
class Shader;
class Texture;
}  // namespace Engine

namespace Engine::UI {

class Painter {
public:
    Painter();
    ~Painter();

    /// Refills the meshes from the list and records their draws.
    void Upload(const DrawList& list);
    /// The draws, for a camera to run after everything else.
    const std::shared_ptr<CommandBuffer>& commands() const { return commands_; }
    uint64_t uploads() const { return uploads_; }
    int32_t batchCount() const { return batches_; }

private:
    std::shared_ptr<Material> MaterialFor(const DrawList::Batch& batch);

    std::shared_ptr<CommandBuffer> commands_;
    std::vector<std::shared_ptr<Mesh>> meshes_;
    std::vector<DrawList::Batch> kept_;  // what each mesh holds
    std::map<std::pair<const Texture*, bool>, std::pair<std::weak_ptr<Texture>, std::shared_ptr<Material>>> materials_;
    uint64_t uploads_ = 0;
    int32_t batches_ = 0;
};

/// The toolkit's shader: texture times vertex colour, blended by alpha over everything, with a
/// GRAYED keyword that draws in grey.
std::shared_ptr<Shader> UIShader();

}  // namespace Engine::UI
