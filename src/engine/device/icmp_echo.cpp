/*
 * Sends one echo request from a worker thread and measures the time to its matching reply. The
 * constructor starts Run, which resolves the host, opens a socket, sends and then polls until a
 * reply, the deadline or the stop flag. The result passes to the owner through time_, published by
 * done_; stop_ carries the owner's wish to end the other way.
 */
#include "engine/device/icmp_echo.h"

#include <netdb.h>
#include <netinet/icmp6.h>
#include <netinet/in.h>
#include <netinet/ip.h>
#include <netinet/ip_icmp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstring>

namespace Engine {

namespace {

using Clock = std::chrono::steady_clock;

/// The first address of `host`, or false.
bool Resolve(const std::string& host, sockaddr_storage& address, socklen_t& length) {
    // The family stays unspecified, so the first result may be IPv4 or IPv6, and Run takes the
    // socket family from it.
    addrinfo hints{};
    hints.ai_socktype = SOCK_DGRAM;
    addrinfo* found = nullptr;
    if (getaddrinfo(host.c_str(), nullptr, &hints, &found) != 0 || !found) return false;
    std::memcpy(&address, found->ai_addr, found->ai_addrlen);
    length = found->ai_addrlen;
    freeaddrinfo(found);
    return true;
}

/// A datagram ICMP socket when the system grants one, else a raw one, else -1.
int OpenSocket(int family, bool& raw) {
    const int protocol = family == AF_INET6 ? int{IPPROTO_ICMPV6} : int{IPPROTO_ICMP};
    raw = false;
    int fd = ::socket(family, SOCK_DGRAM | SOCK_CLOEXEC, protocol);
    if (fd >= 0) return fd;
    raw = true;
    return ::socket(family, SOCK_RAW | SOCK_CLOEXEC, protocol);
}

// The Internet checksum over big-endian 16-bit words. With id 0x1234 and sequence 1 the words
// 0x0800, 0x1234 and 0x0001 add up to 0x1A35, whose complement is 0xE5CA. The checksum field must
// still be zero when this runs.
uint16_t Checksum(const uint8_t* data, size_t size) {
    uint32_t sum = 0;
    for (size_t i = 0; i + 1 < size; i += 2)
        sum += static_cast<uint32_t>(data[i] << 8 | data[i + 1]);
    if (size & 1) sum += static_cast<uint32_t>(data[size - 1] << 8);
    // One fold can carry again, hence the loop: 0x1FFFF becomes 0x10000, then 1.
    while (sum >> 16)
        sum = (sum & 0xFFFF) + (sum >> 16);
    return static_cast<uint16_t>(~sum);
}

/// Whether `packet` is the reply to our echo. A datagram socket gets the ICMP message alone and
/// the kernel matches the id; a raw IPv4 socket also hears its own request and every other echo,
/// behind the IP header.
bool IsOurReply(const uint8_t* packet, ssize_t size, int family, bool raw, uint16_t id, uint16_t sequence) {
    if (raw && family == AF_INET) {
        if (size < 20) return false;
        // The low four bits count 32-bit words, so a first byte of 0x45 means a 20-byte header to
        // skip.
        const size_t headerLength = size_t{packet[0] & 0x0Fu} * 4;
        packet += headerLength;
        size -= static_cast<ssize_t>(headerLength);
    }
    if (size < 8) return false;
    const uint8_t replyType = family == AF_INET6 ? ICMP6_ECHO_REPLY : ICMP_ECHOREPLY;
    if (packet[0] != replyType) return false;
    const uint16_t gotId = static_cast<uint16_t>(packet[4] << 8 | packet[5]);
    const uint16_t gotSequence = static_cast<uint16_t>(packet[6] << 8 | packet[7]);
    // On a datagram socket the kernel puts in its own id, so comparing it with ours would reject a
    // good reply; the sequence is enough there.
    return gotSequence == sequence && (!raw || gotId == id);
}

}  // namespace

IcmpEcho::IcmpEcho(std::string host, int32_t waitMs) : host_(std::move(host)), waitMs_(waitMs) {
    thread_ = std::thread([this] {
        // time_ must be written before the release store: Time reads it only after IsDone has seen
        // done_, and so needs no lock.
        time_ = Run();
        done_.store(true, std::memory_order_release);
    });
}

IcmpEcho::~IcmpEcho() {
    // The flag comes before the join, so the poll loop can leave early; the join keeps the members
    // alive until Run has finished with them.
    stop_ = true;
    thread_.join();
}

int32_t IcmpEcho::Run() {
    sockaddr_storage address{};
    socklen_t length = 0;
    if (!Resolve(host_, address, length)) return kFailed;
    const int family = address.ss_family;
    bool raw = false;
    const int fd = OpenSocket(family, raw);
    if (fd < 0) return kFailed;

    // Shared by all echoes of the process, which have the same id and may run at once on their own
    // threads; the sequence tells their replies apart.
    static std::atomic<uint16_t> nextSequence{1};
    const uint16_t sequence = nextSequence.fetch_add(1);
    const uint16_t id = static_cast<uint16_t>(::getpid());
    uint8_t request[16] = {};
    request[0] = family == AF_INET6 ? ICMP6_ECHO_REQUEST : ICMP_ECHO;
    request[4] = static_cast<uint8_t>(id >> 8);
    request[5] = static_cast<uint8_t>(id);
    request[6] = static_cast<uint8_t>(sequence >> 8);
    request[7] = static_cast<uint8_t>(sequence);
    if (family == AF_INET) {  // the kernel sums ICMPv6 itself
        const uint16_t sum = Checksum(request, sizeof(request));
        request[2] = static_cast<uint8_t>(sum >> 8);
        request[3] = static_cast<uint8_t>(sum);
    }

    // Taken after the name is resolved, so the lookup counts neither towards the reply time nor
    // towards waitMs_.
    const auto start = Clock::now();
    int32_t result = kFailed;
    if (::sendto(fd, request, sizeof(request), 0, reinterpret_cast<sockaddr*>(&address), length) ==
        static_cast<ssize_t>(sizeof(request))) {
        const auto deadline = start + std::chrono::milliseconds(waitMs_);
        uint8_t reply[1500];
        // Short polls, so that the owner's destructor never waits long.
        while (!stop_ && Clock::now() < deadline) {
            pollfd p{fd, POLLIN, 0};
            // A quiet 50 ms returns here to test the stop flag and the deadline again.
            if (::poll(&p, 1, 50) <= 0) continue;
            const ssize_t n = ::recv(fd, reply, sizeof(reply), 0);
            if (n > 0 && IsOurReply(reply, n, family, raw, id, sequence)) {
                const auto elapsed = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start);
                result = static_cast<int32_t>(elapsed.count());
                break;
            }
        }
    }
    ::close(fd);
    return result;
}

}  // namespace Engine
