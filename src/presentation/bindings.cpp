#include "presentation/bindings.h"

#include "script/types.h"

namespace Korvane {

// Each service folder declares its own classes; this is the one entry the program calls.
void BindPresentation(Engine::Script::Types& types) {
    BindSkinning(types);
    BindAnimationFrontEnds(types);
    BindEffects(types);
    BindSound(types);
    BindUiHelpers(types);
    BindCutscene(types);
}

}  // namespace Korvane
