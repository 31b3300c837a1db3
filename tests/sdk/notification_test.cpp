/*
 * Schedules and cancels local notifications from C++ and from Lua and compares the argument list
 * that reaches the Java notification manager. Delays go in as seconds and come out as
 * milliseconds, and colours come out as one number without alpha. The long expected strings are
 * the arguments joined with commas, so an empty text shows as two commas in a row.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "sdk/local_notification.h"
#include "sdk/sdk_fixture.h"

namespace Korvane::Testing {
namespace {

class Notifications : public SdkTest {
protected:
    LocalNotification::Look look{.title = "t", .bgColor = Engine::Color32(255, 128, 0, 255), .channel = "c"};
};

TEST_F(Notifications, SendPassesTheColourDelayAndActionInTheManagersOrder) {
    auto* handler = Engine::SceneObject::Create("Notifier");
    // The action is given a component so that its callback has a target: Java is told the name of
    // the owning object, "Notifier", and the method "OnAction".
    LocalNotification::Action action("id", "Open", handler->AddComponent<Engine::Component>());
    const int32_t id = LocalNotification::SendNotification(60, look, &action);
    EXPECT_GE(id, 0);
    const auto sent = CallsOf("SetNotification");
    ASSERT_EQ(sent.size(), 1u);
    // The 60 seconds become 60000, and red 255, green 128, blue 0 become 0xFF8000, which is
    // 16744448 in the list.
    EXPECT_EQ(sent[0], std::to_string(id) + ",60000,t,,,,,1,,1,1,,," + std::to_string(0xFF8000) +
                           ",com.korvane.game,c,com.korvane.notification.NotificationAction");
    EXPECT_EQ(CallsOf("setGameObject"), std::vector<std::string>{"Notifier"});
    EXPECT_EQ(CallsOf("setHandlerMethod"), std::vector<std::string>{"OnAction"});
    EXPECT_EQ(CallsOf("setIcon"), std::vector<std::string>{"null"});
    LocalNotification::CancelNotification(id);
    EXPECT_EQ(CallsOf("CancelPendingNotification"), std::vector<std::string>{std::to_string(id)});
}

// 3,000,000 seconds are 3,000,000,000 milliseconds, more than the 2,147,483,647 that fit in 32
// bits.
TEST_F(Notifications, DelaysAreMultipliedIn64Bits) {
    LocalNotification::Action action("id", "Open");
    LocalNotification::SendNotification(3'000'000, look, &action);
    // Finding the delay at the position of the very first comma proves that it is the second
    // argument, directly after the id.
    EXPECT_EQ(CallsOf("SetNotification")[0].find(",3000000000,"), CallsOf("SetNotification")[0].find(','));
    LocalNotification::SendRepeatingNotification(5, std::chrono::seconds(90), std::chrono::seconds(3'000'000), look,
                                                 &action);
    const auto repeating = CallsOf("SetRepeatingNotification");
    ASSERT_EQ(repeating.size(), 1u);
    EXPECT_EQ(repeating[0].substr(0, 11), "5,90000,t,,");
    EXPECT_NE(repeating[0].find(",3000000000,"), std::string::npos);
    // Neither NaN nor a value of this size fits a 64-bit count of milliseconds, so the call must
    // throw before anything reaches Java; the count after the loop is still 1.
    for (double bad : {std::nan(""), 1e300, -1e300}) {
        EXPECT_THROW(LocalNotification::SendRepeatingNotification(std::chrono::duration<double>(bad),
                                                                  std::chrono::seconds(1), look, &action),
                     Engine::ArgumentError)
            << bad;
    }
    EXPECT_EQ(CallsOf("SetRepeatingNotification").size(), 1u);
}

// A missing action throws, and the check on the call list shows that this happens before the
// manager is called.
TEST_F(Notifications, ASendWithoutAnActionSchedulesNothing) {
    EXPECT_THROW(LocalNotification::SendNotification(1, 10, look, nullptr), Engine::NullValueError);
    EXPECT_TRUE(CallsOf("SetNotification").empty());
    LocalNotification::CreateChannel("ch", "Channel", "d", Engine::Color32(0, 0, 255, 255), true, "s",
                                     LocalNotification::Importance::High, false, {100, 200});
    // High arrives as 4, true and false as 1 and 0, and blue as 255. The vibration pattern shows
    // as [2] because the fixture writes an array as its length.
    EXPECT_EQ(CallsOf("CreateChannel"), std::vector<std::string>{"ch,Channel,d,4,s,1,255,0,[2],com.korvane.game"});
    EXPECT_EQ(LocalNotification::GetImgId("icon"), 0);
}

TEST_F(Notifications, ScriptsScheduleAndCancel) {
    // id is a global so that the later chunk can read it. The script's colour uses parts from 0 to
    // 1, so (1, 0, 0, 1) must become 0xFF0000.
    Run("local look = Korvane.NotificationLook() look.title = 'Raid' look.bgColor = Engine.Color(1, 0, 0, 1) "
        "local action = Korvane.NotificationAction('raid', 'Go') "
        "id = Korvane.LocalNotification.SendNotification(30, look, action) "
        "Korvane.LocalNotification.CancelNotification(id)");
    const auto sent = CallsOf("SetNotification");
    ASSERT_EQ(sent.size(), 1u);
    const std::string id = Run("return id").AsString();
    // The 7 is the length of ",30000,".
    EXPECT_EQ(sent[0].substr(0, id.size() + 7), id + ",30000,");
    EXPECT_NE(sent[0].find("," + std::to_string(0xFF0000) + ","), std::string::npos);
    EXPECT_EQ(CallsOf("CancelPendingNotification"), std::vector<std::string>{id});
}

}  // namespace
}  // namespace Korvane::Testing
