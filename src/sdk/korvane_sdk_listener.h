#pragma once
/// The receiver of the SDK's asynchronous results: the Java side sends each one, a JSON text, to
/// the scene object carrying this component as the message "KorvNativeBack".
#include <string>

#include "engine/scene/component.h"

namespace korvanesdk {

class KorvaneSDKListener : public Engine::Component {
public:
    virtual void KorvNativeBack(const std::string& result) = 0;
};

}  // namespace korvanesdk
