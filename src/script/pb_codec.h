#pragma once
/// Conversion between Lua tables and protocol-buffer messages through reflection.
///
/// Tables are read raw: metamethods are not called, so no script runs in the middle of a
/// conversion. Keys that name no field are ignored. Errors are ArgumentError for a value that the
/// field cannot take, naming the field.
#include <google/protobuf/message.h>
#include <lua.hpp>

#include "script/pb_schema.h"

namespace Engine::Script::Pb {

/// Sets the fields of `message` from the table at stack index `table`.
void EncodeTable(lua_State* L, int table, google::protobuf::Message& message);

/// Pushes one table holding the fields of `message`, shaped by the options.
void PushMessage(lua_State* L, const google::protobuf::Message& message, const Options& options);

/// Pushes what decoding gives for the field when it is absent from the data: its default for a
/// singular scalar or enum, nil for a message or a repeated field.
void PushFieldDefault(lua_State* L, const google::protobuf::FieldDescriptor* field, const Options& options);

}  // namespace Engine::Script::Pb
