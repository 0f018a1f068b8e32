#include "Plugin.h"

#include "core/Module.h"
#include "core/Resource.h"

#include <dlfcn.h>
#include <filesystem>
#include <vector>

namespace vmxhost {

namespace {

// The text of an export that fills a buffer by the plug-ins' buffer rule.
CString TextOf(int (*fn)(LPWSTR, UINT))
{
    std::vector<WCHAR> buffer(1024, 0);
    fn(buffer.data(), UINT(buffer.size()));
    return CString(buffer.data());
}

} // namespace

void ObjectDeleter::operator()(CVellumoExtension* object) const
{
    if (plugin)
        plugin->DeleteObject(object);
}

std::unique_ptr<Plugin> Plugin::Load(const std::string& path, std::string& error)
{
    std::error_code ec;
    std::string full = std::filesystem::absolute(path, ec).string();
    if (!std::filesystem::is_regular_file(full, ec)) {
        error = "no plug-in file " + path;
        return nullptr;
    }
    std::unique_ptr<Plugin> plugin(new Plugin);
    plugin->m_path = full;
    plugin->m_module = LoadLibraryW(CString::FromUtf8(full));
    if (!plugin->m_module) {
        const char* why = dlerror();
        error = "cannot load " + path + (why ? std::string(": ") + why : std::string(" (its start-up failed)"));
        return nullptr;
    }
    struct Export {
        WORD ordinal;
        const char* name;
        void** slot;
    } exports[] = {
        {1, "GetToolbarBitmap", reinterpret_cast<void**>(&plugin->m_getToolbarBitmap)},
        {2, "GetToolbarText", reinterpret_cast<void**>(&plugin->m_getToolbarText)},
        {3, "CreateExtensionObject", reinterpret_cast<void**>(&plugin->m_createExtensionObject)},
        {4, "DeleteExtensionObject", reinterpret_cast<void**>(&plugin->m_deleteExtensionObject)},
        {5, "GetDescription", reinterpret_cast<void**>(&plugin->m_getDescription)},
    };
    for (const Export& e : exports) {
        FARPROC proc = GetProcAddress(plugin->m_module, MAKEINTRESOURCEA(e.ordinal));
        if (!proc) {
            error = path + " has no export " + std::to_string(e.ordinal) + " (" + e.name + ")";
            return nullptr;
        }
        *e.slot = reinterpret_cast<void*>(proc);
    }
    return plugin;
}

Plugin::~Plugin()
{
    // Under AddressSanitizer the host keeps its plug-ins mapped until it exits: LeakSanitizer
    // scans only the memory of loaded libraries, and it cannot symbolise the frames of one that
    // is gone (its report then waits on itself). Unloading is tested on its own, in a child.
#if !defined(__SANITIZE_ADDRESS__)
    if (m_module)
        FreeLibrary(m_module);
#endif
}

HBITMAP Plugin::ToolbarBitmap() const
{
    return m_getToolbarBitmap();
}
CString Plugin::ToolbarText() const
{
    return TextOf(m_getToolbarText);
}
CString Plugin::Description() const
{
    return TextOf(m_getDescription);
}
ObjectPtr Plugin::CreateObject() const
{
    return ObjectPtr(m_createExtensionObject(), ObjectDeleter{this});
}
void Plugin::DeleteObject(CVellumoExtension* object) const
{
    m_deleteExtensionObject(object);
}

} // namespace vmxhost
