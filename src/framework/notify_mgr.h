#pragma once
/// The scene component through which the platform's push notifications reach the scripts: the
/// platform sends its two messages to this object by name, and each becomes a named event.
#include <string>

#include "engine/scene/component.h"

namespace Korvane {

class NotifyMgr : public Engine::Component {
public:
    static NotifyMgr* Instance;

    void Start() override;
    void OnDestroy() override;

    /// The player opened a notification: logs it and raises "ClickNotify".
    void OnAction(const std::string& info);
    /// A push token arrived: raises "SetToken". The token is written to no log.
    void SetToken(const std::string& token);
};

}  // namespace Korvane
