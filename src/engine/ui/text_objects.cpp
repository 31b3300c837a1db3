#include "engine/ui/text_objects.h"

namespace Engine::UI {

std::shared_ptr<Object> NewTextObject(ObjectType /*type*/) { return nullptr; }

}  // namespace Engine::UI
