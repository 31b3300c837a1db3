#include <gtest/gtest.h>

#include "core/bytes.h"
#include "engine/render/texture.h"
#include "engine/scene/player.h"
#include "engine/scene/scene_object.h"
#include "engine/timeline/video_clip.h"
#include "engine/timeline/video_player.h"
#include "support/log_record.h"

namespace Engine {
namespace {

// The test video: 64 x 48 at 10 frames a second, six frames whose top half is red, red, green,
// green, blue, blue over a black bottom half.
class Video : public ::testing::Test {
protected:
    Video() { App::SetTargetFrameRate(20); }  // two frames of the player for each video frame

    VideoPlayer* Player(std::shared_ptr<VideoClip> clip) {
        SceneObject* screen = SceneObject::Create("screen");
        screen->SetActive(false);  // wakes with its clip in place, as from a scene
        auto* video = screen->AddComponent<VideoPlayer>();
        video->SetClip(std::move(clip));
        screen->SetActive(true);
        return video;
    }
    /// The colour at the middle of the top or bottom half, rounded to what decoding keeps.
    static Color32 At(const VideoPlayer& video, bool top) {
        const Color c = video.texture()->GetPixel(32, top ? 36 : 12);  // rows from the bottom
        return Color32{static_cast<uint8_t>(c.r > 0.5f), static_cast<uint8_t>(c.g > 0.5f),
                       static_cast<uint8_t>(c.b > 0.5f), static_cast<uint8_t>(c.a > 0.5f)};
    }
    static bool Is(Color32 c, int r, int g, int b) { return c.r == r && c.g == g && c.b == b && c.a == 1; }

    Engine::Player player{PlayerOptions{true}};
};

TEST_F(Video, FramesReachTheTextureInTimeWithTheFrameClock) {
    VideoPlayer* video = Player(VideoClip::FromFile(KORVANE_TEST_VIDEO));
    ASSERT_TRUE(video->isPlaying());  // plays on awake
    ASSERT_TRUE(video->texture());
    EXPECT_EQ(video->width(), 64);
    EXPECT_EQ(video->height(), 48);
    EXPECT_DOUBLE_EQ(video->frameRate(), 10);
    int ends = 0;
    video->loopPointReached.Add(Delegate<void(VideoPlayer*)>::From([&](VideoPlayer*) { ++ends; }));
    struct Step {
        int frames;  // of the player, 0.05 s each
        int r, g, b;
    };
    for (const Step s : {Step{0, 1, 0, 0}, Step{5, 0, 1, 0}, Step{4, 0, 0, 1}}) {
        for (int i = 0; i < s.frames; ++i)
            player.Frame();
        EXPECT_TRUE(Is(At(*video, true), s.r, s.g, s.b)) << video->time();
        EXPECT_TRUE(Is(At(*video, false), 0, 0, 0)) << video->time();
    }
    EXPECT_EQ(video->frame(), 4);
    for (int i = 0; i < 5; ++i)
        player.Frame();
    EXPECT_EQ(ends, 1);
    EXPECT_FALSE(video->isPlaying());
    EXPECT_TRUE(Is(At(*video, true), 0, 0, 1));  // the last frame stays

    video->isLooping = true;
    video->Stop();
    video->Play();
    for (int i = 0; i < 13; ++i)
        player.Frame();
    EXPECT_EQ(ends, 2);
    EXPECT_TRUE(video->isPlaying());
    EXPECT_TRUE(Is(At(*video, true), 1, 0, 0));
}

TEST_F(Video, ACorruptFileLogsAnErrorNamingItAndPlaysNothing) {
    Bytes broken = ToBytes("YUV4MPEG2 W64 H48 F10:1 Ip A1:1 C420jpeg\nFRAME\n");  // no picture follows
    for (Bytes bytes : {ToBytes("not a video at all"), broken}) {
        Testing::ErrorLog log;
        VideoPlayer* video = Player(std::make_shared<VideoClip>("intro_movie", std::move(bytes)));
        EXPECT_FALSE(video->isPlaying());
        EXPECT_FALSE(video->isPrepared());
        EXPECT_TRUE(log.Has({"intro_movie"})) << (log.errors.empty() ? "no error" : log.errors[0]);
        player.Frame();
        EXPECT_FALSE(video->Prepare());  // a failed source is not opened again until it changes
        EXPECT_EQ(log.errors.size(), 1u);
    }
}

}  // namespace
}  // namespace Engine
