/*
 * Checks which URLs the system layer hands to the external opener command, and that a request for
 * the advertising identifier is answered through its callback during a later player frame.
 */
#include <gtest/gtest.h>

#include "core/loop.h"
#include "engine/device/system.h"
#include "engine/scene/player.h"

namespace Engine {
namespace {

TEST(System, OnlyPlainWebAndMailAddressesReachTheOpener) {
    struct Case {
        const char* url;
        bool openable;
    };
    for (const Case& c :
         {Case{"https://example.com/a?b=c#d", true}, Case{"http://example.com", true},
          Case{"mailto:help@example.com", true}, Case{"file:///etc/passwd", false}, Case{"javascript:alert(1)", false},
          Case{"--help", false}, Case{"https://example.com/ x", false}, Case{"https://example.com/\n--x", false},
          Case{"", false}}) {
        EXPECT_EQ(System::IsOpenableUrl(c.url), c.openable) << c.url;
    }
    // SetOpener is static and its effect outlives this test, so the last line puts xdg-open back.
    // The standard true command exits successfully without opening a browser.
    System::SetOpener("true");
    EXPECT_TRUE(System::OpenURL("https://example.com"));
    // This fails although the opener would succeed, so the refusal comes from the URL itself.
    EXPECT_FALSE(System::OpenURL("file:///etc/passwd"));
    System::SetOpener("korvane-no-such-opener");
    EXPECT_FALSE(System::OpenURL("https://example.com"));
    System::SetOpener("xdg-open");
}

TEST(System, TheAdvertisingIdentifierAnswersInALaterFrameWithTheReason) {
    Player player(PlayerOptions{true});
    bool answered = false;
    ASSERT_TRUE(
        System::RequestAdvertisingIdentifierAsync([&](const std::string& id, bool tracking, const std::string& error) {
            answered = true;
            EXPECT_EQ(id, "");
            EXPECT_FALSE(tracking);
            EXPECT_FALSE(error.empty());
        }));
    EXPECT_FALSE(answered);
    // The callback writes to a local by reference, so it has to run before the test returns.
    player.Frame();
    EXPECT_TRUE(answered);
}

}  // namespace
}  // namespace Engine
