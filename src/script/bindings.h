#pragma once
/// Declares the script layer's own classes (tasks, routines, events, live views) and the core
/// value types (vectors, quaternions, colours, rectangles) to the registry.
namespace Engine::Script {

class Types;

void BindScriptTypes(Types& types);

}  // namespace Engine::Script
