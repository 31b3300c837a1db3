/*
 * Starts the server program as a real child process and judges it from outside, by the addresses
 * it prints, its HTTP answers, its error stream and its exit code. A test reads Addresses() first,
 * since it learns the ports only from that output, then talks to the servers, asks for the end by
 * closing the input or by a signal, and collects the result with Wait(). The fixture writes the
 * offer files and the content tree that the flags point to.
 */
#include <fcntl.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <httplib.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <map>
#include <sstream>

#include "support/temp_folder.h"

extern char** environ;

namespace Korvane::Server {
namespace {

using namespace std::chrono_literals;

/// korvane-server as a child, its standard streams on pipes (standard input on /dev/null when
/// asked). Killed at the end if it is still running.
class ServerProgram {
public:
    ServerProgram(const std::vector<std::string>& flags, bool inputFromNull = false) {
        int in[2], out[2], err[2];
        // Close-on-exec keeps the raw pipe ends out of the child, which gets only the duplicates
        // made below, as dup2 clears the flag. If the child inherited in[1], it would hold its own
        // input open and never see it end.
        EXPECT_EQ(pipe2(in, O_CLOEXEC) | pipe2(out, O_CLOEXEC) | pipe2(err, O_CLOEXEC), 0);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        // /dev/null is at its end from the first read. The input pipe is still created, but the
        // child is not attached to it, so CloseInput() would tell this child nothing.
        if (inputFromNull)
            posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
        else
            posix_spawn_file_actions_adddup2(&actions, in[0], 0);
        posix_spawn_file_actions_adddup2(&actions, out[1], 1);
        posix_spawn_file_actions_adddup2(&actions, err[1], 2);
        std::vector<std::string> args{KORVANE_SERVER_PROGRAM};
        args.insert(args.end(), flags.begin(), flags.end());
        // These pointers lead into the strings of args, so args must be complete before this loop
        // and stay alive until the spawn.
        std::vector<char*> argv;
        for (std::string& a : args)
            argv.push_back(a.data());
        argv.push_back(nullptr);
        EXPECT_EQ(posix_spawn(&pid_, argv[0], &actions, nullptr, argv.data(), environ), 0);
        posix_spawn_file_actions_destroy(&actions);
        // The parent must drop the child's ends. While it held out[1] or err[1] open, reading the
        // other end would run into the time-out instead of the end of the stream.
        for (int fd : {in[0], out[1], err[1]})
            close(fd);
        input_ = in[1];
        output_ = out[0];
        errors_ = err[0];
    }
    ~ServerProgram() {
        // After Wait() has reaped the child pid_ is -1, and kill(-1) would signal every process
        // the user may reach, so the check is essential. The waitpid leaves no zombie behind.
        if (pid_ > 0) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
        for (int fd : {input_, output_, errors_})
            if (fd >= 0) close(fd);
    }

    /// Server name -> address, from the lines it prints once it listens.
    std::map<std::string, std::string> Addresses() {
        std::string text;
        // One line is expected from each of four servers. A read may bring half a line or several,
        // so the text gathers until the fourth newline. A child that exits early ends the loop
        // too, and the caller then sees fewer than four entries.
        while (std::count(text.begin(), text.end(), '\n') < 4 && ReadSome(output_, text)) {
        }
        std::map<std::string, std::string> addresses;
        std::istringstream lines(text);
        for (std::string name, address; lines >> name >> address;)
            addresses[name] = address;
        return addresses;
    }
    void CloseInput() {
        // This is the only write end left open, so closing it gives the child the end of its
        // input. The -1 stops the destructor from closing a descriptor number that may have been
        // reused.
        close(input_);
        input_ = -1;
    }
    // Call this only before Wait() has returned an exit code, because pid_ no longer names the
    // child after that.
    void Signal(int signal) { kill(pid_, signal); }
    /// The exit code, or -1 when it did not end within 10 seconds.
    int Wait() {
        for (auto deadline = std::chrono::steady_clock::now() + 10s; std::chrono::steady_clock::now() < deadline;) {
            int status = 0;
            // With WNOHANG the call returns 0 while the child runs, so the loop polls every 10 ms
            // up to the deadline. On time-out pid_ is kept, and the destructor kills the child.
            if (waitpid(pid_, &status, WNOHANG) == pid_) {
                pid_ = -1;
                // A death by signal is reported the way a shell does: SIGKILL, 9, gives 137. It
                // can't be mistaken for a clean exit with 0.
                return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
            }
            std::this_thread::sleep_for(10ms);
        }
        return -1;
    }
    // Reads to the end of the stream, which comes once the child has exited. With a silent child
    // still running it returns only after the 10 second time-out.
    std::string Errors() {
        std::string text;
        while (ReadSome(errors_, text)) {
        }
        return text;
    }

private:
    /// Appends what arrives within 10 seconds; false at the end of the stream or on time-out.
    static bool ReadSome(int fd, std::string& text) {
        pollfd ready{fd, POLLIN, 0};
        // The limit applies to each wait, not to a whole loop of reads, so a child that keeps
        // writing can hold the caller longer.
        if (poll(&ready, 1, 10000) <= 0) return false;
        char buffer[4096];
        const ssize_t got = read(fd, buffer, sizeof buffer);
        if (got <= 0) return false;
        text.append(buffer, static_cast<size_t>(got));
        return true;
    }

    pid_t pid_ = -1;
    int input_ = -1, output_ = -1, errors_ = -1;
};

class ServerProgramRun : public ::testing::Test {
protected:
    ServerProgramRun() {
        folder.Put("offer.json", R"({"target": "1.0.1", "update": "HotUpdate"})");
        folder.Put("bad-offer.json", R"({"target": "1.0.1", "update": "Soon"})");
        folder.Put("tree/Bundles/Android/version_list", "list");
        // The stored name ends in a 32-character suffix, while the fault flag in the test names
        // just "Bundles/Android/ui" and still has to hit the file.
        folder.Put("tree/Bundles/Android/confs." + std::string(32, 'c'), "confs");
        folder.Put("tree/Bundles/Android/ui." + std::string(32, 'a'), "ui");
    }

    Korvane::Testing::TempFolder folder;
};

TEST_F(ServerProgramRun, ServesWhatItsFlagsSayAndEndsCleanlyOnEachSignalOfTheEnd) {
    enum class End { InputCloses, Terminate, Interrupt, TerminateWithoutInput };
    for (End end : {End::InputCloses, End::Terminate, End::Interrupt, End::TerminateWithoutInput}) {
        SCOPED_TRACE(static_cast<int>(end));
        ServerProgram program({"--gate-offer", folder / "offer.json", "--content", "1.0.1=" + folder / "tree",
                               "--fault", "Bundles/Android/ui=500"},
                              end == End::TerminateWithoutInput);
        auto addresses = program.Addresses();
        // The streamed message is evaluated only when the check fails, so a healthy run never
        // waits in Errors().
        ASSERT_EQ(addresses.size(), 4u) << program.Errors();
        EXPECT_THAT(addresses["game"], ::testing::StartsWith("127.0.0.1:"));
        for (const char* server : {"web", "gate", "content"})
            EXPECT_THAT(addresses[server], ::testing::StartsWith("http://127.0.0.1:")) << server;

        httplib::Client gate(addresses["gate"]);
        const auto check = gate.Post(
            "/auth/checkupdate", R"({"device_id":"d","version":"1.0.0","pkg_version":"1.0.0"})", "application/json");
        ASSERT_TRUE(check);
        EXPECT_EQ(check->body, R"({"isWhiteDevice":false,"UpdateType":3,"target":"1.0.1"})");
        httplib::Client content(addresses["content"]);
        // The version at the end of the request selects the tree given as "1.0.1=" in the flags;
        // the file on disk is plain version_list.
        const auto list = content.Get("/1.0/Bundles/Android/version_list.1.0.1");
        ASSERT_TRUE(list);
        EXPECT_EQ(list->body, "list");
        const auto spoiled = content.Get(("/1.0/Bundles/Android/ui." + std::string(32, 'a')).c_str());
        ASSERT_TRUE(spoiled);
        EXPECT_EQ(spoiled->status, 500);

        // In the last round the input is at its end from the start, yet the requests above were
        // answered, so an end of /dev/null must not stop the server; only the signal does.
        if (end == End::InputCloses) program.CloseInput();
        if (end == End::Terminate || end == End::TerminateWithoutInput) program.Signal(SIGTERM);
        if (end == End::Interrupt) program.Signal(SIGINT);
        EXPECT_EQ(program.Wait(), 0);
    }
}

TEST_F(ServerProgramRun, RefusesFlagsItCannotUseWithOneLine) {
    const std::vector<std::string> cases[] = {
        {"--host", "0.0.0.0"},
        {"--host", "192.168.1.7"},
        {"--host", "localhost"},
        {"--gate-offer", folder / "none.json"},
        {"--gate-offer", folder / "bad-offer.json"},
        {"--content", "1.0=" + folder / "tree"},
        {"--content", "1.0.1=" + folder / "none"},
        {"--content", folder / "tree"},
        {"--fault", "Bundles/Android/ui=slow"},
        {"--fault", "=404"},
    };
    for (const auto& flags : cases) {
        SCOPED_TRACE(flags[0] + " " + flags[1]);
        ServerProgram program(flags);
        // Waiting first means the error stream has ended when it is read. This works because the
        // expected single line fits in the pipe's buffer, so the child can't block while writing
        // it.
        EXPECT_EQ(program.Wait(), 2);
        const std::string errors = program.Errors();
        EXPECT_THAT(errors, ::testing::StartsWith("korvane-server: "));
        EXPECT_EQ(std::count(errors.begin(), errors.end(), '\n'), 1);
    }
}

}  // namespace
}  // namespace Korvane::Server
