/*
 * One shared slot holds the service in use; it is filled with a desktop service on first demand
 * and overwritten by Replace. The desktop service posts its callbacks to the main loop instead of
 * calling them inside the request, and passes each screen request through Show, which logs and
 * remembers it.
 */
#include "sdk/support_service.h"

#include "core/loop.h"
#include "engine/scene/log.h"

namespace Korvane {

namespace {
std::shared_ptr<SupportService>& Slot() {
    static std::shared_ptr<SupportService> service;
    return service;
}
}  // namespace

std::shared_ptr<SupportService> SupportService::Get() {
    // After Replace with a null pointer the next call builds a fresh desktop service here.
    if (!Slot()) Slot() = std::make_shared<DesktopSupportService>();
    return Slot();
}

void SupportService::Replace(std::shared_ptr<SupportService> service) { Slot() = std::move(service); }

void DesktopSupportService::Initialize(const std::string&, const std::string&, const std::string&) {
    // The service answers later, like a connected one; a service replaced meanwhile stays quiet.
    std::weak_ptr<SupportService> self = Get();
    // The weak pointer doesn't keep the service alive: once it is destroyed, lock() gives null and
    // ready_ isn't touched. Because ready_ is read when the task runs, a callback set between
    // Initialize and that moment is still called.
    Engine::Loop::Main().Post([this, self] {
        if (self.lock().get() == this && ready_) ready_();
    });
}

void DesktopSupportService::StartUnreadMessageCountPolling(std::function<void(int32_t count)> heard) {
    std::weak_ptr<SupportService> self = Get();
    Engine::Loop::Main().Post([this, self, heard = std::move(heard)] {
        if (self.lock().get() == this && heard) heard(0);
    });
}

void DesktopSupportService::SetPushTokenAndPlatform(const std::string& token, PushPlatform) {
    hasToken_ = !token.empty();
}

void DesktopSupportService::Show(std::string screen) {
    // The text is logged first because the next statement moves it away.
    Engine::Debug::Log("support screen \"" + screen + "\": no support service is connected on this desktop");
    lastScreen_ = std::move(screen);
}

void DesktopSupportService::ShowConversation(const ConversationConfig& config) {
    lastConversation_ = config;
    Show("conversation");
}
void DesktopSupportService::ShowAllFAQSections(const FaqConfig&) { Show("faqs"); }
void DesktopSupportService::ShowFAQSection(const std::string& sectionId, const FaqConfig&) {
    Show("section " + sectionId);
}
void DesktopSupportService::ShowSingleFAQ(const std::string& faqId, const FaqConfig&) { Show("faq " + faqId); }

}  // namespace Korvane
