#include "CommandLine.h"

namespace vmxhost {

std::string CommandLine::Value(const std::string& option) const
{
    auto it = options.find(option);
    return it == options.end() || it->second.empty() ? std::string() : it->second.back();
}

const std::vector<std::string>& CommandLine::Values(const std::string& option) const
{
    static const std::vector<std::string> none;
    auto it = options.find(option);
    return it == options.end() ? none : it->second;
}

namespace {

// A word that can follow an option as its value: not an option itself, except a negative
// number ("--dpi -5" gives -5 to --dpi, which then says what range it takes).
bool IsValueWord(const std::string& word)
{
    if (word.empty() || word[0] != '-')
        return !word.empty();
    return word.size() > 1 && word.find_first_not_of("0123456789", 1) == std::string::npos;
}

} // namespace

CommandLine ParseCommandLine(const std::vector<std::string>& args, const std::vector<OptionSpec>& options,
                             bool stopAtWord)
{
    CommandLine line;
    size_t i = 0;
    for (; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg.empty() || arg[0] != '-') {
            if (stopAtWord)
                break;
            line.words.push_back(arg);
            continue;
        }
        if (arg == "--help" || arg == "-h") {
            line.help = true;
            continue;
        }
        const size_t eq = arg.find('=');
        const std::string name = arg.rfind("--", 0) == 0 ? arg.substr(0, eq) : arg;
        const OptionSpec* spec = nullptr;
        for (const OptionSpec& o : options)
            if (name == o.name)
                spec = &o;
        if (!spec) {
            if (line.error.empty())
                line.error = "unknown option " + name;
            continue;
        }
        std::string value;
        if (!spec->value) {
            if (eq != std::string::npos && line.error.empty())
                line.error = name + " takes no value";
        } else if (eq != std::string::npos && name.size() == eq) {
            value = arg.substr(eq + 1);
        } else if (i + 1 < args.size() && IsValueWord(args[i + 1])) {
            value = args[++i];
        } else if (line.error.empty()) {
            line.error = name + " wants a value (" + spec->value + ")";
        }
        line.options[name].push_back(value);
    }
    line.next = i;
    return line;
}

std::string OptionsUsage(const std::vector<OptionSpec>& options)
{
    std::string text;
    for (const OptionSpec& o : options)
        text += std::string("  ") + o.name + (o.value ? std::string(" ") + o.value : std::string()) + "\n";
    return text;
}

} // namespace vmxhost
