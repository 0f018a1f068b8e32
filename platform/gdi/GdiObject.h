// GDI objects behind handles, and the wrappers of the class library (CGdiObject). A handle is
// the address of a live object of this table; any other value is refused, never dereferenced.
#pragma once
#include "core/Object.h"
#include "core/WinTypes.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace vmx::gdi {

struct Object {
    virtual ~Object();
};

// A device-dependent bitmap: 32 bits per pixel, 0x00RRGGBB (bytes B, G, R, 0), rows top-down.
struct Bitmap : Object {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;
};

HGDIOBJ Add(std::unique_ptr<Object> object);
Object* Get(HGDIOBJ handle);
template <typename T> T* GetAs(HGDIOBJ handle)
{
    return dynamic_cast<T*>(Get(handle));
}

} // namespace vmx::gdi

BOOL DeleteObject(HGDIOBJ object);
// Copies the object's description (BITMAP for a bitmap); the size copied, 0 for a bad handle.
int GetObjectW(HGDIOBJ object, int size, LPVOID buffer);

class CGdiObject : public CObject {
public:
    CGdiObject() = default;
    ~CGdiObject() override;
    CGdiObject(const CGdiObject&) = delete;
    CGdiObject& operator=(const CGdiObject&) = delete;

    BOOL Attach(HGDIOBJ object);
    HGDIOBJ Detach();
    BOOL DeleteObject();
    HGDIOBJ GetSafeHandle() const { return m_hObject; }
    int GetObject(int size, LPVOID buffer) const;

    HGDIOBJ m_hObject = nullptr;
};
