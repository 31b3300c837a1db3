#include "engine/bindings.h"

#include "engine/animation/bindings.h"
#include "engine/assets/bindings.h"
#include "engine/audio/bindings.h"
#include "engine/device/bindings.h"
#include "engine/navigation/bindings.h"
#include "engine/physics/bindings.h"
#include "engine/render/bindings.h"
#include "engine/scene/bindings.h"
#include "engine/timeline/bindings.h"
#include "engine/ui/bindings.h"
#include "engine/ui/text/bindings.h"
#include "engine/web/bindings.h"

namespace Engine {

void BindEngine(Script::Types& types) {
    BindScene(types);
    BindDevice(types);
    BindAssets(types);  // Engine.Asset first: the render classes derive from it
    BindRender(types);
    BindPhysics(types);
    BindNavigation(types);
    BindAnimation(types);
    BindTimeline(types);
    UI::BindUIText(types);
    BindUI(types);
    BindAudio(types);
    BindWeb(types);
}

}  // namespace Engine
