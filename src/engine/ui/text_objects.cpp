/*
 * Makes the object for each text type; it is the caller's to place and set up.
 */
#include "engine/ui/text_objects.h"

#include "engine/ui/text_field.h"
#include "engine/ui/text_input.h"

namespace Engine::UI {

std::shared_ptr<Object> NewTextObject(ObjectType type) {
    switch (type) {
        case ObjectType::Text:
            return std::make_shared<TextField>();
        case ObjectType::RichText:
            return std::make_shared<RichTextField>();
        case ObjectType::Input:
            return std::make_shared<TextInput>();
        // Null tells the caller that the type is not a text type.
        default:
            return nullptr;
    }
}

}  // namespace Engine::UI
