#pragma once
/// One ICMP echo to an address, with its reply time: the platform ping. The echo runs on its own
/// thread from construction; the owner polls IsDone and Time on the main thread. Destroying the
/// object stops the wait.
///
/// It sends from an unprivileged datagram ICMP socket where the system allows one, else from a
/// raw socket, and otherwise fails at once.
#include <atomic>
#include <cstdint>
#include <string>
#include <thread>

namespace Engine {

/// A ping under way, as its owner polls it.
class Ping {
public:
    virtual ~Ping() = default;
    virtual bool IsDone() const = 0;
    /// The reply time in ms once done; 0 or less when it failed.
    virtual int32_t Time() const = 0;
};

class IcmpEcho final : public Ping {
public:
    /// The time of a failed echo: no socket, no such address, no reply within the wait.
    static constexpr int32_t kFailed = -1;

    /// `host` is a name or a numeric IPv4 or IPv6 address; `waitMs` bounds the wait for a reply.
    explicit IcmpEcho(std::string host, int32_t waitMs = 10000);
    ~IcmpEcho() override;
    IcmpEcho(const IcmpEcho&) = delete;
    IcmpEcho& operator=(const IcmpEcho&) = delete;

    bool IsDone() const override { return done_.load(std::memory_order_acquire); }
    /// The reply time in ms once done (kFailed when it failed); kFailed before.
    int32_t Time() const override { return IsDone() ? time_ : kFailed; }
    const std::string& Host() const { return host_; }

private:
    int32_t Run();

    std::string host_;
    int32_t waitMs_;
    int32_t time_ = kFailed;
    std::atomic<bool> done_{false};
    std::atomic<bool> stop_{false};
    std::thread thread_;
};

}  // namespace Engine
