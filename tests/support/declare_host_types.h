#pragma once
/// The layers above the engine for DeclareEngineTypes: the framework, the network, the SDK, the
/// content layer, the touch input and cameras, the presentation services, the territory and the world map. Each needs
/// its library linked into the test program that calls it.
#include "content/bindings.h"
#include "framework/bindings.h"
#include "input/bindings.h"
#include "net/bindings.h"
#include "presentation/bindings.h"
#include "sdk/bindings.h"
#include "support/declare_types.h"
#include "territory/bindings.h"
#include "worldmap/bindings.h"

namespace Engine::Testing {

inline void DeclareFrameworkTypes() {
    static const bool declared = [] {
        DeclareEngineTypes();
        Korvane::BindFramework(Script::Types::Global());
        return true;
    }();
    (void)declared;
}

inline void DeclareNetTypes() {
    static const bool declared = [] {
        DeclareFrameworkTypes();
        Korvane::BindNet(Script::Types::Global());
        return true;
    }();
    (void)declared;
}

inline void DeclareSdkTypes() {
    static const bool declared = [] {
        DeclareNetTypes();
        Korvane::BindSdk(Script::Types::Global());
        return true;
    }();
    (void)declared;
}

inline void DeclareContentTypes() {
    static const bool declared = [] {
        DeclareSdkTypes();
        Korvane::BindContent(Script::Types::Global());
        return true;
    }();
    (void)declared;
}

/// The presentation services stand on the content layer.
inline void DeclarePresentationTypes() {
    static const bool declared = [] {
        DeclareContentTypes();
        Korvane::BindPresentation(Script::Types::Global());
        return true;
    }();
    (void)declared;
}

/// The touch input and the cameras need only the framework below them.
inline void DeclareInputTypes() {
    static const bool declared = [] {
        DeclareFrameworkTypes();
        Korvane::BindInput(Script::Types::Global());
        return true;
    }();
    (void)declared;
}

/// The territory needs only the framework below it.
inline void DeclareTerritoryTypes() {
    static const bool declared = [] {
        DeclareFrameworkTypes();
        Korvane::BindTerritory(Script::Types::Global());
        return true;
    }();
    (void)declared;
}

/// The world map stands on the content layer, the touch input and the presentation services.
inline void DeclareWorldMapTypes() {
    static const bool declared = [] {
        DeclareContentTypes();
        DeclareInputTypes();
        DeclarePresentationTypes();
        Korvane::BindWorldMap(Script::Types::Global());
        return true;
    }();
    (void)declared;
}

}  // namespace Engine::Testing
