#pragma once
/// A game server on the loopback interface for tests: it accepts one connection at a time and
/// sends or reads bytes on the test's thread. Every wait is bounded.
#include <asio.hpp>
#include <chrono>
#include <cstdint>
#include <thread>

#include "core/bytes.h"

namespace Korvane::Testing {

/// A loopback port that refuses connections while this lives: bound but never listening, so no
/// other program can take it between a test's choosing it and connecting to it.
class RefusingPort {
public:
    RefusingPort() : socket_(io_) {
        socket_.open(asio::ip::tcp::v4());
        socket_.bind({asio::ip::address_v4::loopback(), 0});
    }
    int32_t Port() const { return socket_.local_endpoint().port(); }

private:
    asio::io_context io_;
    asio::ip::tcp::socket socket_;
};

class LoopbackServer {
public:
    explicit LoopbackServer(bool ipv6 = false)
        : acceptor_(io_, asio::ip::tcp::endpoint(ipv6 ? asio::ip::address(asio::ip::address_v6::loopback())
                                                      : asio::ip::address(asio::ip::address_v4::loopback()),
                                                 0)),
          peer_(io_) {}

    int32_t Port() const { return acceptor_.local_endpoint().port(); }

    bool Accept() {
        peer_ = asio::ip::tcp::socket(io_);
        bool ok = false;
        acceptor_.async_accept(peer_, [&](const asio::error_code& ec) { ok = !ec; });
        Run();
        return ok;
    }
    /// Reads exactly `count` bytes; fewer when the wait ends first or the client closes.
    Engine::Bytes Read(size_t count) {
        Engine::Bytes bytes(count);
        size_t got = 0;
        asio::async_read(peer_, asio::buffer(bytes), [&](const asio::error_code&, size_t n) { got = n; });
        Run();
        bytes.resize(got);
        return bytes;
    }
    /// One client frame: its payload.
    Engine::Bytes ReadFrame() {
        const Engine::Bytes length = Read(4);
        if (length.size() < 4) return {};
        const size_t n = size_t{length[0]} << 24 | size_t{length[1]} << 16 | size_t{length[2]} << 8 | length[3];
        return Read(n);
    }
    void Send(Engine::ByteSpan bytes) { asio::write(peer_, asio::buffer(bytes.data(), bytes.size())); }
    /// Sends in pieces of `piece` bytes, each its own segment.
    void SendInPieces(Engine::ByteSpan bytes, size_t piece) {
        peer_.set_option(asio::ip::tcp::no_delay(true));
        for (size_t i = 0; i < bytes.size(); i += piece) {
            Send(bytes.subspan(i, std::min(piece, bytes.size() - i)));
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
    }
    void Close() {
        asio::error_code ec;
        peer_.shutdown(asio::ip::tcp::socket::shutdown_both, ec);
        peer_.close(ec);
    }
    /// Closes with a reset instead of an orderly end.
    void Reset() {
        asio::error_code ec;
        peer_.set_option(asio::socket_base::linger(true, 0), ec);
        peer_.close(ec);
    }
    /// Whether the client has closed its end: a read ends at once.
    bool PeerClosed() {
        uint8_t byte;
        asio::error_code result;
        peer_.async_read_some(asio::buffer(&byte, 1), [&](const asio::error_code& ec, size_t) { result = ec; });
        Run();
        return result == asio::error::eof || result == asio::error::connection_reset;
    }

private:
    void Run() {
        io_.restart();
        io_.run_for(std::chrono::seconds(5));
        if (!io_.stopped()) {
            asio::error_code ec;
            peer_.cancel(ec);
            acceptor_.cancel(ec);
            io_.restart();
            io_.run_for(std::chrono::seconds(1));
        }
    }

    asio::io_context io_;
    asio::ip::tcp::acceptor acceptor_;
    asio::ip::tcp::socket peer_;
};

/// Polls until `done` holds or the time is up; whether it held.
template <class F>
bool WaitFor(F done, std::chrono::milliseconds limit = std::chrono::milliseconds(5000)) {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (!done()) {
        if (std::chrono::steady_clock::now() > end) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

}  // namespace Korvane::Testing
