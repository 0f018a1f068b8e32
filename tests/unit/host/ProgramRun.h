// Runs a built program as a person runs it from a shell: in a chosen working folder, with a few
// environment variables changed, its standard output and error captured.
#pragma once
#include "support/TestFiles.h"

#include <fcntl.h>
#include <map>
#include <optional>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

struct ProgramRun {
    int status; // the exit status, or -1 when it did not exit
    std::string out;
    std::string err;
};

// `env` sets a variable, or removes it when its value is nullopt.
inline ProgramRun RunProgram(const std::string& program, const std::vector<std::string>& args,
                             const std::string& cwd = "",
                             const std::map<std::string, std::optional<std::string>>& env = {})
{
    TempDir capture;
    const std::string out = capture / "out", err = capture / "err";
    pid_t pid = fork();
    if (pid == 0) {
        int o = open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        int e = open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        if (o < 0 || e < 0 || dup2(o, 1) < 0 || dup2(e, 2) < 0 || (!cwd.empty() && chdir(cwd.c_str()) != 0))
            _exit(127);
        for (const auto& [name, value] : env) {
            if (value)
                setenv(name.c_str(), value->c_str(), 1);
            else
                unsetenv(name.c_str());
        }
        std::vector<char*> argv{const_cast<char*>(program.c_str())};
        for (const std::string& a : args)
            argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        execv(program.c_str(), argv.data());
        _exit(127);
    }
    int raw = 0;
    if (pid < 0 || waitpid(pid, &raw, 0) != pid)
        return {-1, "", "cannot run " + program};
    return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, ReadFile(out), ReadFile(err)};
}
