#include "net/bindings.h"

#include <optional>

#include "core/error.h"
#include "net/byte_buffer.h"
#include "net/message.h"
#include "net/network_manager.h"
#include "net/ping_mgr.h"
#include "script/class_builder.h"

namespace Korvane {

namespace {

/// Scripts may pass nil where a host caller cannot: a missing text or byte run is an error.
template <class T>
const T& Required(const std::optional<T>& value, const char* member) {
    if (!value) throw Engine::NullValueError(std::string(member) + ": the value is nil");
    return *value;
}

void BindByteBuffer(Engine::Script::Types& types) {
    types.Class<MemoryStream>("Korvane.MemoryStream")
        .Property("Length", &MemoryStream::Length)
        .Property("Position", &MemoryStream::Position, &MemoryStream::SetPosition)
        .Method("SetLength", &MemoryStream::SetLength);
    types.Class<ByteBuffer>("Korvane.ByteBuffer")
        .Constructor([](std::optional<Engine::Bytes> bytes) {
            return bytes ? std::make_shared<ByteBuffer>(std::move(*bytes)) : std::make_shared<ByteBuffer>();
        })
        .Static("Create", &ByteBuffer::Create)
        .Field("stream", &ByteBuffer::stream)
        .Method("WriteByte", &ByteBuffer::WriteByte)
        .Method("WriteShort", &ByteBuffer::WriteShort)
        .Method("WriteUShort", &ByteBuffer::WriteUShort)
        .Method("WriteInt", &ByteBuffer::WriteInt)
        .Method("WriteUInt", &ByteBuffer::WriteUInt)
        .Method("WriteLong", &ByteBuffer::WriteLong)
        .Method("WriteFloat", &ByteBuffer::WriteFloat)
        .Method("WriteDouble", &ByteBuffer::WriteDouble)
        .Method("WriteString",
                [](ByteBuffer& b, const std::optional<std::string>& v) {
                    b.WriteString(Required(v, "ByteBuffer.WriteString"));
                })
        .Method("WriteBytes",
                [](ByteBuffer& b, const std::optional<Engine::Bytes>& v) {
                    b.WriteBytes(Required(v, "ByteBuffer.WriteBytes"));
                })
        .Method("WriteRawBytes",
                [](ByteBuffer& b, const std::optional<Engine::Bytes>& v) {
                    b.WriteRawBytes(Required(v, "ByteBuffer.WriteRawBytes"));
                })
        .Method("ReadByte", &ByteBuffer::ReadByte)
        .Method("ReadShort", &ByteBuffer::ReadShort)
        .Method("ReadUShort", &ByteBuffer::ReadUShort)
        .Method("ReadInt32", &ByteBuffer::ReadInt32)
        .Method("ReadLong", &ByteBuffer::ReadLong)
        .Method("ReadFloat", &ByteBuffer::ReadFloat)
        .Method("ReadDouble", &ByteBuffer::ReadDouble)
        .Method("ReadString", &ByteBuffer::ReadString)
        .Method("ReadBytes",
                [](ByteBuffer& b, std::optional<int32_t> count) { return count ? b.ReadBytes(*count) : b.ReadBytes(); })
        .Method("ToBytes", &ByteBuffer::ToBytes)
        .Method("Flush", &ByteBuffer::Flush)
        .Method("Close", &ByteBuffer::Close);

    types.Class<Message>("Korvane.Message")
        .Constructor([](int32_t packetId, std::string msgName, int32_t reqId, Engine::Bytes data) {
            return std::make_shared<Message>(packetId, std::move(msgName), reqId, std::move(data));
        })
        .Property("PacketId", [](const Message& m) { return m.PacketId; })
        .Property("MsgName", [](const Message& m) { return m.MsgName; })
        .Property("ReqId", [](const Message& m) { return m.ReqId; })
        .Property("Data", [](const Message& m) { return m.Data; });
}

void BindNetworkManager(Engine::Script::Types& types) {
    types.Enum<ConnEvent>("Korvane.ConnEvent");
    types.Class<BypassCertificate>("Korvane.BypassCertificate").Static("Exist", &BypassCertificate::Exist);
    types.Class<UploadHeadRequestData>("Korvane.UploadHeadRequestData")
        .Constructor<>()
        .Field("code", &UploadHeadRequestData::code)
        .Field("message", &UploadHeadRequestData::message)
        .Field("data", &UploadHeadRequestData::data);
    types.Class<NetworkManager, Engine::Component>("Korvane.NetworkManager")
        .StaticField("Instance", &NetworkManager::Instance)
        .StaticProperty(
            "NoEncrypt", [] { return NetworkManager::NoEncrypt.load(); },
            [](bool value) { NetworkManager::NoEncrypt = value; })
        .Field("timeout", &NetworkManager::timeout)
        .Method("ConnectServer", &NetworkManager::ConnectServer)
        .Method("SendMessage", [](NetworkManager& n, const Engine::Bytes& bytes, const std::string& name,
                                  int32_t reqId) { n.SendMessage(bytes, name, reqId); })
        .Method("ReConnect", &NetworkManager::ReConnect)
        .Method("IsConnected", &NetworkManager::IsConnected)
        .Method("Close", &NetworkManager::Close)
        .Static("DisposeLuaTable", &NetworkManager::DisposeLuaTable)
        .Static("AddConnEvent", &NetworkManager::AddConnEvent)
        .Static("AddEvent", &NetworkManager::AddEvent)
        .Static("CleanNetEvents", &NetworkManager::CleanNetEvents)
        .Static("HaveNetwork", &NetworkManager::HaveNetwork)
        .Method("Post", &NetworkManager::Post)
        .Method("PostJson", &NetworkManager::PostJson)
        .Method("PostJsonWithStatusCode", &NetworkManager::PostJsonWithStatusCode);
}

void BindPing(Engine::Script::Types& types) {
    types.Class<PingMgr, Engine::Component>("Korvane.PingMgr")
        .StaticField("Instance", &PingMgr::Instance)
        .Static("CreateMgr", &PingMgr::CreateMgr)
        .Method("SetIP", &PingMgr::SetIP)
        .Method("SetShowLabel", &PingMgr::SetShowLabel)
        .Method("GetPingValue", &PingMgr::GetPingValue)
        .Method("DeInit", &PingMgr::DeInit)
        .Method("SendPing", &PingMgr::SendPing)
        .Property("label", &PingMgr::label);
}

}  // namespace

void BindNet(Engine::Script::Types& types) {
    BindByteBuffer(types);
    BindNetworkManager(types);
    BindPing(types);
}

}  // namespace Korvane
