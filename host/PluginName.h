// How the host names plug-ins. A project stores a plug-in by its name ("Zurozev"), which stands
// for NAME.vmx in the plug-in folder; a name is never a path, so a project file received from
// someone else cannot make the host load a library of its choosing. The command line may also
// give a plug-in's path.
#pragma once
#include <string>

namespace vmxhost {

// The name that `word` stands for ("Zurozev" or "Zurozev.vmx": "Zurozev"), or "" when it is no
// bare name: empty, or holding "/", "\" or "..".
std::string PluginName(const std::string& word);

// The file of the plug-in named `name` in the plug-in folder; "" with `error` set when the word
// is no name or the folder holds no such plug-in. Nothing is loaded.
std::string NamedPluginFile(const std::string& name, std::string& error);

// The file of a plug-in named on the command line: a word with "/" is a path, taken as it is
// (made absolute); any other word is a name, found in the plug-in folder.
std::string PluginFileOf(const std::string& word, std::string& error);

} // namespace vmxhost
