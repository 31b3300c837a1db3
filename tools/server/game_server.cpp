#include "game_server.h"

#include <asio.hpp>
#include <atomic>
#include <chrono>
#include <cmath>
#include <deque>
#include <functional>
#include <random>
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

int64_t NowSeconds() {
    return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

/// The marches one player sees: around the start view at the map's middle, where the camp of
/// monsters stands, each drawn from the session's seeded generator.
class Marches {
public:
    static constexpr int32_t kCampX = 658, kCampY = 725;  // a cell beside the view's centre (656, 724)

    explicit Marches(uint32_t seed) : random_(seed) {}

    static std::string Camp() {
        sample::Camp camp;
        camp.set_id("camp1");
        camp.set_x(kCampX);
        camp.set_y(kCampY);
        return camp.SerializeAsString();
    }

    /// The first ones: one that reaches the camp soon, coming from the near side of the view, one
    /// passing through the view and one that arrived before the player came. Draws are made one statement at a time, as
    /// the order in which a call's arguments are worked out is not fixed.
    std::vector<std::string> First(int64_t now) {
        std::vector<std::string> marches;
        const Cell camp{kCampX, kCampY};
        Cell from = Around(camp, 7, 9, kPi, 2 * kPi);
        marches.push_back(Make(now, from, camp, now - 6, now + 4));
        // Across the middle to about the opposite side.
        from = Around(kCentre, 7, 9);
        Cell to{2 * kCentre.x - from.x, 2 * kCentre.y - from.y};
        to.x += Draw(-2, 2);
        to.y += Draw(-2, 2);
        int64_t begin = now - Draw(4, 10);
        marches.push_back(Make(now, from, to, begin, now + Draw(20, 30)));
        from = Around(kCentre, 6, 9);
        to = Around(kStation, 0, 3);
        marches.push_back(Make(now, from, to, now - 40, now - Draw(5, 15)));
        return marches;
    }

    /// A later one, just set out: to the camp or to the other side of the view.
    std::string Next(int64_t now) {
        const Cell to = Draw(0, 1) == 0 ? Cell{kCampX, kCampY} : Around(kStation, 0, 3);
        const Cell from = Around(to, 6, 9);
        const int64_t begin = now - Draw(0, 2);
        return Make(now, from, to, begin, now + Draw(10, 16));
    }

private:
    struct Cell {
        int32_t x, y;
    };
    static constexpr double kPi = 3.141592653589793;
    static constexpr Cell kCentre{656, 724};   // where the sample's map opens
    static constexpr Cell kStation{653, 722};  // where the marches that do not fight end, away from the camp

    int32_t Draw(int32_t low, int32_t high) { return std::uniform_int_distribution<int32_t>(low, high)(random_); }

    /// A cell at a distance of `near` to `far` cells from `centre`, in a direction between two
    /// angles (radians from +x toward +y).
    Cell Around(Cell centre, int32_t near, int32_t far, double fromAngle = 0, double toAngle = 2 * kPi) {
        const double angle = std::uniform_real_distribution<double>(fromAngle, toAngle)(random_);
        const double distance = Draw(near, far);
        return {centre.x + static_cast<int32_t>(std::lround(distance * std::cos(angle))),
                centre.y + static_cast<int32_t>(std::lround(distance * std::sin(angle)))};
    }

    std::string Make(int64_t now, Cell from, Cell to, int64_t begin, int64_t end) {
        sample::March march;
        march.set_id("m" + std::to_string(++count_));
        march.set_from_x(from.x);
        march.set_from_y(from.y);
        march.set_to_x(to.x);
        march.set_to_y(to.y);
        march.set_begin_time(begin);
        march.set_end_time(end);
        march.set_now(now);
        // A hero leads one or two rows of spearmen (101) or archers (102); spearmen and the hero
        // strike with sparks (301, 302), archers shoot without an effect.
        sample::MarchUnit* hero = march.add_heroes();
        hero->set_cfg_id(201);
        hero->set_number(1);
        hero->set_effect_id(302);
        for (int32_t row = 0, rows = Draw(1, 2); row < rows; ++row) {
            sample::MarchUnit* soldiers = march.add_soldiers();
            soldiers->set_cfg_id(Draw(101, 102));
            soldiers->set_number(Draw(3, 5));
            soldiers->set_effect_id(soldiers->cfg_id() == 101 ? 301 : 0);
        }
        return march.SerializeAsString();
    }

    std::mt19937 random_;
    int32_t count_ = 0;
};

/// One client connection; lives as long as an operation on it is outstanding.
class Session : public std::enable_shared_from_this<Session> {
public:
    Session(tcp::socket socket, const MarchPlan& plan)
        : socket_(std::move(socket)),
          timer_(socket_.get_executor()),
          marches_(plan.seed),
          every_(plan.every),
          troops_(plan.troops) {}

    void Start() { Receive(); }
    void Close() {
        asio::error_code ignored;
        socket_.shutdown(tcp::socket::shutdown_both, ignored);
        socket_.close(ignored);
        timer_.cancel();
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
            if (!marching_ && troops_) StartMarches();
        } else if (request.name == "Session.Ping") {
            Send(ReplyFrame(++packetId_, request.reqId, "Session.Pong", Engine::AsText(request.body)));
        } else {
            Send(ReplyFrame(++packetId_, request.reqId, "Server.Unknown", request.name));
        }
    }

    void StartMarches() {
        marching_ = true;
        Send(ReplyFrame(++packetId_, 0, "Troop.Camp", Marches::Camp()));
        for (const std::string& march : marches_.First(NowSeconds()))
            Send(ReplyFrame(++packetId_, 0, "Troop.March", march));
        MarchLater();
    }
    void MarchLater() {
        timer_.expires_after(every_);
        timer_.async_wait([self = shared_from_this()](const asio::error_code& ec) {
            if (ec || !self->socket_.is_open()) return;
            self->Send(ReplyFrame(++self->packetId_, 0, "Troop.March", self->marches_.Next(NowSeconds())));
            self->MarchLater();
        });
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
    asio::steady_timer timer_;
    Marches marches_;
    std::chrono::milliseconds every_;
    bool troops_;
    bool marching_ = false;  // marches start at the first login only
};

}  // namespace

struct GameServer::Impl {
    Impl(const std::string& host, uint16_t port, MarchPlan plan)
        : acceptor(io, {asio::ip::make_address(host), port}), port(acceptor.local_endpoint().port()), plan(plan) {}

    void Accept() {
        acceptor.async_accept([this](const asio::error_code& ec, tcp::socket socket) {
            if (ec) return;
            ++accepted;
            std::erase_if(sessions, [](const auto& weak) { return weak.expired(); });
            auto session = std::make_shared<Session>(std::move(socket), plan);
            sessions.push_back(session);
            session->Start();
            Accept();
        });
    }

    asio::io_context io;
    tcp::acceptor acceptor;
    uint16_t port;
    MarchPlan plan;
    std::vector<std::weak_ptr<Session>> sessions;  // I/O thread only
    std::atomic<int> accepted{0};
    std::thread thread;
};

GameServer::GameServer(const std::string& host, uint16_t port, MarchPlan plan)
    : impl_(std::make_unique<Impl>(host, port, plan)) {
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
