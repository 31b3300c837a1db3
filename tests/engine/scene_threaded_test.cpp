/*
 * Checks the two ways work crosses threads: a message posted to the main loop waits for the next
 * frame, while a threaded log listener is called for messages from any thread.
 */
#include <gtest/gtest.h>

#include <mutex>
#include <thread>

#include "core/loop.h"
#include "engine/scene/log.h"
#include "engine/scene/player.h"

namespace Engine {
namespace {

TEST(Threads, MessagesFromOtherThreadsArriveOnTheMainThreadInTheNextFrame) {
    Player player(PlayerOptions{true});
    std::thread::id seen;
    std::thread worker([&] { Loop::Main().Post([&] { seen = std::this_thread::get_id(); }); });
    // Joining first guarantees that the message is already queued when the frame runs.
    worker.join();
    player.Frame();
    EXPECT_EQ(seen, std::this_thread::get_id());
}

TEST(EngineLog, TheFilterDropsLessSevereKindsAndThreadedListenersHearEveryThread) {
    Debug::SetConsole(false);
    std::mutex mutex;
    std::vector<LogType> heard;
    auto listener = Debug::Listener::From([&](const std::string&, const std::string&, LogType t) {
        // The listener may be called on the thread that logs, so the list needs a lock.
        std::lock_guard lock(mutex);
        heard.push_back(t);
    });
    Debug::AddThreadedListener(listener);
    Debug::SetFilter(LogType::Error);
    Debug::Log("dropped");
    Debug::LogWarning("dropped");
    Debug::LogError("kept");
    Debug::SetFilter(LogType::Log);
    // The join orders this write before the unlocked read below.
    std::thread([] { Debug::LogWarning("from a worker"); }).join();
    Debug::RemoveThreadedListener(listener);
    Debug::SetConsole(true);
    EXPECT_EQ(heard, (std::vector<LogType>{LogType::Error, LogType::Warning}));
}

}  // namespace
}  // namespace Engine
