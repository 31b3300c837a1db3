/*
 * Steps through a list of clips on one video player and copies the player's picture into a raw
 * image. The previous and next handlers and the end of a clip all lead to PlayClip, which settles
 * the index, hands over the clip and starts it. Start subscribes to the clip end, so a list moves
 * on by itself only after Start has run with a player at hand. Update polls for the picture.
 */
#include "presentation/cutscene/video_player_controller.h"

#include "engine/render/texture.h"
#include "engine/scene/scene_object.h"
#include "engine/timeline/video_player.h"
#include "engine/ui/controls/image.h"
#include "engine/ui/controls/text.h"

namespace Korvane {

namespace {

constexpr const char* kPlay = "播放";
constexpr const char* kPause = "暂停";

}  // namespace

Engine::VideoPlayer* VideoPlayerController::videoPlayer() {
    // A player given through SetVideoPlayer wins; the object's own is looked up only while the
    // handle is empty.
    if (!videoPlayer_) videoPlayer_ = GetSceneObject()->GetComponent<Engine::VideoPlayer>();
    return videoPlayer_.Get();
}

void VideoPlayerController::Start() {
    if (Engine::VideoPlayer* player = videoPlayer())
        player->loopPointReached.Add(
            Engine::Delegate<void(Engine::VideoPlayer*)>::Bind(this, &VideoPlayerController::OnClipEnded));
    if (!rawImage) rawImage = GetSceneObject()->GetComponent<Engine::UI::Controls::RawImage>();
    currentClipIndex = 0;
}

void VideoPlayerController::OnClipEnded(Engine::VideoPlayer* player) {
    // A looping player turns on its own clip; one clip has nothing to give way to.
    if (player != videoPlayer() || player->isLooping || videoClips.size() < 2) return;
    OnNextVideo();
}

void VideoPlayerController::Update() {
    Engine::VideoPlayer* player = videoPlayer();
    Engine::UI::Controls::RawImage* image = rawImage.Get();
    // Compares first, so the image is written only when the player's texture has changed; until
    // there is a texture, the image keeps what it shows.
    if (!player || !player->texture() || !image || image->texture() == player->texture()) return;
    image->SetTexture(player->texture());
}

void VideoPlayerController::SetButtonText(const char* text) {
    if (text_PlayOrPause) text_PlayOrPause->SetText(text);
}

void VideoPlayerController::OnPlayOrPauseVideo() {
    Engine::VideoPlayer* player = videoPlayer();
    if (!player) return;
    if (player->isPlaying()) {
        player->Pause();
        // The text names what the next press will do, not the state just entered.
        SetButtonText(kPlay);
    } else {
        player->Play();
        SetButtonText(kPause);
    }
}

void VideoPlayerController::PlayClip(int32_t index) {
    const auto count = static_cast<int32_t>(videoClips.size());
    // The list must not be empty, or this divides by zero; both callers return early for that.
    // With 3 clips, -1 gives (-1 + 3) % 3 = 2 and 7 gives (1 + 3) % 3 = 1.
    currentClipIndex = (index % count + count) % count;  // scripts may have set any index
    index = currentClipIndex;
    if (Engine::VideoPlayer* player = videoPlayer()) {
        player->SetClip(videoClips[static_cast<size_t>(index)]);
        player->Play();
    }
    SetButtonText(kPause);
}

void VideoPlayerController::OnPreVideo() {
    const auto count = static_cast<int32_t>(videoClips.size());
    if (count == 0) return;
    PlayClip(currentClipIndex - 1 < 0 ? count - 1 : currentClipIndex - 1);
}

void VideoPlayerController::OnNextVideo() {
    const auto count = static_cast<int32_t>(videoClips.size());
    if (count == 0) return;
    PlayClip((currentClipIndex + 1) % count);
}

}  // namespace Korvane
