#pragma once
/// One record that the game server sent, on its way from the socket thread to the main thread.
/// Made once on the socket thread and only read afterwards.
#include <cstdint>
#include <string>

#include "core/bytes.h"
#include "core/enum.h"

namespace Korvane {

struct Message {
    Message() = default;
    Message(int32_t packetId, std::string msgName, int32_t reqId, Engine::Bytes data)
        : PacketId(packetId), MsgName(std::move(msgName)), ReqId(reqId), Data(std::move(data)) {}

    int32_t PacketId = 0;  // shared by every record of one frame
    std::string MsgName;
    int32_t ReqId = 0;   // the request this record answers, as the server sent it
    Engine::Bytes Data;  // the body, undecoded
};

/// The two events of a connection that the scripts hear of.
KORVANE_ENUM(ConnEvent, int32_t, Connected = 0, Disconnected = 1);

}  // namespace Korvane
