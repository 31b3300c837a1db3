#pragma once
/// The ping display: pings one address once a second and, when asked, draws the reply time as a
/// coloured label in the top-left corner of the screen. The scripts choose the address, switch
/// the label on and read the value; the boot makes the one instance and the restart resets it.
///
/// The label is computed on every pass of the overlay and handed to `labelRenderer`, which draws
/// it through the overlay unless a test puts another in.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "core/math/color.h"
#include "core/math/rect.h"
#include "engine/device/icmp_echo.h"
#include "engine/scene/component.h"

namespace Korvane {

/// How the label looks: no background, a font size in pixels and a colour.
struct LabelStyle {
    int32_t fontSize = 40;
    Engine::Color textColor{1, 0, 0, 1};
};

class PingMgr : public Engine::Component {
public:
    /// Shown after a ping that ran too long, and without network.
    static constexpr int32_t kTimeoutValue = 9999;
    static constexpr int32_t kNoNetworkValue = 99999;

    static PingMgr* Instance;
    /// Draws one label; its rectangle is in screen pixels from the top left.
    static std::function<void(const Engine::Rect& where, const std::string& text, const LabelStyle& style)>
        labelRenderer;
    /// Starts a ping to an address; the platform's ICMP echo unless a test puts another in.
    static std::function<std::unique_ptr<Engine::Ping>(const std::string& address)> startPing;

    /// Makes the persistent object "PingMgr" with the component, unless a live one exists.
    static PingMgr* CreateMgr();

    void Awake() override;
    void OnDestroy() override;

    void SetIP(const std::string& ip);
    void SetShowLabel(bool show) { _showLabel = show; }
    int32_t GetPingValue() const { return _pingVal; }
    /// Stops the ping under way and clears the display; the address stays.
    void DeInit();
    void SendPing();
    void SetColor(int32_t value);

    /// One pass of the overlay: advances the ping and draws the label.
    void OnGUI();

    const std::string& label() const { return label_; }
    const LabelStyle& guiStyle() const { return _guiStyle; }
    bool pinging() const { return static_cast<bool>(_ping); }

    /// Seconds of real time a ping may run before it counts as timed out.
    float _timeout = 5;

private:
    void StopPing() { _ping.reset(); }
    void Draw(const Engine::Rect& where) const;

    std::string _ip;
    std::unique_ptr<Engine::Ping> _ping;
    float _beginPingTime = -1;  // real time since start-up, in s
    int32_t _pingVal = -1;      // ms
    std::string label_;
    bool _showLabel = false;
    bool _netWorkLose = false;
    LabelStyle _guiStyle;
    int overlayHook_ = 0;
};

}  // namespace Korvane
