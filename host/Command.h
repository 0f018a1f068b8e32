// The host's commands. Each command lives in its own file and registers itself with its usage,
// a summary and the options it takes (after the summary, none or more):
//
//   VMX_HOST_COMMAND(RunInfo, "info", "PLUGIN [--bitmap FILE.png|FILE.bmp]",
//                    "show a plug-in's version, texts and toolbar picture", {"--bitmap", "FILE"})
//   {
//       ... args.words holds the plain words after the command's name, args.Value("--bitmap")
//       ... the option's value ...
//       return 0;
//   }
//
// main reads the line by the one rule of CommandLine.h before the command runs: "--help" prints
// the command's usage, an unknown option is refused with status 2, so a command sees only its own
// options and plain words. A command returns the process's exit status: 0 for success, 1 for a
// failure (after printing it with Fail), 2 for a wrong command line (UsageError).
#pragma once
#include "CommandLine.h"

#include <cstdio>
#include <string>
#include <vector>

namespace vmxhost {

using Args = CommandLine;

struct Command {
    const char* name;
    const char* usage;
    const char* summary;
    std::vector<OptionSpec> options;
    int (*run)(const Args& args);
    // More lines of help after the options, or null (see CommandDetails).
    const char* details = nullptr;
};

void RegisterCommand(const Command& command);
// The registered commands, sorted by name.
std::vector<Command> Commands();
const Command* FindCommand(const std::string& name);

// Reads the words after the command's name by the command's options and runs it; prints its
// usage for --help (status 0) and refuses a line against the rule (status 2).
int RunCommand(const Command& command, const std::vector<std::string>& words);
// "usage: vmxhost NAME USAGE", the summary and the options, to `out`.
void PrintCommandUsage(const Command& command, FILE* out);

// The system's reason for a failed call (strerror of `err`), for a "cannot ..." message; a call
// that failed without saying why gets "the write failed".
std::string SystemReason(int err);

// Prints "vmxhost: MESSAGE" to standard error and returns 1.
int Fail(const std::string& message);
// Prints the problem and the command's usage to standard error and returns 2.
int UsageError(const char* commandName, const std::string& problem);

struct CommandRegistrar {
    explicit CommandRegistrar(const Command& command) { RegisterCommand(command); }
};

// Gives a registered command more lines of help, printed by its --help after the options:
//   static const vmxhost::CommandDetails editDetails("edit", "steps, one a line:\n  ...\n");
struct CommandDetails {
    CommandDetails(const char* name, const char* details);
};

} // namespace vmxhost

#define VMX_HOST_COMMAND(function, name, usage, summary, ...)                                                          \
    static int function(const ::vmxhost::Args& args);                                                                  \
    static const ::vmxhost::CommandRegistrar function##_registrar({name, usage, summary, {__VA_ARGS__}, function});    \
    static int function([[maybe_unused]] const ::vmxhost::Args& args)
