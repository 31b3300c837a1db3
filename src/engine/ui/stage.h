#pragma once
/// The stage: holds the root, turns device input into UI events (touches with their phases, the
/// mouse as finger 0, the wheel, keys and text), knows what each finger touches, holds the focus
/// and has the UI drawn. It lives on two scene objects of the persistent scene: "Stage", whose
/// StageEngine pumps it each frame, and "Stage Camera", which draws the UI after the scene's
/// cameras. Disposing it disposes every UI object on it; the next use makes a new one.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/handle.h"
#include "core/math/vector.h"
#include "engine/scene/component.h"
#include "engine/ui/draw_list.h"
#include "engine/ui/painter.h"

namespace Engine {
class Camera;
class Player;
class SceneObject;
}  // namespace Engine

namespace Engine::UI {

class Object;
class Root;

/// Something else that the stage draws in its pass: the engine's own controls under the
/// toolkit's root, immediate labels over it. Layers are kept for the process, so they outlive a
/// disposed stage.
class StageLayer {
public:
    /// Layers of this order and above draw over the toolkit's root.
    static constexpr int32_t kAboveToolkit = 1 << 30;

    virtual ~StageLayer() = default;
    /// Draw order among layers, lower first, taken when the layer joins.
    virtual int32_t layerOrder() const = 0;
    /// Changes whenever what the layer draws changes; the stage redraws only then.
    virtual uint64_t DrawSignature() = 0;
    virtual void Collect(DrawList& list) = 0;
};

class Stage {
public:
    /// The stage, made on first use (and again after a dispose, or for a new player).
    static Stage& Instance();
    static bool HasInstance();
    /// Disposes every object on the stage, the root and the stage's scene objects.
    static void Dispose();
    const std::shared_ptr<Root>& root() const { return root_; }

    /// The object the finger touches now, or none; finger 0 is also the mouse.
    std::shared_ptr<Object> touchTarget(int32_t fingerId) const;
    /// Whether the finger (or the mouse for 0) is over a UI object.
    bool IsTouchOnUI(int32_t fingerId) const { return touchTarget(fingerId) != nullptr; }
    /// The deepest touchable object at a point in stage pixels (origin top left, y down).
    std::shared_ptr<Object> HitTest(const Vector2& stagePoint) const;

    std::shared_ptr<Object> focus() const { return focus_.lock(); }
    void SetFocus(const std::shared_ptr<Object>& object);

    /// The stage's size in pixels.
    int32_t stageWidth() const;
    int32_t stageHeight() const;

    /// One frame of input: touches, hover, wheel and keys become events.
    void ProcessInput();
    /// Rebuilds the draw list when any object changed, and hands it to the painter.
    void Paint();
    const Painter& painter() const { return painter_; }
    /// How many times the draw list was rebuilt.
    uint64_t rebuilds() const { return rebuilds_; }
    const DrawList& drawList() const { return list_; }

    /// Layers join while they can draw; the same layer twice counts once.
    static void AddLayer(StageLayer* layer);
    static void RemoveLayer(StageLayer* layer);
    /// In draw order.
    static const std::vector<StageLayer*>& Layers();

    SceneObject* engineObject() const;
    SceneObject* cameraObject() const;

    ~Stage();

private:
    Stage();
    void Collect(Object& object, const Affine& parent, float alpha, const std::optional<Rect>& clip);
    void TouchBegan(int32_t finger, const Vector2& at);
    void TouchMoved(int32_t finger, const Vector2& at);
    void TouchEnded(int32_t finger, const Vector2& at, bool canceled);
    void Hover(const Vector2& at);
    void Keys();
    uint64_t ShownSignature(const Object& object) const;

    struct Finger {
        std::weak_ptr<Object> target;
        Vector2 position;
    };
    std::shared_ptr<Root> root_;
    Ref<SceneObject> engineObject_;
    Ref<SceneObject> cameraObject_;
    Player* player_ = nullptr;
    std::map<int32_t, Finger> fingers_;
    std::weak_ptr<Object> hover_;
    std::weak_ptr<Object> focus_;
    Painter painter_;
    DrawList list_;
    uint64_t paintedChanges_ = ~0ull;
    uint64_t paintedShown_ = 0;
    uint64_t rebuilds_ = 0;
};

/// Pumps the stage: its input in Update, its drawing in LateUpdate, and the tweens in the frame's
/// animation stage.
class StageEngine : public Engine::Component {
public:
    void Awake() override;
    void Update() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    int hook_ = 0;
    Player* player_ = nullptr;
};

/// The camera that draws the UI: orthographic over the screen in stage pixels, after every other
/// camera, clearing only depth and drawing no renderers of its own.
class StageCamera : public Engine::Component {
public:
    /// Puts the camera's settings back for the current screen.
    void ApplySettings();
    void LateUpdate() override { ApplySettings(); }
};

}  // namespace Engine::UI
