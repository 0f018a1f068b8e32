// A loaded plug-in library: its five exports, found by their ordinals, and its objects.
#pragma once
#include "VellumoInterface.h"

#include "core/CString.h"
#include "core/WinTypes.h"

#include <memory>
#include <string>

namespace vmxhost {

class Plugin;

// An object of a plug-in, returned to the plug-in's DeleteExtensionObject when it goes.
struct ObjectDeleter {
    const Plugin* plugin;
    void operator()(CVellumoExtension* object) const;
};
using ObjectPtr = std::unique_ptr<CVellumoExtension, ObjectDeleter>;

class Plugin {
public:
    // Null, with `error` set, when the file cannot be loaded or lacks an export.
    static std::unique_ptr<Plugin> Load(const std::string& path, std::string& error);
    ~Plugin();
    Plugin(const Plugin&) = delete;
    Plugin& operator=(const Plugin&) = delete;

    const std::string& Path() const { return m_path; }
    // The caller owns the bitmap (DeleteObject).
    HBITMAP ToolbarBitmap() const;
    CString ToolbarText() const;
    CString Description() const;
    // Null when the plug-in could not create one.
    ObjectPtr CreateObject() const;
    void DeleteObject(CVellumoExtension* object) const;

private:
    Plugin() = default;

    std::string m_path;
    HMODULE m_module = nullptr;
    HBITMAP (*m_getToolbarBitmap)() = nullptr;
    int (*m_getToolbarText)(LPWSTR, UINT) = nullptr;
    CVellumoExtension* (*m_createExtensionObject)() = nullptr;
    void (*m_deleteExtensionObject)(CVellumoExtension*) = nullptr;
    int (*m_getDescription)(LPWSTR, UINT) = nullptr;
};

} // namespace vmxhost
