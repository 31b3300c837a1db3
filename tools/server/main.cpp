// korvane-server [--host ADDRESS] [--game-port N] [--web-port N]: the development servers. It
// prints one line per server with the address it listens on ("game HOST:PORT", "web
// http://HOST:PORT"; port 0 lets the system choose) and serves until it is interrupted or
// terminated. It listens on the loopback interface unless told otherwise.
#include <CLI/CLI.hpp>

#include <csignal>
#include <cstdio>
#include <exception>

#include "game_server.h"
#include "web_server.h"

int main(int argc, char** argv) {
    CLI::App app("The development game and web servers", "korvane-server");
    std::string host = "127.0.0.1";
    uint16_t gamePort = 0;
    uint16_t webPort = 0;
    app.add_option("--host", host, "the numeric address to listen on")->capture_default_str();
    app.add_option("--game-port", gamePort, "the game server's port; 0 chooses one")->capture_default_str();
    app.add_option("--web-port", webPort, "the web server's port; 0 chooses one")->capture_default_str();
    CLI11_PARSE(app, argc, argv);

    // Blocked before any thread starts, so that every thread leaves them to the wait below.
    sigset_t stop;
    sigemptyset(&stop);
    sigaddset(&stop, SIGINT);
    sigaddset(&stop, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stop, nullptr);
    try {
        Korvane::Server::GameServer game(host, gamePort);
        Korvane::Server::WebServer web(host, webPort);
        std::printf("game %s:%u\nweb http://%s:%u\n", host.c_str(), game.Port(), host.c_str(), web.Port());
        std::fflush(stdout);
        int signal = 0;
        sigwait(&stop, &signal);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "korvane-server: %s\n", error.what());
        return 1;
    }
    return 0;
}
