#pragma once
/// The text objects of the toolkit: text fields, rich text fields and text inputs.
#include <memory>

#include "engine/ui/package.h"

namespace Engine::UI {

class Object;

/// A text object of that type, or none for a type that is not text.
std::shared_ptr<Object> NewTextObject(ObjectType type);

}  // namespace Engine::UI
