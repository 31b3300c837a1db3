/*
 * Declares and parses program arguments with the CLI11 library, which stays hidden behind the
 * nested parser type and an untyped option pointer. Declaring an argument binds a reference to the
 * caller's variable, and parsing writes through it, so the variables must still exist when parsing
 * runs.
 */
#include "core/command_line.h"

#include <CLI/CLI.hpp>

#include <cstdio>

namespace Engine {

struct CommandLine::Parser {
    CLI::App app;
    std::string program;
};

CommandLine::Argument& CommandLine::Argument::Required() {
    // The cast is exact because each `Add` stores the pointer that `add_option` returned. The app
    // owns the option, so an `Argument` must not be used after its `CommandLine` is destroyed.
    static_cast<CLI::Option*>(option_)->required();
    return *this;
}

CommandLine::Argument& CommandLine::Argument::ShowDefault() {
    static_cast<CLI::Option*>(option_)->capture_default_str();
    return *this;
}

CommandLine::CommandLine(const std::string& description, const std::string& program)
    : parser_(new Parser{CLI::App(description, program), program}) {}

// Defined here, where `Parser` is complete, because `unique_ptr` cannot delete an incomplete type.
CommandLine::~CommandLine() = default;

CommandLine::Argument CommandLine::Add(const std::string& name, std::string& value, const std::string& help) {
    return Argument(parser_->app.add_option(name, value, help));
}

CommandLine::Argument CommandLine::Add(const std::string& name, std::filesystem::path& value, const std::string& help) {
    return Argument(parser_->app.add_option(name, value, help));
}

CommandLine::Argument CommandLine::Add(const std::string& name, int64_t& value, const std::string& help) {
    return Argument(parser_->app.add_option(name, value, help));
}

CommandLine::Argument CommandLine::Add(const std::string& name, uint16_t& value, const std::string& help) {
    return Argument(parser_->app.add_option(name, value, help));
}

CommandLine::Argument CommandLine::Add(const std::string& name, std::vector<std::string>& values,
                                       const std::string& help) {
    return Argument(parser_->app.add_option(name, values, help));
}

void CommandLine::Flag(const std::string& name, bool& value, const std::string& help) {
    parser_->app.add_flag(name, value, help);
}

std::optional<int> CommandLine::Parse(int argc, const char* const* argv) {
    if (parser_->program.empty()) {
        parser_->program = argc > 0 ? std::filesystem::path(argv[0]).filename().string() : "program";
        parser_->app.name(parser_->program);
    }
    try {
        parser_->app.parse(argc, argv);
        return std::nullopt;
    } catch (const CLI::Success& help) {
        // `CLI::Success` derives from `CLI::ParseError`, so its handler has to come first;
        // otherwise --help would be reported as an error with status 2.
        return parser_->app.exit(help);
    } catch (const CLI::ParseError& error) {
        std::fprintf(stderr, "%s: %s\n", parser_->program.c_str(), error.what());
        return 2;
    }
}

}  // namespace Engine
