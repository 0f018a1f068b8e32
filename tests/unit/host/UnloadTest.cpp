// The plug-ins unload: their symbol tables hold no symbol that the loader treats as unique to the
// process (such a symbol keeps a library mapped after dlclose), and a plug-in closed by dlclose is
// gone from the process and loads afresh.
#include "core/WinTypes.h"

#include <gtest/gtest.h>

#include <cstring>
#include <elf.h>
#include <fstream>
#include <iterator>
#include <link.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include <dlfcn.h>

namespace {

const char* const kPlugins[] = {"Zurozev.vmx", "Verdicta.vmx"};

std::string PluginFile(const char* name)
{
    return std::string(VMX_BIN_DIR "/") + name;
}

// The names of the STB_GNU_UNIQUE symbols in a 64-bit ELF file's symbol tables.
std::vector<std::string> UniqueSymbols(const std::string& file, std::string& error)
{
    std::ifstream in(file, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<std::string> names;
    Elf64_Ehdr header;
    if (bytes.size() < sizeof header || bytes.compare(0, 4, ELFMAG) != 0 || bytes[EI_CLASS] != ELFCLASS64) {
        error = file + " is no 64-bit ELF file";
        return names;
    }
    std::memcpy(&header, bytes.data(), sizeof header);
    auto section = [&](size_t i) {
        Elf64_Shdr s{};
        if (header.e_shoff + (i + 1) * sizeof s <= bytes.size())
            std::memcpy(&s, bytes.data() + header.e_shoff + i * sizeof s, sizeof s);
        return s;
    };
    int tables = 0;
    for (size_t i = 0; i < header.e_shnum; ++i) {
        const Elf64_Shdr table = section(i);
        if (table.sh_type != SHT_SYMTAB && table.sh_type != SHT_DYNSYM)
            continue;
        ++tables;
        const Elf64_Shdr strings = section(table.sh_link);
        for (size_t at = table.sh_offset;
             at + sizeof(Elf64_Sym) <= table.sh_offset + table.sh_size && at + sizeof(Elf64_Sym) <= bytes.size();
             at += sizeof(Elf64_Sym)) {
            Elf64_Sym sym;
            std::memcpy(&sym, bytes.data() + at, sizeof sym);
            if (ELF64_ST_BIND(sym.st_info) == STB_GNU_UNIQUE && strings.sh_offset + sym.st_name < bytes.size())
                names.push_back(bytes.c_str() + strings.sh_offset + sym.st_name);
        }
    }
    if (tables == 0)
        error = file + " has no symbol table";
    return names;
}

// Whether a library of that file is mapped into this process.
bool Mapped(const std::string& file)
{
    struct Search {
        const std::string* file;
        bool found;
    } search{&file, false};
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void* data) {
            auto* s = static_cast<Search*>(data);
            if (info->dlpi_name && *s->file == info->dlpi_name)
                s->found = true;
            return 0;
        },
        &search);
    return search.found;
}

// Loads, unloads and loads the plug-in again, with nothing of this process holding it, and
// returns what went wrong ("" when it unloaded and came back).
std::string LoadUnloadLoad(const std::string& file)
{
    if (Mapped(file))
        return "mapped before the test loaded it";
    auto load = [&](void*& handle, int (*&text)(LPWSTR, UINT)) {
        handle = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
        text = handle ? reinterpret_cast<int (*)(LPWSTR, UINT)>(dlsym(handle, "GetToolbarText")) : nullptr;
        return handle && text && Mapped(file);
    };
    void* handle = nullptr;
    int (*text)(LPWSTR, UINT) = nullptr;
    if (!load(handle, text))
        return std::string("cannot load: ") + (dlerror() ? dlerror() : "no GetToolbarText");
    const void* address = reinterpret_cast<const void*>(text);
    if (dlclose(handle) != 0)
        return "dlclose failed";
    if (Mapped(file))
        return "still mapped after dlclose";
    Dl_info info{};
    if (dladdr(address, &info) && info.dli_fname && file == info.dli_fname)
        return "its code is still found at its old address";
    if (dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL | RTLD_NOLOAD))
        return "the loader still knows it";
    if (!load(handle, text))
        return "cannot load it again";
    WCHAR buffer[32] = {};
    const int length = text(buffer, 32);
    dlclose(handle);
    return length > 0 ? "" : "the reloaded plug-in gives no toolbar text";
}

TEST(PluginUnloadTest, NoSymbolIsUniqueToTheProcess)
{
    for (const char* name : kPlugins) {
        SCOPED_TRACE(name);
        std::string error;
        std::vector<std::string> unique = UniqueSymbols(PluginFile(name), error);
        EXPECT_EQ(error, "");
        std::string list;
        for (const std::string& s : unique)
            list += s + "\n";
        EXPECT_TRUE(unique.empty()) << list;
    }
}

// In a child process, so that no earlier test's load and no RTLD_NODELETE of the sanitised
// builds' own loading can hold the library; the child ends with _exit, so LeakSanitizer does not
// judge memory whose only pointers were the closed library's globals.
TEST(PluginUnloadTest, DlcloseUnloadsAndTheNextLoadStartsAfresh)
{
    for (const char* name : kPlugins) {
        SCOPED_TRACE(name);
        int pipeEnds[2];
        ASSERT_EQ(pipe(pipeEnds), 0);
        pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            close(pipeEnds[0]);
            const std::string problem = LoadUnloadLoad(PluginFile(name));
            ssize_t written = write(pipeEnds[1], problem.data(), problem.size());
            _exit(written == ssize_t(problem.size()) ? 0 : 1);
        }
        close(pipeEnds[1]);
        std::string problem;
        char buffer[256];
        for (ssize_t n; (n = read(pipeEnds[0], buffer, sizeof buffer)) > 0;)
            problem.append(buffer, size_t(n));
        close(pipeEnds[0]);
        int status = 0;
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
        EXPECT_EQ(problem, "");
    }
}

} // namespace
