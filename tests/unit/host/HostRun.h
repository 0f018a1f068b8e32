// Runs the built vmxhost with arguments and collects its status and output, for the host tests.
#pragma once
#include "support/TestFiles.h"

#include <cstdlib>
#include <string>
#include <sys/wait.h>

struct HostRun {
    int status;
    std::string out;
    std::string err;
};

// Runs vmxhost with the arguments (already quoted for the shell).
inline HostRun Host(const std::string& arguments)
{
    TempDir dir;
    std::string command =
        "'" VMX_BIN_DIR "/vmxhost' " + arguments + " >'" + (dir / "out") + "' 2>'" + (dir / "err") + "'";
    int raw = std::system(command.c_str());
    return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, ReadFile(dir / "out"), ReadFile(dir / "err")};
}
