// The host's commands. Each command lives in its own file and registers itself:
//
//   VMX_HOST_COMMAND(RunInfo, "info", "PLUGIN [--bitmap FILE.png|FILE.bmp]",
//                    "show a plug-in's version, texts and toolbar picture")
//   {
//       ... args holds the words after the command's name ...
//       return 0;
//   }
//
// A command returns the process's exit status: 0 for success, 1 for a failure (after printing
// it with Fail), 2 for a wrong command line (UsageError).
#pragma once
#include <string>
#include <vector>

namespace vmxhost {

using Args = std::vector<std::string>;

struct Command {
    const char* name;
    const char* usage;
    const char* summary;
    int (*run)(const Args& args);
};

void RegisterCommand(const Command& command);
// The registered commands, sorted by name.
std::vector<Command> Commands();
const Command* FindCommand(const std::string& name);

// Prints "vmxhost: MESSAGE" to standard error and returns 1.
int Fail(const std::string& message);
// Prints the command's usage to standard error and returns 2.
int UsageError(const char* commandName, const std::string& problem);

struct CommandRegistrar {
    explicit CommandRegistrar(const Command& command) { RegisterCommand(command); }
};

} // namespace vmxhost

#define VMX_HOST_COMMAND(function, name, usage, summary)                                                               \
    static int function(const ::vmxhost::Args& args);                                                                  \
    static const ::vmxhost::CommandRegistrar function##_registrar({name, usage, summary, function});                   \
    static int function([[maybe_unused]] const ::vmxhost::Args& args)
