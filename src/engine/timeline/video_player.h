#pragma once
/// The video player: plays a video clip (or a file named by `url`) into a texture of the
/// video's size, in time with the frame clock. It advances in the frame's animation stage and
/// shows, each frame, the last frame whose time has come; frames it falls behind on are decoded
/// and dropped. A file that does not decode logs an error naming it and plays nothing.
#include <cstdint>
#include <memory>
#include <string>

#include "core/event.h"
#include "engine/animation/animation_stage.h"
#include "engine/scene/component.h"

namespace Engine {

class Texture2D;
class VideoClip;
class VideoDecoder;

class VideoPlayer : public Component, public Animated {
public:
    VideoPlayer();
    ~VideoPlayer() override;

    // Settings
    std::shared_ptr<VideoClip> clip() const { return clip_; }
    /// A new clip stops the one playing.
    void SetClip(std::shared_ptr<VideoClip> clip);
    /// A file path played when there is no clip.
    const std::string& url() const { return url_; }
    void SetUrl(std::string url);
    bool playOnAwake = true;
    bool isLooping = false;
    float playbackSpeed = 1;
    /// Plays by unscaled time, not minding time scale and pauses of game time.
    bool ignoreTimeScale = false;

    void OnEnable() override;
    void OnDisable() override;
    void Animate(float deltaTime, float unscaledDeltaTime) override;

    /// Opens the clip and shows its first frame; false (after logging why) when it cannot.
    bool Prepare();
    void Play();
    void Pause();
    /// Back to the start; the texture keeps the frame it shows.
    void Stop();

    bool isPrepared() const { return decoder_ != nullptr; }
    bool isPlaying() const { return playing_; }
    bool isPaused() const { return decoder_ && !playing_; }
    /// Seconds into the video.
    double time() const { return time_; }
    /// The index of the frame shown, -1 before the first.
    int64_t frame() const { return frame_; }
    int64_t frameCount() const;
    double frameRate() const;
    double length() const;
    int32_t width() const;
    int32_t height() const;
    /// What the player shows; none until it is prepared.
    const std::shared_ptr<Texture2D>& texture() const { return texture_; }

    /// Raised when a video that does not loop reaches its end, and at each turn of one that does.
    Event<VideoPlayer*> loopPointReached;
    Event<VideoPlayer*> prepareCompleted;
    Event<VideoPlayer*, std::string> errorReceived;

private:
    std::string SourceName() const;
    void Close();
    /// Decodes up to the frame due at time_ and shows it; false at the end of the video.
    bool ShowDueFrame();

    std::shared_ptr<VideoClip> clip_;
    std::string url_;
    std::unique_ptr<VideoDecoder> decoder_;
    std::shared_ptr<Texture2D> texture_;
    struct Pending;
    std::unique_ptr<Pending> pending_;  // a decoded frame whose time has not yet come
    double time_ = 0;
    int64_t frame_ = -1;
    bool playing_ = false;
    bool failed_ = false;  // the source failed to open; it is not tried again until it changes
};

}  // namespace Engine
