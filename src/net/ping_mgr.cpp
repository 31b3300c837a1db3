/*
 * Measures the round trip to one address and draws the result as an overlay label. Awake hooks
 * OnGUI into the overlay phase, and OnGUI acts as a small state machine: it polls the running
 * ping, turns its outcome into text and colour, and starts or schedules the next one. SetIP starts
 * the cycle, and an empty address halts it. The network being away interrupts the cycle and
 * restarts it on return.
 */
#include "net/ping_mgr.h"

#include "engine/device/device.h"
#include "engine/render/overlay.h"
#include "engine/scene/player.h"
#include "engine/scene/scene_object.h"
#include "net/network_manager.h"

namespace Korvane {

PingMgr* PingMgr::Instance = nullptr;
std::function<void(const Engine::Rect&, const std::string&, const LabelStyle&)> PingMgr::labelRenderer =
    [](const Engine::Rect& where, const std::string& text, const LabelStyle& style) {
        // The label's rectangle counts from the top left; the overlay places text by its bottom left.
        const auto height = static_cast<float>(Engine::Device::Info().screenHeight);
        // With a screen height of 1080, y at 80 and a font size of 20, the text is placed at 1080
        // - 80 - 20 = 980 from the bottom.
        Engine::Overlay::Label(Engine::Vector2(where.x, height - where.y - static_cast<float>(style.fontSize)), text,
                               style.fontSize, style.textColor);
    };
// Replaceable like labelRenderer, but SendPing calls it without a test, so it must never be left
// empty.
std::function<std::unique_ptr<Engine::Ping>(const std::string&)> PingMgr::startPing = [](const std::string& address) {
    return std::make_unique<Engine::IcmpEcho>(address);
};

namespace {
constexpr Engine::Rect kLabelRect{20, 80, 500, 300};
constexpr Engine::Rect kNoNetworkRect{20, 80, 300, 80};
// Only a ping that has run this long is restarted while the network is away, in s.
constexpr double kRetryPause = 1;
}  // namespace

// Creates the component at most once while Instance is set; the object is kept across scene loads.
PingMgr* PingMgr::CreateMgr() {
    if (Instance) return Instance;
    Engine::SceneObject* root = Engine::SceneObject::Create("PingMgr");
    Engine::DontDestroyOnLoad(root);
    return root->AddComponent<PingMgr>();
}

void PingMgr::Awake() {
    Instance = this;
    _guiStyle = LabelStyle{};
    // Without a current player no hook is added, and OnDestroy then has none to remove.
    if (Engine::Player* player = Engine::Player::TryCurrent())
        overlayHook_ = player->AddHook(Engine::FramePhase::Overlay, [this] { OnGUI(); });
}

void PingMgr::OnDestroy() {
    // The hook's lambda holds this, so it must go before the component does.
    if (Engine::Player* player = Engine::Player::TryCurrent(); player && overlayHook_) player->RemoveHook(overlayHook_);
    if (Instance == this) Instance = nullptr;
}

void PingMgr::SetIP(const std::string& ip) {
    _ip = ip;
    StopPing();
    if (!_ip.empty()) SendPing();
}

void PingMgr::DeInit() {
    StopPing();
    label_.clear();
    _pingVal = -1;
    _showLabel = false;
}

void PingMgr::SendPing() {
    StopPing();
    // SendPing also runs from a delayed Invoke, and the address may have been cleared since that
    // was scheduled.
    if (_ip.empty()) return;
    _ping = startPing(_ip);
    _beginPingTime = static_cast<float>(Engine::Time::realtimeSinceStartup());
}

// Up to 99 is green, 100 to 199 yellow, 200 and above red: 99 is still green, 100 already yellow.
void PingMgr::SetColor(int32_t value) {
    if (value <= 99) {
        _guiStyle.textColor = Engine::Color(0, 1, 0, 1);
    } else if (value <= 199) {
        _guiStyle.textColor = Engine::Color(1, 1, 0, 1);
    } else {
        _guiStyle.textColor = Engine::Color(1, 0, 0, 1);
    }
}

void PingMgr::OnGUI() {
    if (_ip.empty()) return;
    const float now = static_cast<float>(Engine::Time::realtimeSinceStartup());
    if (!NetworkManager::HaveNetwork()) {
        _netWorkLose = true;
        _pingVal = kNoNetworkValue;
        SetColor(kNoNetworkValue);
        label_ = "ping: no network";
        Draw(kNoNetworkRect);
        // SendPing renews _beginPingTime, which spaces the attempts: a ping begun at 10.0 s is
        // left alone at 10.5 s and replaced at 11.1 s.
        if (_beginPingTime > 0 && now - _beginPingTime > kRetryPause) SendPing();
        return;
    }
    // First frame with the network back: start afresh instead of waiting on a ping begun while it
    // was away.
    if (_netWorkLose) {
        _netWorkLose = false;
        SendPing();
    }
    if (_ping && _ping->IsDone()) {
        _pingVal = _ping->Time();
        // A finished ping with a time of 0 or less counts as unanswered and is coloured by
        // kTimeoutValue, since its own value would show green.
        if (_pingVal <= 0) {
            label_ = "ping: timeout";
            SetColor(kTimeoutValue);
        } else {
            label_ = "ping: " + std::to_string(_pingVal) + " ms";
            SetColor(_pingVal);
        }
        StopPing();
        // The next ping follows kRetryPause after an answer, whereas an overdue one below is
        // replaced at once.
        Invoke(
            "SendPing", [this] { SendPing(); }, kRetryPause);
    } else if (_ping && now - _beginPingTime > _timeout) {
        _pingVal = kTimeoutValue;
        label_ = "ping: timeout";
        SetColor(kTimeoutValue);
        SendPing();
    }
    // While a ping is still running this repeats the last label, so the text does not flicker
    // between results.
    Draw(kLabelRect);
}

void PingMgr::Draw(const Engine::Rect& where) const {
    if (_showLabel && labelRenderer) labelRenderer(where, label_, _guiStyle);
}

}  // namespace Korvane
