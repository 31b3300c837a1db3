#pragma once
/// A program's command line: its flags and positional arguments, read into the caller's values,
/// and its --help.
///
///     CommandLine line("Packs a content source folder", "korvane-pack");
///     line.Add("source", options.source, "the content source folder").Required();
///     line.Add("--platform", options.platform, "the platform folder of the bundles").ShowDefault();
///     if (const auto status = line.Parse(argc, argv)) return *status;
///
/// A name that starts with dashes is a flag that takes a value; any other name is the next
/// positional argument. The parser lives in one source file of its own, so that the programs that
/// read a command line do not each compile it.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Engine {

class CommandLine {
public:
    /// One declared flag or positional argument, to refine after `Add`.
    class Argument {
    public:
        /// The program refuses a command line without it.
        Argument& Required();
        /// The help shows the value it had when it was declared.
        Argument& ShowDefault();

    private:
        friend class CommandLine;
        explicit Argument(void* option) : option_(option) {}
        void* option_;
    };

    /// `program` names the program in the help and in refusals; by default the first word of the
    /// command line.
    explicit CommandLine(const std::string& description, const std::string& program = {});
    ~CommandLine();
    CommandLine(const CommandLine&) = delete;
    CommandLine& operator=(const CommandLine&) = delete;

    Argument Add(const std::string& name, std::string& value, const std::string& help);
    Argument Add(const std::string& name, std::filesystem::path& value, const std::string& help);
    Argument Add(const std::string& name, int64_t& value, const std::string& help);
    Argument Add(const std::string& name, uint16_t& value, const std::string& help);
    /// A flag given any number of times, each value kept in order.
    Argument Add(const std::string& name, std::vector<std::string>& values, const std::string& help);
    /// A flag without a value, which sets `value` when given.
    void Flag(const std::string& name, bool& value, const std::string& help);

    /// Reads the command line into the declared values. When the program is to end at once, the
    /// status to end with: 0 once --help has printed the help, 2 once a command line that does not
    /// fit has been refused on standard error ("program: what is wrong").
    std::optional<int> Parse(int argc, const char* const* argv);

private:
    struct Parser;
    std::unique_ptr<Parser> parser_;
};

}  // namespace Engine
