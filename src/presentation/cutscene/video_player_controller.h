#pragma once
/// A small video playlist: it plays a list of video clips with a video player and shows the
/// picture in a UI loader, with play/pause, previous and next buttons whose handlers the scene
/// (or a script) wires up. Without clips the previous and next buttons do nothing.
#include <cstdint>
#include <memory>
#include <vector>

#include "core/handle.h"
#include "engine/scene/component.h"

namespace Engine {
class Texture;
class VideoClip;
class VideoPlayer;
}  // namespace Engine

namespace Engine::UI {
class Loader;
class Object;
}  // namespace Engine::UI

namespace Korvane {

class VideoPlayerController : public Engine::Component {
public:
    /// The player used; this object's own when none is set.
    Engine::VideoPlayer* videoPlayer();
    void SetVideoPlayer(Engine::VideoPlayer* player) { videoPlayer_ = player; }
    /// Shows the player's picture.
    std::shared_ptr<Engine::UI::Loader> rawImage;
    int32_t currentClipIndex = 0;
    /// The object whose text reads "播放" (play) or "暂停" (pause): a text field or a button.
    std::shared_ptr<Engine::UI::Object> text_PlayOrPause;
    std::shared_ptr<Engine::UI::Object> button_PlayOrPause;
    std::shared_ptr<Engine::UI::Object> button_Pre;
    std::shared_ptr<Engine::UI::Object> button_Next;
    std::vector<std::shared_ptr<Engine::VideoClip>> videoClips;

    void Start() override;
    void Update() override;

    void OnPlayOrPauseVideo();
    void OnPreVideo();
    void OnNextVideo();

private:
    void PlayClip(int32_t index);
    void SetButtonText(const char* text);

    Engine::Ref<Engine::VideoPlayer> videoPlayer_;
    std::weak_ptr<Engine::Texture> shown_;
};

}  // namespace Korvane
