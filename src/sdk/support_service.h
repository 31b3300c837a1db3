#pragma once
/// The customer-support service: support conversations with a human agent or a bot, frequently
/// asked questions, who the player is, the player's language, the push token and the count of
/// unread support messages. The desktop service stands in for it on this machine; the boot may put
/// a connected one in its place.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace Korvane {

enum class SupportIntent : uint8_t { HumanSupport, BotSupport };
enum class PushPlatform : uint8_t { Firebase };
/// When an FAQ screen offers the conversation.
enum class ConversationMoment : uint8_t { Never, Always };

struct SupportUserInfo {
    std::string userId;
    std::string userName;
    std::string serverId;
    std::string tags;
};

struct ConversationConfig {
    SupportIntent intent = SupportIntent::HumanSupport;
    std::string storyNode;
    bool alwaysShowHumanSupportButtonInBotPage = false;
};

struct FaqConfig {
    ConversationMoment showConversationMoment = ConversationMoment::Never;
};

class SupportService {
public:
    virtual ~SupportService() = default;
    virtual void Initialize(const std::string& appKey, const std::string& domain, const std::string& platformKey) = 0;
    /// Called on the main thread once the service is ready.
    virtual void SetOnInitializedCallback(std::function<void()> ready) = 0;
    virtual std::string GetSDKVersion() const = 0;
    /// The callback hears the unread-message count at the service's own interval.
    virtual void StartUnreadMessageCountPolling(std::function<void(int32_t count)> heard) = 0;
    virtual void SetPushTokenAndPlatform(const std::string& token, PushPlatform platform) = 0;
    virtual void UpdateUserInfo(const SupportUserInfo& user) = 0;
    virtual void UpdateSDKLanguage(const std::string& language) = 0;
    virtual void ResetUserInfo() = 0;
    virtual void ShowConversation(const ConversationConfig& config) = 0;
    virtual void ShowAllFAQSections(const FaqConfig& config) = 0;
    virtual void ShowFAQSection(const std::string& sectionId, const FaqConfig& config) = 0;
    virtual void ShowSingleFAQ(const std::string& faqId, const FaqConfig& config) = 0;

    /// The service in use: the desktop one until another is put in place.
    static std::shared_ptr<SupportService> Get();
    static void Replace(std::shared_ptr<SupportService> service);
};

/// The support service on a desktop, where none is connected: it becomes ready in the frame
/// after its initialisation, never has unread messages, keeps who the player is and in which
/// language, and writes each screen it is asked for to the engine log instead of showing it.
class DesktopSupportService : public SupportService {
public:
    void Initialize(const std::string& appKey, const std::string& domain, const std::string& platformKey) override;
    void SetOnInitializedCallback(std::function<void()> ready) override { ready_ = std::move(ready); }
    std::string GetSDKVersion() const override { return "desktop-1.0"; }
    void StartUnreadMessageCountPolling(std::function<void(int32_t count)> heard) override;
    void SetPushTokenAndPlatform(const std::string& token, PushPlatform platform) override;
    void UpdateUserInfo(const SupportUserInfo& user) override { user_ = user; }
    void UpdateSDKLanguage(const std::string& language) override { language_ = language; }
    void ResetUserInfo() override { user_ = {}; }
    void ShowConversation(const ConversationConfig& config) override;
    void ShowAllFAQSections(const FaqConfig& config) override;
    void ShowFAQSection(const std::string& sectionId, const FaqConfig& config) override;
    void ShowSingleFAQ(const std::string& faqId, const FaqConfig& config) override;

    const SupportUserInfo& User() const { return user_; }
    const std::string& Language() const { return language_; }
    bool HasPushToken() const { return hasToken_; }
    /// The last screen asked for, as "conversation", "faqs", "section <id>" or "faq <id>".
    const std::string& LastScreen() const { return lastScreen_; }
    std::optional<ConversationConfig> LastConversation() const { return lastConversation_; }

private:
    void Show(std::string screen);

    std::function<void()> ready_;
    SupportUserInfo user_;
    std::string language_;
    std::string lastScreen_;
    std::optional<ConversationConfig> lastConversation_;
    bool hasToken_ = false;
};

}  // namespace Korvane
