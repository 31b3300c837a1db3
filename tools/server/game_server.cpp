#include "game_server.h"

#include <asio.hpp>
#include <atomic>
#include <chrono>
#include <deque>
#include <functional>
#include <thread>
#include <vector>

#include "net/byte_buffer.h"
#include "net/wire.h"
#include "sample.pb.h"

namespace Korvane::Server {

namespace {

using asio::ip::tcp;

/// One client's request, as the client framed it.
struct Request {
    int32_t reqId = 0;
    std::string name;
    Engine::Bytes body;
};

Request ReadRequest(Engine::ByteSpan payload) {
    ByteBuffer buffer(Engine::Bytes(payload.begin(), payload.end()));
    Request request;
    request.reqId = buffer.ReadInt32();
    request.name = buffer.ReadString();
    request.body = buffer.ReadBytes(static_cast<int32_t>(buffer.stream->Remaining()));
    return request;
}

/// A server frame of one uncompressed record.
Engine::Bytes ReplyFrame(int32_t packetId, int32_t reqId, std::string_view name, std::string_view data) {
    ByteBuffer record;
    record.WriteInt(reqId);
    record.WriteString(name);
    record.WriteRawBytes(Engine::AsBytes(data));
    const Engine::Bytes recordBytes = record.ToBytes();
    ByteBuffer payload;
    payload.WriteByte(0);
    payload.WriteInt(packetId);
    payload.WriteInt(static_cast<int32_t>(recordBytes.size()));
    payload.WriteRawBytes(recordBytes);
    const Engine::Bytes payloadBytes = payload.ToBytes();
    ByteBuffer frame;
    frame.WriteInt(static_cast<int32_t>(payloadBytes.size()));
    frame.WriteRawBytes(payloadBytes);
    return frame.ToBytes();
}

std::string Muster(const Engine::Bytes& body) {
    sample::Troop troop;
    if (!troop.ParseFromArray(body.data(), static_cast<int>(body.size()))) return {};
    for (int i = 0; i < troop.soldiers_size(); ++i)
        troop.set_soldiers(i, troop.soldiers(i) + 1);
    (*troop.mutable_equipment())["banner"] = 1;
    return troop.SerializeAsString();
}

/// The sample's welcome: a commander name made from the account, and the server's clock.
std::string Welcome(const Engine::Bytes& body) {
    sample::Login login;
    if (!login.ParseFromArray(body.data(), static_cast<int>(body.size()))) return {};
    static constexpr const char* kNames[] = {"Ash", "Birch", "Cedar", "Elm", "Hazel", "Linden", "Rowan", "Yew"};
    sample::Welcome welcome;
    welcome.set_account(login.account());
    welcome.set_commander(kNames[std::hash<std::string>{}(login.account()) % std::size(kNames)]);
    welcome.set_server_time(
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
            .count());
    return welcome.SerializeAsString();
}

/// One client connection; lives as long as an operation on it is outstanding.
class Session : public std::enable_shared_from_this<Session> {
public:
    explicit Session(tcp::socket socket) : socket_(std::move(socket)) {}

    void Start() { Receive(); }
    void Close() {
        asio::error_code ignored;
        socket_.shutdown(tcp::socket::shutdown_both, ignored);
        socket_.close(ignored);
    }

private:
    void Receive() {
        const std::span<uint8_t> room = reader_.Prepare(8192);
        socket_.async_read_some(asio::buffer(room.data(), room.size()),
                                [self = shared_from_this()](const asio::error_code& ec, size_t n) {
                                    if (ec) return self->Close();
                                    try {
                                        self->reader_.Commit(n, [&](Engine::ByteSpan p) { self->Answer(p); });
                                    } catch (const std::exception&) {
                                        return self->Close();  // a malformed frame ends the session
                                    }
                                    if (self->socket_.is_open()) self->Receive();
                                });
    }

    void Answer(Engine::ByteSpan payload) {
        const Request request = ReadRequest(payload);
        if (request.name == "Session.Drop") return Close();
        if (request.name == "Troop.Muster") {
            Send(ReplyFrame(++packetId_, request.reqId, "Troop.Mustered", Muster(request.body)));
        } else if (request.name == "Session.Login") {
            Send(ReplyFrame(++packetId_, request.reqId, "Session.Welcome", Welcome(request.body)));
        } else if (request.name == "Session.Ping") {
            Send(ReplyFrame(++packetId_, request.reqId, "Session.Pong", Engine::AsText(request.body)));
        } else {
            Send(ReplyFrame(++packetId_, request.reqId, "Server.Unknown", request.name));
        }
    }

    void Send(Engine::Bytes frame) {
        outgoing_.push_back(std::move(frame));
        if (outgoing_.size() == 1) Write();
    }
    void Write() {
        asio::async_write(socket_, asio::buffer(outgoing_.front()),
                          [self = shared_from_this()](const asio::error_code& ec, size_t) {
                              if (ec) return self->Close();
                              self->outgoing_.pop_front();
                              if (!self->outgoing_.empty()) self->Write();
                          });
    }

    tcp::socket socket_;
    Wire::FrameReader reader_;
    std::deque<Engine::Bytes> outgoing_;  // the front is being written
    int32_t packetId_ = 0;
};

}  // namespace

struct GameServer::Impl {
    Impl(const std::string& host, uint16_t port)
        : acceptor(io, {asio::ip::make_address(host), port}), port(acceptor.local_endpoint().port()) {}

    void Accept() {
        acceptor.async_accept([this](const asio::error_code& ec, tcp::socket socket) {
            if (ec) return;
            ++accepted;
            std::erase_if(sessions, [](const auto& weak) { return weak.expired(); });
            auto session = std::make_shared<Session>(std::move(socket));
            sessions.push_back(session);
            session->Start();
            Accept();
        });
    }

    asio::io_context io;
    tcp::acceptor acceptor;
    uint16_t port;
    std::vector<std::weak_ptr<Session>> sessions;  // I/O thread only
    std::atomic<int> accepted{0};
    std::thread thread;
};

GameServer::GameServer(const std::string& host, uint16_t port) : impl_(std::make_unique<Impl>(host, port)) {
    impl_->Accept();
    impl_->thread = std::thread([this] { impl_->io.run(); });
}

GameServer::~GameServer() { Stop(); }

uint16_t GameServer::Port() const { return impl_->port; }
int GameServer::Accepted() const { return impl_->accepted; }

void GameServer::Stop() {
    if (!impl_->thread.joinable()) return;
    asio::post(impl_->io, [this] {
        asio::error_code ignored;
        impl_->acceptor.close(ignored);
        for (auto& weak : impl_->sessions)
            if (auto session = weak.lock()) session->Close();
    });
    impl_->thread.join();
}

}  // namespace Korvane::Server
