#pragma once
/// The socket client against a loopback server, with the host's log running and recorded.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/device/device.h"
#include "framework/kv_log.h"
#include "net/byte_buffer.h"
#include "net/loopback_server.h"
#include "net/network_manager.h"
#include "net/socket_client.h"
#include "support/log_record.h"
#include "support/temp_folder.h"

namespace Korvane::Testing {

class SocketFixture : public ::testing::Test {
protected:
    SocketFixture() {
        Engine::Device::Info().persistentDataPath = folder.Path().string();
        KVDebug::KVLog::Init();
        NetworkManager::NoEncrypt = true;
        NetworkManager::CleanNetEvents();
    }
    ~SocketFixture() override {
        SocketClient::Shutdown();
        NetworkManager::CleanNetEvents();
        NetworkManager::NoEncrypt = true;
        KVDebug::KVLog::Shutdown();
    }

    /// Connects the client to the server and takes the Connected event.
    void Connect(LoopbackServer& server, const std::string& host = "127.0.0.1") {
        client.ConnectServer(host, server.Port());
        ASSERT_TRUE(server.Accept());
        ASSERT_EQ(NextEvent(), ConnEvent::Connected);
    }
    std::optional<ConnEvent> NextEvent() {
        std::optional<ConnEvent> event;
        WaitFor([&] { return (event = NetConnEvents().TryPop()).has_value(); });
        return event;
    }
    std::vector<Message> TakeMessages(size_t count) {
        std::vector<Message> got;
        WaitFor([&] {
            while (auto m = NetMessages().TryPop())
                got.push_back(std::move(*m));
            return got.size() >= count;
        });
        return got;
    }
    bool Logged(const std::string& text) const {
        return WaitFor([&] {
            for (const auto& e : log.Entries())
                if (e.message.find(text) != std::string::npos) return true;
            return false;
        });
    }

    TempFolder folder;
    Engine::Testing::LogRecord log{Engine::Testing::LogThreads::All};
    SocketClient client;
};

/// The restored rest of a server payload: packet id, then each record with its length.
inline Engine::Bytes ServerRecords(int32_t packetId, const std::vector<Message>& records) {
    ByteBuffer rest;
    rest.WriteInt(packetId);
    for (const Message& m : records) {
        ByteBuffer record;
        record.WriteInt(m.ReqId);
        record.WriteString(m.MsgName);
        record.WriteRawBytes(m.Data);
        rest.WriteInt(static_cast<int32_t>(record.ToBytes().size()));
        rest.WriteRawBytes(record.ToBytes());
    }
    return rest.ToBytes();
}

/// A server frame: the flag byte, then `rest` as it goes on the wire.
inline Engine::Bytes ServerFrame(uint8_t flag, const Engine::Bytes& rest) {
    ByteBuffer frame;
    frame.WriteInt(static_cast<int32_t>(rest.size() + 1));
    frame.WriteByte(flag);
    frame.WriteRawBytes(rest);
    return frame.ToBytes();
}

inline Engine::Bytes PlainFrame(int32_t packetId, const std::vector<Message>& records) {
    return ServerFrame(0, ServerRecords(packetId, records));
}

}  // namespace Korvane::Testing
