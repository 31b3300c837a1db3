/*
 * Plays a video into a texture by a clock that Animate advances. Prepare opens the decoder and
 * shows the first frame, and each Animate then adds the elapsed time and lets ShowDueFrame decode
 * up to it. One frame is kept decoded ahead in Pending, because its time is known only after
 * decoding. decoder_ and pending_ are made and dropped together, so testing decoder_ is enough for
 * both.
 */
#include "engine/timeline/video_player.h"

#include <algorithm>

#include "core/error.h"
#include "core/format.h"
#include "engine/render/texture.h"
#include "engine/scene/log.h"
#include "engine/timeline/video_clip.h"
#include "engine/timeline/video_decoder.h"

namespace Engine {

struct VideoPlayer::Pending {
    VideoDecoder::Frame next;
    bool has = false;
    bool exhausted = false;
    double lastTime = 0;  // of the last frame shown
};

VideoPlayer::VideoPlayer() = default;
// Defined here because the header only declares VideoDecoder and Pending, and unique_ptr needs the
// full types to delete them.
VideoPlayer::~VideoPlayer() = default;

void VideoPlayer::SetClip(std::shared_ptr<VideoClip> clip) {
    if (clip == clip_) return;
    Close();
    clip_ = std::move(clip);
}

void VideoPlayer::SetUrl(std::string url) {
    if (url == url_) return;
    Close();
    url_ = std::move(url);
}

void VideoPlayer::OnEnable() {
    AnimationStage::Join(this);
    if (playOnAwake) Play();
}

// The decoder, the clock and playing_ stay as they are, so playback halts and can go on once
// enabled again.
void VideoPlayer::OnDisable() { AnimationStage::Leave(this); }

std::string VideoPlayer::SourceName() const { return clip_ ? clip_->originalPath() : url_; }

void VideoPlayer::Close() {
    decoder_.reset();
    pending_.reset();
    playing_ = false;
    failed_ = false;
    time_ = 0;
    frame_ = -1;
}

bool VideoPlayer::Prepare() {
    if (decoder_) return true;
    if (failed_ || (!clip_ && url_.empty())) return false;
    try {
        std::shared_ptr<VideoClip> source = clip_ ? clip_ : VideoClip::FromFile(url_);
        decoder_ = std::make_unique<VideoDecoder>(source->bytes(), SourceName());
        pending_ = std::make_unique<Pending>();
        // A texture of the right size is kept, so whoever holds it sees the new video. Another
        // size makes a new texture, which holders must fetch again.
        if (!texture_ || texture_->width() != decoder_->width() || texture_->height() != decoder_->height())
            texture_ = std::make_shared<Texture2D>(decoder_->width(), decoder_->height());
        texture_->SetName(SourceName());
        time_ = 0;
        frame_ = -1;
        // With frame_ at -1 this shows the first frame whatever its time, and so also proves that
        // the video decodes.
        ShowDueFrame();
        if (frame_ < 0) throw DataError(Format("the video '{0}' has no frame that decodes", SourceName()));
    } catch (const std::exception& error) {
        const std::string message = Format("VideoPlayer {0}: {1}", Name(), error.what());
        decoder_.reset();
        pending_.reset();
        failed_ = true;
        Debug::LogError(message);
        errorReceived.Invoke(this, message);
        return false;
    }
    prepareCompleted.Invoke(this);
    return true;
}

void VideoPlayer::Play() {
    if (Prepare()) playing_ = true;
}

void VideoPlayer::Pause() { playing_ = false; }

void VideoPlayer::Stop() {
    playing_ = false;
    if (!decoder_) return;
    decoder_->Rewind();
    *pending_ = Pending();
    time_ = 0;
    frame_ = -1;
}

bool VideoPlayer::ShowDueFrame() {
    Pending& p = *pending_;
    bool shown = false;
    VideoDecoder::Frame due;
    // At 30 frames a second, a clock moving from 0 to 0.11 decodes the frames at 0.033, 0.067 and
    // 0.1. Only the last reaches the texture, frame_ grows by 3, and the one at 0.133 waits in
    // `next`.
    for (;;) {
        if (!p.has && !p.exhausted) {
            p.has = decoder_->Next(p.next);
            p.exhausted = !p.has;
        }
        // A frame is due once the clock reaches it; the first one shows at once.
        if (!p.has || (p.next.time > time_ + 1e-6 && frame_ >= 0)) break;
        std::swap(due, p.next);
        p.has = false;
        p.lastTime = due.time;
        ++frame_;
        shown = true;
    }
    if (shown) texture_->SetPixels32(std::move(due.pixels));
    // The last frame stays for its full time even if the stated length is short or 0: at 2.0 s and
    // 25 frames a second the end is 2.04.
    const double end = std::max(decoder_->length(), p.lastTime + 1 / decoder_->frameRate());
    return !(p.exhausted && time_ >= end);
}

void VideoPlayer::Animate(float deltaTime, float unscaledDeltaTime) {
    if (!playing_ || !decoder_) return;
    time_ += static_cast<double>(ignoreTimeScale ? unscaledDeltaTime : deltaTime) * playbackSpeed;
    try {
        if (ShowDueFrame()) return;
        if (isLooping) {
            Stop();
            // Stop has just cleared the flag. It also set the clock to 0, so time past the end is
            // not carried into the next turn.
            playing_ = true;
            ShowDueFrame();
        } else {
            playing_ = false;
        }
        loopPointReached.Invoke(this);
    } catch (const std::exception& error) {
        const std::string message = Format("VideoPlayer {0}: {1}", Name(), error.what());
        Close();
        // Must follow Close, which clears the flag.
        failed_ = true;
        Debug::LogError(message);
        errorReceived.Invoke(this, message);
    }
}

int64_t VideoPlayer::frameCount() const { return decoder_ ? decoder_->frameCount() : 0; }
double VideoPlayer::frameRate() const { return decoder_ ? decoder_->frameRate() : 0; }
double VideoPlayer::length() const { return decoder_ ? decoder_->length() : 0; }
int32_t VideoPlayer::width() const { return decoder_ ? decoder_->width() : 0; }
int32_t VideoPlayer::height() const { return decoder_ ? decoder_->height() : 0; }

}  // namespace Engine
