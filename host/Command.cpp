#include "Command.h"

#include <algorithm>
#include <cstring>
#include <map>

namespace vmxhost {

namespace {

std::map<std::string, Command>& Registry()
{
    static std::map<std::string, Command> commands;
    return commands;
}

} // namespace

void RegisterCommand(const Command& command)
{
    if (!Registry().emplace(command.name, command).second)
        std::fprintf(stderr, "vmxhost: command \"%s\" is registered twice\n", command.name);
}

std::vector<Command> Commands()
{
    std::vector<Command> list;
    for (const auto& [name, command] : Registry())
        list.push_back(command);
    return list;
}

const Command* FindCommand(const std::string& name)
{
    auto it = Registry().find(name);
    return it == Registry().end() ? nullptr : &it->second;
}

CommandDetails::CommandDetails(const char* name, const char* details)
{
    auto it = Registry().find(name);
    if (it == Registry().end())
        std::fprintf(stderr, "vmxhost: details for the unknown command \"%s\"\n", name);
    else
        it->second.details = details;
}

void PrintCommandUsage(const Command& command, FILE* out)
{
    std::fprintf(out, "usage: vmxhost %s %s\n%s\n\noptions:\n%s  --help\n", command.name, command.usage,
                 command.summary, OptionsUsage(command.options).c_str());
    if (command.details)
        std::fprintf(out, "\n%s", command.details);
}

int RunCommand(const Command& command, const std::vector<std::string>& words)
{
    CommandLine line = ParseCommandLine(words, command.options);
    if (line.help) {
        PrintCommandUsage(command, stdout);
        return 0;
    }
    if (!line.error.empty())
        return UsageError(command.name, line.error);
    return command.run(line);
}

std::string SystemReason(int err)
{
    return err ? std::strerror(err) : "the write failed";
}

int Fail(const std::string& message)
{
    std::fprintf(stderr, "vmxhost: %s\n", message.c_str());
    return 1;
}

int UsageError(const char* commandName, const std::string& problem)
{
    const Command* command = FindCommand(commandName);
    std::fprintf(stderr, "vmxhost %s: %s\nusage: vmxhost %s %s\n", commandName, problem.c_str(), commandName,
                 command ? command->usage : "");
    return 2;
}

} // namespace vmxhost
