// korvane-server: the development servers on the loopback interface: the game server, the web
// server, the gate and the content server. It prints one line per server with the address it
// listens on ("game HOST:PORT", "web URL", "gate URL", "content URL"; port 0 lets the system
// choose) and serves until it is interrupted or terminated, or until its standard input, when
// that is a pipe, a socket or a terminal, reaches its end: a parent that dies takes it along.
#include <arpa/inet.h>
#include <poll.h>
#include <sys/signalfd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <exception>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "content_server.h"
#include "core/command_line.h"
#include "game_server.h"
#include "gate.h"
#include "web_server.h"

namespace {

struct Settings {
    std::string host = "127.0.0.1";
    uint16_t gamePort = 0;
    uint16_t webPort = 0;
    uint16_t gatePort = 0;
    uint16_t contentPort = 0;
    std::string offerFile;
    std::vector<std::string> contents;  // VERSION=FOLDER
    std::vector<std::string> faults;    // NAME=FAULT
};

/// A flag's value that cannot be used: ends the program with exit code 2.
struct BadFlag : std::invalid_argument {
    using std::invalid_argument::invalid_argument;
};

void RequireLoopback(const std::string& host) {
    in_addr v4{};
    in6_addr v6{};
    if (inet_pton(AF_INET, host.c_str(), &v4) == 1 && (ntohl(v4.s_addr) >> 24) == 127) return;
    if (inet_pton(AF_INET6, host.c_str(), &v6) == 1 && IN6_IS_ADDR_LOOPBACK(&v6)) return;
    throw BadFlag("--host " + host + ": not a numeric loopback address");
}

std::pair<std::string, std::string> Split(const std::string& flag, const std::string& value) {
    const size_t equals = value.find('=');
    if (equals == std::string::npos || equals == 0) throw BadFlag(flag + " " + value + ": expected NAME=VALUE");
    return {value.substr(0, equals), value.substr(equals + 1)};
}

Korvane::Server::GateOffer ReadOfferFile(const std::string& path) {
    if (path.empty()) return {};
    std::ifstream in(path, std::ios::binary);
    if (!in) throw BadFlag("--gate-offer " + path + ": cannot be read");
    std::stringstream text;
    text << in.rdbuf();
    try {
        return Korvane::Server::ReadGateOffer(text.str());
    } catch (const std::invalid_argument& e) {
        throw BadFlag(path + ": " + e.what());
    }
}

void Configure(Korvane::Server::ContentServer& content, const Settings& settings) {
    try {
        for (const std::string& item : settings.contents) {
            const auto [version, folder] = Split("--content", item);
            content.Publish(version, folder);
        }
        for (const std::string& item : settings.faults) {
            const auto [name, fault] = Split("--fault", item);
            content.SetFault(name, Korvane::Server::ParseFault(fault));
        }
    } catch (const std::invalid_argument& e) {
        throw BadFlag(e.what());
    }
}

/// Standard input ends the server only when something at its other end can close it.
bool WatchInput() {
    struct stat info {};
    if (fstat(STDIN_FILENO, &info) != 0) return false;
    return S_ISFIFO(info.st_mode) || S_ISSOCK(info.st_mode) || isatty(STDIN_FILENO);
}

/// Returns on SIGINT or SIGTERM (blocked in `stop`) or at the end of a watched standard input.
void WaitForTheEnd(const sigset_t& stop) {
    const int signals = signalfd(-1, &stop, SFD_CLOEXEC);
    if (signals < 0) throw std::runtime_error("cannot wait for signals");
    pollfd watched[] = {{signals, POLLIN, 0}, {STDIN_FILENO, POLLIN, 0}};
    const nfds_t count = WatchInput() ? 2 : 1;
    for (;;) {
        if (poll(watched, count, -1) < 0) {
            if (errno == EINTR) continue;
            break;
        }
        if (watched[0].revents != 0) break;
        char discarded[4096];
        if (count == 2 && watched[1].revents != 0 && read(STDIN_FILENO, discarded, sizeof discarded) <= 0) break;
    }
    close(signals);
}

}  // namespace

int main(int argc, char** argv) {
    Engine::CommandLine line("The development game, web, gate and content servers", "korvane-server");
    Settings s;
    line.Add("--host", s.host, "the numeric loopback address to listen on").ShowDefault();
    line.Add("--game-port", s.gamePort, "the game server's port; 0 chooses one").ShowDefault();
    line.Add("--web-port", s.webPort, "the web server's port; 0 chooses one").ShowDefault();
    line.Add("--gate-port", s.gatePort, "the gate's port; 0 chooses one").ShowDefault();
    line.Add("--content-port", s.contentPort, "the content server's port; 0 chooses one").ShowDefault();
    line.Add("--gate-offer", s.offerFile, "a JSON file of what the gate offers; without it, no update");
    line.Add("--content", s.contents, "VERSION=FOLDER: serve a korvane-pack server tree as that version");
    line.Add("--fault", s.faults, "NAME=FAULT: spoil the content server's answers for a content name");
    if (const auto status = line.Parse(argc, argv)) return *status;

    // Blocked before any thread starts, so that every thread leaves them to the wait below.
    sigset_t stop;
    sigemptyset(&stop);
    sigaddset(&stop, SIGINT);
    sigaddset(&stop, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stop, nullptr);
    try {
        RequireLoopback(s.host);
        Korvane::Server::GameServer game(s.host, s.gamePort);
        Korvane::Server::WebServer web(s.host, s.webPort);
        Korvane::Server::Gate gate(s.host, s.gatePort, ReadOfferFile(s.offerFile));
        Korvane::Server::ContentServer content(s.host, s.contentPort);
        Configure(content, s);
        std::printf("game %s:%u\nweb %s\ngate %s\ncontent %s\n", s.host.c_str(), game.Port(), web.Url().c_str(),
                    gate.Url().c_str(), content.Url().c_str());
        std::fflush(stdout);
        WaitForTheEnd(stop);
    } catch (const BadFlag& error) {
        std::fprintf(stderr, "korvane-server: %s\n", error.what());
        return 2;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "korvane-server: %s\n", error.what());
        return 1;
    }
    return 0;
}
