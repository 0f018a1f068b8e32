// The one rule by which vmxhost and sitegen read their command lines.
//
// A word that starts with "-" is always an option, never a file or folder name: "--help" (or
// "-h") anywhere asks for help; an option the command declares is taken ("--name VALUE" or
// "--name=VALUE" when it wants a value; a negative number such as "-5" may be that value); any
// other is refused. Every other word is a plain word
// (a file, a folder, a plug-in, a MEMBER=VALUE setting), kept in order.
#pragma once
#include <map>
#include <string>
#include <vector>

namespace vmxhost {

struct OptionSpec {
    const char* name;  // "--bitmap"
    const char* value; // the value's name in the usage ("FILE"), or null for an option without one
};

struct CommandLine {
    std::vector<std::string> words;
    // Each option given, with its values in order ("" for an option without a value).
    std::map<std::string, std::vector<std::string>> options;
    bool help = false;
    // Empty when the line follows the rule, else what is wrong ("unknown option -x").
    std::string error;
    // The index in the parsed list just after the words read, for a parse that stopped at a word.
    size_t next = 0;

    bool Has(const std::string& option) const { return options.count(option) != 0; }
    // The last value given for the option, or "" when it was not given.
    std::string Value(const std::string& option) const;
    const std::vector<std::string>& Values(const std::string& option) const;
};

// Reads `args` by the rule above with the declared options. With `stopAtWord`, reading ends at
// the first plain word, which is left unread (`next` is its index): the options before a command.
CommandLine ParseCommandLine(const std::vector<std::string>& args, const std::vector<OptionSpec>& options,
                             bool stopAtWord = false);

// The options as usage lines, one per option: "  --bitmap FILE".
std::string OptionsUsage(const std::vector<OptionSpec>& options);

} // namespace vmxhost
