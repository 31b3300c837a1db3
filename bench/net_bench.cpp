// The game connection's receive path: records per second from the socket into the scripts'
// "OnSocket", against a bare reader that cuts the same stream on its own thread, queues the
// records and calls a Lua function with lua_pcall; what receiving costs per byte for a large
// frame against small ones; and what the reader adds to copying the bytes.
#include <lua.hpp>

#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <thread>

#include <asio.hpp>

#include "engine/device/device.h"
#include "engine/scene/player.h"
#include "engine/scene/scene_object.h"
#include "framework/lua_module.h"
#include "net/byte_buffer.h"
#include "net/concurrent_queue.h"
#include "net/network_manager.h"
#include "net/wire.h"
#include "ratio.h"
#include "script/env.h"

namespace {

using Korvane::ByteBuffer;
using Korvane::Message;

constexpr int kRecordsPerFrame = 64;
constexpr int kFrames = 2000;
constexpr int kRecords = kRecordsPerFrame * kFrames;
constexpr int kRecordBytes = 100;

/// The server's stream: frames of 64 records, each record 100 bytes in all.
Engine::Bytes Stream() {
    ByteBuffer record;
    record.WriteInt(1);
    record.WriteString("Scene.Move");
    record.WriteRawBytes(Engine::Bytes(kRecordBytes - 4 - 2 - 10, 7));
    ByteBuffer rest;
    rest.WriteInt(5);
    for (int i = 0; i < kRecordsPerFrame; ++i) {
        rest.WriteInt(kRecordBytes);
        rest.WriteRawBytes(record.ToBytes());
    }
    ByteBuffer frame;
    frame.WriteInt(static_cast<int32_t>(rest.ToBytes().size() + 1));
    frame.WriteByte(0);
    frame.WriteRawBytes(rest.ToBytes());
    const Engine::Bytes one = frame.ToBytes();
    Engine::Bytes stream;
    for (int i = 0; i < kFrames; ++i)
        stream.insert(stream.end(), one.begin(), one.end());
    return stream;
}

/// Accepts one client and writes the whole stream to it each time it is asked.
class StreamServer {
public:
    StreamServer() : acceptor_(io_, {asio::ip::address_v4::loopback(), 0}), peer_(io_) {}
    uint16_t Port() const { return acceptor_.local_endpoint().port(); }
    void Accept() { acceptor_.accept(peer_); }
    std::thread Blast() {
        return std::thread([this] { asio::write(peer_, asio::buffer(stream_)); });
    }

private:
    Engine::Bytes stream_ = Stream();
    asio::io_context io_;
    asio::ip::tcp::acceptor acceptor_;
    asio::ip::tcp::socket peer_;
};

constexpr const char* kOnSocket = "count = 0 function OnSocket(t, p, n, r, d) count = count + 1 end";

/// The floor: a blocking reader thread that cuts frames and records by hand and queues them, and
/// the main thread calling a Lua function for each.
void BareReader(benchmark::State& state) {
    StreamServer server;
    asio::io_context io;
    asio::ip::tcp::socket socket(io);
    std::thread accept([&] { server.Accept(); });
    socket.connect({asio::ip::address_v4::loopback(), server.Port()});
    accept.join();
    auto env = Engine::Script::LuaEnv::Create();
    env->DoString(kOnSocket);
    lua_State* L = env->State();
    Korvane::ConcurrentQueue<Message> queue;
    for (auto _ : state) {
        std::thread blast = server.Blast();
        std::thread reader([&] {
            Korvane::Wire::FrameReader frames;
            uint8_t buffer[8192];
            int got = 0;
            while (got < kRecords) {
                const size_t n = socket.read_some(asio::buffer(buffer));
                frames.Feed({buffer, n}, [&](Engine::ByteSpan payload) {
                    for (size_t at = 5; at + 4 <= payload.size(); at += 4 + kRecordBytes, ++got) {
                        const uint8_t* r = payload.data() + at + 4;
                        queue.Push(Message(5, std::string(reinterpret_cast<const char*>(r + 6), 10), 1,
                                           Engine::Bytes(r + 16, r + kRecordBytes)));
                    }
                });
            }
        });
        int delivered = 0;
        while (delivered < kRecords) {
            auto m = queue.TryPop();
            if (!m) continue;
            lua_getglobal(L, "OnSocket");
            lua_pushnil(L);
            lua_pushinteger(L, m->PacketId);
            lua_pushlstring(L, m->MsgName.data(), m->MsgName.size());
            lua_pushinteger(L, m->ReqId);
            lua_pushlstring(L, reinterpret_cast<const char*>(m->Data.data()), m->Data.size());
            lua_pcall(L, 5, 0, 0);
            ++delivered;
        }
        reader.join();
        blast.join();
    }
    state.SetItemsProcessed(state.iterations() * kRecords);
}

/// The host's path: the socket client on its I/O thread, the queue, and the network manager's
/// drain into the module "Net/Network", frame after frame.
void SocketToScripts(benchmark::State& state) {
    const auto folder = std::filesystem::temp_directory_path() / ("korvane-bench-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder / "LuaCode" / "Net");
    std::ofstream(folder / "LuaCode" / "Net" / "Network.lua")
        << "local N = { count = 0 } function N:OnSocket(p, n, r, d) self.count = self.count + 1 end return N";
    Engine::Device::Info().persistentDataPath = folder.string();
    Engine::Player player(Engine::PlayerOptions{true});
    auto* manager = Engine::SceneObject::Create("NetworkManager")->AddComponent<Korvane::NetworkManager>();
    StreamServer server;
    std::thread accept([&] { server.Accept(); });
    manager->ConnectServer("127.0.0.1", server.Port());
    accept.join();
    while (!manager->ScriptConnected())
        player.Frame();
    auto module = Korvane::LuaModule::Instance()->Import("Net/Network").AsTable();
    int64_t expected = 0;
    for (auto _ : state) {
        expected += kRecords;
        std::thread blast = server.Blast();
        while (module.Get("count").AsInteger() < expected)
            manager->Update();
        blast.join();
    }
    state.SetItemsProcessed(state.iterations() * kRecords);
    manager->Close();
    Korvane::SocketClient::Shutdown();
    Korvane::LuaModule::Shutdown();
    std::filesystem::remove_all(folder);
}

constexpr size_t kReassembled = size_t{64} << 20;

/// Receives 64 MiB over loopback as frames of `frameBytes` (length included), straight into one
/// reader as a connection does. The sender writes every frame from the same 1 MiB block, so both
/// sizes read their source from the cache and differ only in the frames.
void ReceiveFrames(benchmark::State& state, size_t frameBytes) {
    asio::io_context io;
    asio::ip::tcp::acceptor acceptor(io, {asio::ip::address_v4::loopback(), 0});
    asio::ip::tcp::socket sender(io);
    asio::ip::tcp::socket receiver(io);
    std::thread accept([&] { acceptor.accept(sender); });
    receiver.connect(acceptor.local_endpoint());
    accept.join();
    const Engine::Bytes filler(size_t{1} << 20, 1);
    Korvane::Wire::FrameReader reader;
    for (auto _ : state) {
        std::thread send([&] {
            for (size_t sent = 0; sent < kReassembled; sent += frameBytes) {
                ByteBuffer header;
                header.WriteInt(static_cast<int32_t>(frameBytes - 4));
                const Engine::Bytes length = header.ToBytes();
                size_t left = frameBytes - 4;
                const size_t first = std::min(left, filler.size());
                asio::write(sender, std::array{asio::buffer(length), asio::buffer(filler.data(), first)});
                for (left -= first; left > 0; left -= std::min(left, filler.size()))
                    asio::write(sender, asio::buffer(filler.data(), std::min(left, filler.size())));
            }
        });
        size_t cut = 0;
        for (size_t received = 0; received < kReassembled;) {
            const std::span<uint8_t> room = reader.Prepare(8192);
            const size_t n = receiver.read_some(asio::buffer(room.data(), room.size()));
            received += n;
            reader.Commit(n, [&](Engine::ByteSpan p) { cut += p.size(); });
        }
        send.join();
        benchmark::DoNotOptimize(cut);
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(kReassembled));
}

void Receive1MiBFrames(benchmark::State& state) { ReceiveFrames(state, size_t{1} << 20); }
void Receive64MiBFrame(benchmark::State& state) { ReceiveFrames(state, kReassembled); }

/// The reader's own share: one 64 MiB frame fed in receives of 8192 bytes, against copying the
/// same receives into a 64 MiB block. The two differ by the reader's bookkeeping alone.
void Reassemble64MiBFrame(benchmark::State& state) {
    Engine::Bytes receive(8192, 1);
    ByteBuffer header;
    header.WriteInt(static_cast<int32_t>(kReassembled - 4));
    std::copy_n(header.ToBytes().begin(), 4, receive.begin());
    Korvane::Wire::FrameReader reader;
    for (auto _ : state) {
        size_t cut = 0;
        for (size_t at = 0; at < kReassembled; at += receive.size())
            reader.Feed(receive, [&](Engine::ByteSpan p) { cut += p.size(); });
        benchmark::DoNotOptimize(cut);
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(kReassembled));
}

void Copy64MiB(benchmark::State& state) {
    const Engine::Bytes receive(8192, 1);
    Engine::Bytes block(kReassembled);
    for (auto _ : state) {
        for (size_t at = 0; at < kReassembled; at += receive.size())
            std::memcpy(block.data() + at, receive.data(), receive.size());
        benchmark::DoNotOptimize(block.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(kReassembled));
}

BENCHMARK(BareReader)->UseRealTime()->Unit(benchmark::kMillisecond)->MinTime(1);
BENCHMARK(SocketToScripts)->UseRealTime()->Unit(benchmark::kMillisecond)->MinTime(1);
BENCHMARK(Receive1MiBFrames)->UseRealTime()->Unit(benchmark::kMillisecond)->MinTime(1);
BENCHMARK(Receive64MiBFrame)->UseRealTime()->Unit(benchmark::kMillisecond)->MinTime(1);
BENCHMARK(Copy64MiB)->Unit(benchmark::kMillisecond);
BENCHMARK(Reassemble64MiBFrame)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    return Bench::Main(argc, argv,
                       {{"SocketToScripts", "BareReader", 2.0},
                        {"Receive64MiBFrame", "Receive1MiBFrames", 1.25},
                        {"Reassemble64MiBFrame", "Copy64MiB", 1.25}});
}
