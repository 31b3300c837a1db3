#pragma once
/// Copying and deleting an object known by a pointer to void: what the registry keeps of a bound
/// function or of a setting's field is held this way, so that every such holder shares one type.
#include <utility>

namespace Engine::Script::Detail {

template <class X>
void* CopyErased(const void* x) {
    return new X(*static_cast<const X*>(x));
}

template <class X>
void* MoveErased(void* x) {
    return new X(std::move(*static_cast<X*>(x)));
}

template <class X>
void DeleteErased(void* x) {
    delete static_cast<X*>(x);
}

}  // namespace Engine::Script::Detail
