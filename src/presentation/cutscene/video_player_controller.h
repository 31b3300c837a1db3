#pragma once
/// A small video playlist: it plays a list of video clips with a video player and shows the
/// picture in a raw image, with play/pause, previous and next buttons whose handlers the scene
/// (or a script) wires up. Without clips the previous and next buttons do nothing. A clip that
/// ends (on a player that does not loop) gives way to the next one, the last to the first, so a
/// list of two or more plays on by itself.
#include <cstdint>
#include <memory>
#include <vector>

#include "core/handle.h"
#include "engine/scene/component.h"

namespace Engine {
class VideoClip;
class VideoPlayer;
}  // namespace Engine

namespace Engine::UI::Controls {
class Button;
class RawImage;
class Text;
}  // namespace Engine::UI::Controls

namespace Korvane {

class VideoPlayerController : public Engine::Component {
public:
    /// The player used; this object's own when none is set.
    Engine::VideoPlayer* videoPlayer();
    void SetVideoPlayer(Engine::VideoPlayer* player) { videoPlayer_ = player; }
    /// Shows the player's picture; this object's own when none is set.
    Engine::Ref<Engine::UI::Controls::RawImage> rawImage;
    int32_t currentClipIndex = 0;
    /// The play/pause button's text: "播放" (play) or "暂停" (pause).
    Engine::Ref<Engine::UI::Controls::Text> text_PlayOrPause;
    Engine::Ref<Engine::UI::Controls::Button> button_PlayOrPause;
    Engine::Ref<Engine::UI::Controls::Button> button_Pre;
    Engine::Ref<Engine::UI::Controls::Button> button_Next;
    std::vector<std::shared_ptr<Engine::VideoClip>> videoClips;

    void Start() override;
    void Update() override;

    void OnPlayOrPauseVideo();
    void OnPreVideo();
    void OnNextVideo();

private:
    void PlayClip(int32_t index);
    void OnClipEnded(Engine::VideoPlayer* player);
    void SetButtonText(const char* text);

    Engine::Ref<Engine::VideoPlayer> videoPlayer_;
};

}  // namespace Korvane
