/*
 * Drives the UI each frame: StageEngine::Update turns device input into events, and LateUpdate
 * paints. Painting first folds the visible tree and the layers into a signature, and rebuilds the
 * draw list only when that or the objects' change count has moved. A listener may dispose the
 * stage in the middle of a step, so both steps go through RunStep, which keeps the old stage in
 * Retired until the outermost step has ended. Layers are registered for the process, not for one
 * stage, and outlive it.
 */
#include "engine/ui/stage.h"

#include <algorithm>

#include "engine/device/device.h"
#include "engine/device/input.h"
#include "engine/render/camera.h"
#include "engine/scene/player.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/root.h"
#include "engine/ui/tween.h"

namespace Engine::UI {

namespace {

std::unique_ptr<Stage>& TheStage() {
    static std::unique_ptr<Stage> stage;
    return stage;
}

/// Stages disposed while their own input or painting ran (a listener disposed the stage); they go
/// once that call has returned.
std::vector<std::unique_ptr<Stage>>& Retired() {
    static std::vector<std::unique_ptr<Stage>> retired;
    return retired;
}

// The list does not own its layers: one must be taken out with RemoveLayer before it is destroyed,
// or Paint would call through a dangling pointer.
std::vector<StageLayer*>& LayerList() {
    static std::vector<StageLayer*> layers;
    return layers;
}

// The number of RunStep calls in progress. It is a count because steps can nest, and only the
// outermost may free the retired stages.
int& Busy() {
    static int busy = 0;
    return busy;
}

/// Runs a step of the current stage and keeps a stage disposed inside it alive until it returns.
template <class F>
void RunStep(F&& step) {
    ++Busy();
    // The count has to come down when a listener throws too, or it would never reach 0 again and
    // retired stages would pile up.
    try {
        step(Stage::Instance());
    } catch (...) {
        if (--Busy() == 0) Retired().clear();
        throw;
    }
    if (--Busy() == 0) Retired().clear();
}

// Input measures y from the bottom of the screen, the stage from the top: on a screen 1080 high, y
// 1000 becomes 80.
Vector2 ToStage(const Vector2& screen) {
    return {screen.x, static_cast<float>(Device::Info().screenHeight) - screen.y};
}

EventPtr MakeEvent(EventType type, const std::shared_ptr<Object>& initiator, const Vector2& at, int32_t touchId) {
    auto e = std::make_shared<EventContext>();
    e->type = type;
    e->initiator = initiator;
    e->position = at;
    e->touchId = touchId;
    return e;
}

// An object lies within itself, and a null object lies within nothing, so a touch released over
// empty space makes no click.
bool Within(const std::shared_ptr<Object>& object, const std::shared_ptr<Object>& ancestor) {
    for (std::shared_ptr<Object> at = object; at; at = at->parent())
        if (at == ancestor) return true;
    return false;
}

}  // namespace

Stage& Stage::Instance() {
    auto& stage = TheStage();
    if (stage) {
        // A stage of another player, or one whose engine object was destroyed, is done; the
        // scene objects of another player went with its world.
        const bool samePlayer = stage->player_ == Player::TryCurrent();
        if (!samePlayer) stage->engineObject_ = stage->cameraObject_ = {};
        // A stage made without a player never had an engine object, so a missing one counts only
        // when there is a player. Dispose empties the slot that `stage` refers to, which makes the
        // next line build a new stage.
        if (!samePlayer || (stage->player_ && !stage->engineObject_)) Dispose();
    }
    if (!stage) stage.reset(new Stage());
    return *stage;
}

bool Stage::HasInstance() { return TheStage() != nullptr; }

void Stage::AddLayer(StageLayer* layer) {
    auto& layers = LayerList();
    if (std::find(layers.begin(), layers.end(), layer) != layers.end()) return;
    layers.push_back(layer);
    // The sort is stable, so layers of equal order stay in the order they were added.
    std::stable_sort(layers.begin(), layers.end(),
                     [](const StageLayer* a, const StageLayer* b) { return a->layerOrder() < b->layerOrder(); });
}

void Stage::RemoveLayer(StageLayer* layer) { std::erase(LayerList(), layer); }

const std::vector<StageLayer*>& Stage::Layers() { return LayerList(); }

void Stage::Dispose() {
    auto& stage = TheStage();
    if (!stage) return;
    // The slot is emptied before the teardown, so HasInstance is already false for code that runs
    // during it, and a nested Dispose returns at once.
    std::unique_ptr<Stage> old = std::move(stage);
    old->root_->Dispose();
    if (old->engineObject_) DestroyImmediate(old->engineObject_.Get());
    if (old->cameraObject_) DestroyImmediate(old->cameraObject_.Get());
    // A running step still holds a reference to this stage, so it is parked instead of being
    // destroyed at the end of this function.
    if (Busy() > 0) Retired().push_back(std::move(old));
}

std::shared_ptr<Root> Root::Instance() { return Stage::Instance().root(); }

std::shared_ptr<Root> Root::TryInstance() { return Stage::HasInstance() ? Stage::Instance().root() : nullptr; }

// The slot is still empty while this runs, so nothing called from here may ask for
// Stage::Instance, which would start building another stage.
Stage::Stage() : player_(Player::TryCurrent()) {
    if (player_) {
        Scene* persistent = player_->GetWorld().PersistentScene();
        SceneObject* camera = SceneObject::Create("Stage Camera", persistent);
        camera->SetLayer(5);
        camera->AddComponent<Camera>();
        camera->AddComponent<StageCamera>()->ApplySettings();
        cameraObject_ = Ref<SceneObject>(camera);
        SceneObject* engine = SceneObject::Create("Stage", persistent);
        engine->SetLayer(5);
        engineObject_ = Ref<SceneObject>(engine);
    }
    root_ = std::make_shared<Root>();
    root_->name = "Root";
    root_->ApplyScreen(Device::Info().screenWidth, Device::Info().screenHeight);
    // ApplySettings, called above, found no instance yet and so could not attach the draws; that
    // is done here.
    if (cameraObject_)
        cameraObject_->GetComponent<Camera>()->AddCommandBuffer(CameraEvent::AfterEverything, painter_.commands());
    if (engineObject_) engineObject_->AddComponent<StageEngine>();
}

Stage::~Stage() = default;

SceneObject* Stage::engineObject() const { return engineObject_ ? engineObject_.Get() : nullptr; }
SceneObject* Stage::cameraObject() const { return cameraObject_ ? cameraObject_.Get() : nullptr; }

int32_t Stage::stageWidth() const { return Device::Info().screenWidth; }
int32_t Stage::stageHeight() const { return Device::Info().screenHeight; }

// A hit on the root itself counts as empty space and gives none.
std::shared_ptr<Object> Stage::HitTest(const Vector2& stagePoint) const {
    auto hit = root_->HitTest(stagePoint);
    return hit == root_ ? nullptr : hit;
}

// A finger that is already down belongs to the object it began on for as long as that is on the
// stage, wherever the finger is now. In the Began phase the record may be left from an earlier
// touch, so the position is tested instead. Finger 0 falls back to the mouse when no such touch
// exists.
std::shared_ptr<Object> Stage::touchTarget(int32_t fingerId) const {
    for (int32_t i = 0; i < Input::touchCount(); ++i) {
        const Touch t = Input::GetTouch(i);
        if (t.fingerId != fingerId) continue;
        if (auto it = fingers_.find(fingerId); it != fingers_.end() && t.phase != TouchPhase::Began) {
            if (auto captured = it->second.target.lock(); captured && captured->onStage()) return captured;
        }
        return HitTest(ToStage(t.position));
    }
    if (fingerId == 0 && Input::mousePresent()) {
        const Vector3 mouse = Input::mousePosition();
        return HitTest(ToStage(Vector2(mouse.x, mouse.y)));
    }
    return nullptr;
}

void Stage::SetFocus(const std::shared_ptr<Object>& object) {
    auto old = focus_.lock();
    if (old == object) return;
    // Set before the events go out, so a listener that asks for the same focus again returns at
    // the check above.
    focus_ = object;
    if (old && !old->isDisposed()) old->Dispatch(MakeEvent(EventType::FocusOut, old, {}, -1), false);
    if (object) object->Dispatch(MakeEvent(EventType::FocusIn, object, {}, -1), false);
}

// The finger is recorded before any listener runs. A touch on empty space is recorded without a
// target and clears the focus.
void Stage::TouchBegan(int32_t finger, const Vector2& at) {
    auto target = HitTest(at);
    fingers_[finger] = {target, at};
    SetFocus(target);
    if (target) target->Dispatch(MakeEvent(EventType::TouchBegin, target, at, finger), true);
}

// Stationary touches come through here as well and stop at the position check. The event goes to
// the object the touch began on, even after the finger has left it.
void Stage::TouchMoved(int32_t finger, const Vector2& at) {
    auto it = fingers_.find(finger);
    if (it == fingers_.end() || it->second.position == at) return;
    it->second.position = at;
    if (auto target = it->second.target.lock(); target && !target->isDisposed())
        target->Dispatch(MakeEvent(EventType::TouchMove, target, at, finger), true);
}

void Stage::TouchEnded(int32_t finger, const Vector2& at, bool canceled) {
    auto it = fingers_.find(finger);
    if (it == fingers_.end()) return;
    auto target = it->second.target.lock();
    // The record goes before the events, so listeners find this finger no longer held.
    fingers_.erase(it);
    if (!target || target->isDisposed()) return;
    target->Dispatch(MakeEvent(EventType::TouchEnd, target, at, finger), true);
    // The TouchEnd listener may have disposed the target, so it is checked again. A cancelled
    // touch gets its TouchEnd but no click.
    if (canceled || target->isDisposed()) return;
    // A click is a touch that ends over the object it began on (or one of its children).
    if (Within(HitTest(at), target)) target->Dispatch(MakeEvent(EventType::Click, target, at, finger), true);
}

// Walks both parent chains and skips the ancestors they share. Moving from button A to button B in
// one panel sends RollOut to A and RollOver to B, and the panel hears nothing.
void Stage::Hover(const Vector2& at) {
    auto now = HitTest(at);
    auto before = hover_.lock();
    if (now == before) return;
    hover_ = now;
    for (auto o = before; o; o = o->parent())
        if (!Within(now, o)) o->Dispatch(MakeEvent(EventType::RollOut, o, at, 0), false);
    for (auto o = now; o; o = o->parent())
        if (!Within(before, o)) o->Dispatch(MakeEvent(EventType::RollOver, o, at, 0), false);
}

void Stage::Keys() {
    // Read once: if a listener moves the focus, the remaining keys of this frame still go to this
    // object.
    auto target = focus_.lock();
    if (!target || target->isDisposed()) return;
    const auto send = [&](int32_t code, const std::string& text) {
        auto e = MakeEvent(EventType::KeyDown, target, {}, -1);
        e->keyCode = code;
        e->text = text;
        target->Dispatch(e, true);
    };
    // Key codes are ASCII below 128 and the named keys from the arrows to the mouse buttons.
    for (const auto& [first, last] : {std::pair{8, 127}, std::pair{273, 326}}) {
        for (int32_t code = first; code <= last; ++code)
            if (Input::GetKeyDown(static_cast<KeyCode>(code))) send(code, {});
    }
    // All text typed in the frame goes out as one event with key code 0, while the key events
    // above carry empty text.
    if (const std::string typed = Input::inputString(); !typed.empty()) send(0, typed);
}

void Stage::ProcessInput() {
    // Fitted before any hit test, so that points are tested against the present screen size.
    root_->ApplyScreen(Device::Info().screenWidth, Device::Info().screenHeight);
    for (int32_t i = 0; i < Input::touchCount(); ++i) {
        const Touch t = Input::GetTouch(i);
        const Vector2 at = ToStage(t.position);
        switch (t.phase) {
            case TouchPhase::Began:
                TouchBegan(t.fingerId, at);
                break;
            case TouchPhase::Moved:
            case TouchPhase::Stationary:
                TouchMoved(t.fingerId, at);
                break;
            case TouchPhase::Ended:
            case TouchPhase::Canceled:
                TouchEnded(t.fingerId, at, t.phase == TouchPhase::Canceled);
                break;
        }
    }
    if (Input::mousePresent()) {
        const Vector3 mouse = Input::mousePosition();
        const Vector2 at = ToStage(Vector2(mouse.x, mouse.y));
        Hover(at);
        if (const float wheel = Input::mouseScrollDelta().y; wheel != 0) {
            // Tested again, because listeners called by Hover may have changed the tree.
            if (auto target = HitTest(at)) {
                auto e = MakeEvent(EventType::MouseWheel, target, at, 0);
                e->wheelDelta = wheel;
                target->Dispatch(e, true);
            }
        }
    }
    Keys();
}

// Each step xors and then multiplies, so the order of the children counts as well as their number.
// The object's address is mixed in, which makes replacing one child by another show up.
uint64_t Stage::ShownSignature(const Object& object) const {
    // Deactivating an object's scene object hides it without telling the object, so the shown
    // state of the tree is folded into one number each frame.
    uint64_t signature = object.Shown() ? 1469598103934665603ull : 7ull;
    signature = (signature ^ reinterpret_cast<uintptr_t>(&object)) * 1099511628211ull;
    // Collect stops at the same test, so changes below a hidden object do not alter the signature.
    if (!object.Shown()) return signature;
    if (auto content = object.hostedContent()) signature = (signature ^ ShownSignature(*content)) * 1099511628211ull;
    if (const auto* component = dynamic_cast<const UI::Component*>(&object)) {
        for (const auto& child : component->children())
            signature = (signature ^ ShownSignature(*child)) * 1099511628211ull;
    }
    return signature;
}

// Adds an object's own look, then its hosted content, then its children, so later ones cover
// earlier ones. Placement and alpha build up on the way down: 0.5 inside 0.5 is drawn at 0.25, and
// an alpha of 0 ends the branch.
void Stage::Collect(Object& object, const Affine& parent, float alpha, const std::optional<Rect>& clip) {
    if (!object.Shown()) return;
    const Affine placement = parent * object.LocalPlacement();
    alpha *= object.alpha();
    if (alpha <= 0) return;
    list_.Append(object.Look(), placement, alpha, object.grayed(), clip);
    if (auto content = object.hostedContent()) Collect(*content, placement, alpha, clip);
    auto* component = dynamic_cast<UI::Component*>(&object);
    if (!component) return;
    std::optional<Rect> inner = clip;
    // The clip is the upright box around the four placed corners, so a 100 x 100 component turned
    // by 45 degrees clips to about 141 x 141. It applies to the children only; the component's own
    // look was added under the outer clip.
    if (component->clipChildren) {
        const Vector2 corners[] = {placement.Apply({0, 0}), placement.Apply({object.width(), 0}),
                                   placement.Apply({0, object.height()}),
                                   placement.Apply({object.width(), object.height()})};
        float x0 = corners[0].x, y0 = corners[0].y, x1 = x0, y1 = y0;
        for (const Vector2& c : corners) {
            x0 = std::min(x0, c.x), y0 = std::min(y0, c.y), x1 = std::max(x1, c.x), y1 = std::max(y1, c.y);
        }
        // Nested clips intersect: 0 to 100 outside and 60 to 160 inside leave 60 to 100. If
        // nothing is left, the children are skipped.
        if (clip) {
            x0 = std::max(x0, clip->xMin()), y0 = std::max(y0, clip->yMin());
            x1 = std::min(x1, clip->xMax()), y1 = std::min(y1, clip->yMax());
        }
        if (x1 <= x0 || y1 <= y0) return;
        inner = Rect::MinMaxRect(x0, y0, x1, y1);
    }
    const auto children = component->children();
    for (const auto& child : children)
        Collect(*child, placement, alpha, inner);
}

void Stage::Paint() {
    root_->ApplyScreen(Device::Info().screenWidth, Device::Info().screenHeight);
    uint64_t shown = ShownSignature(*root_);
    // A copy, so that adding or removing a layer meanwhile does not upset the loops below.
    const std::vector<StageLayer*> layers = LayerList();
    for (StageLayer* layer : layers)
        shown = (shown ^ layer->DrawSignature()) * 1099511628211ull;
    // Both tests are needed: the signature catches scene objects being hidden and layers
    // redrawing, which the change count need not show.
    if (Object::ChangeCount() == paintedChanges_ && shown == paintedShown_) return;
    list_.Clear();
    for (StageLayer* layer : layers)
        if (layer->layerOrder() < StageLayer::kAboveToolkit) layer->Collect(list_);
    Collect(*root_, Affine(), 1, std::nullopt);
    for (StageLayer* layer : layers)
        if (layer->layerOrder() >= StageLayer::kAboveToolkit) layer->Collect(list_);
    painter_.Upload(list_);
    paintedChanges_ = Object::ChangeCount();
    paintedShown_ = shown;
    ++rebuilds_;
}

// Tweens advance in the player's Animation phase through a hook, whose id is kept so that
// OnDestroy can remove it.
void StageEngine::Awake() {
    player_ = Player::TryCurrent();
    if (player_)
        hook_ = player_->AddHook(FramePhase::Animation,
                                 [] { TweenManager::Update(Time::deltaTime(), Time::unscaledDeltaTime()); });
}

// Instance may replace an outdated stage, so the engine object is compared: a component left from
// another stage must not drive the current one.
void StageEngine::Update() {
    if (Stage::HasInstance() && Stage::Instance().engineObject() == GetSceneObject())
        RunStep([](Stage& stage) { stage.ProcessInput(); });
}

void StageEngine::LateUpdate() {
    if (Stage::HasInstance() && Stage::Instance().engineObject() == GetSceneObject())
        RunStep([](Stage& stage) { stage.Paint(); });
}

void StageEngine::OnDestroy() {
    if (player_ && hook_) player_->RemoveHook(hook_);
    hook_ = 0;
}

// Sets the camera up so that one world unit is one screen pixel. It clears only depth, which keeps
// the picture below, and its empty culling mask leaves just the command buffer to draw.
void StageCamera::ApplySettings() {
    auto* camera = GetSceneObject()->GetComponent<Camera>();
    if (!camera) return;
    const auto w = static_cast<float>(Device::Info().screenWidth);
    const auto h = static_cast<float>(Device::Info().screenHeight);
    camera->orthographic = true;
    // The orthographic size is half the visible height, so a screen 1080 high needs 540.
    camera->orthographicSize = h / 2;
    camera->nearClipPlane = 0.1f;
    camera->farClipPlane = 100;
    camera->depth = 100;
    camera->clearFlags = CameraClearFlags::Depth;
    camera->cullingMask = 0;
    camera->rect = Rect(0, 0, 1, 1);
    // At 1920 x 1080 the centre is (960, -540), so the view spans y from 0 down to -1080, matching
    // the y that Painter negates. At z -10 the meshes at z 0 fall between the clip planes.
    GetTransform()->SetPosition(Vector3(w / 2, -h / 2, -10));
    if (Stage::HasInstance() && Stage::Instance().cameraObject() == GetSceneObject()) {
        const auto& commands = Stage::Instance().painter().commands();
        // Attached only when the camera has no buffer there, so calling this again does not draw
        // the UI twice.
        if (camera->GetCommandBuffers(CameraEvent::AfterEverything).empty())
            camera->AddCommandBuffer(CameraEvent::AfterEverything, commands);
    }
}

}  // namespace Engine::UI
