#pragma once
/// Starts the real program (or the development server) as a child process, its standard output
/// and error in two files.
#include <fcntl.h>
#include <spawn.h>
#include <sys/types.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

namespace Korvane::Testing {

/// The child's process id, or -1 when it could not start. `args` begins with the program. An
/// `input` descriptor becomes the child's standard input.
inline pid_t SpawnClient(std::vector<std::string> args, const std::filesystem::path& out,
                         const std::filesystem::path& err, int input = -1) {
    std::vector<char*> argv;
    for (auto& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&files, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (input >= 0) posix_spawn_file_actions_adddup2(&files, input, 0);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, argv.front(), &files, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&files);
    return spawned == 0 ? pid : -1;
}

}  // namespace Korvane::Testing
