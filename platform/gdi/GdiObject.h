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
    // Copies the object's description (BITMAP, LOGPEN, LOGBRUSH, LOGFONTW) for GetObject: the
    // bytes copied, or the size of the description when buffer is null; 0 when it has none.
    virtual int Describe(int size, void* buffer) const;
    // Kind for GetObjectType and the call record (OBJ_PEN, OBJ_BRUSH, OBJ_FONT, ...).
    virtual DWORD Type() const = 0;
    int selections = 0;  // device contexts that hold the object selected: DeleteObject refuses it
    bool stock = false;  // stock objects live for the process; DeleteObject leaves them alone
    unsigned serial = 0; // creation number, names the object in the call record
};

// A device-dependent bitmap: 32 bits per pixel, 0x00RRGGBB (bytes B, G, R, 0), rows top-down.
struct Bitmap : Object {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;
    int Describe(int size, void* buffer) const override;
    DWORD Type() const override;
    // Brings `pixels` up to date before they are read or drawn on (a DIB section's bits may
    // have changed through their pointer); nothing for a plain bitmap.
    virtual void Sync() {}
};

// Describe's copy of a description struct: the bytes copied, the struct's size for a null buffer.
int CopyDescription(const void* description, int descriptionSize, int size, void* buffer);
template <typename T> int CopyDescription(const T& description, int size, void* buffer)
{
    return CopyDescription(&description, int(sizeof(T)), size, buffer);
}

HGDIOBJ Add(std::unique_ptr<Object> object);
// Registers an object that lives for the process (never counted, never deleted).
HGDIOBJ AddStock(std::unique_ptr<Object> object);
// Live GDI objects (stock objects not counted), for tests and the host's trace.
int LiveObjectCount();
Object* Get(HGDIOBJ handle);
template <typename T> T* GetAs(HGDIOBJ handle)
{
    return dynamic_cast<T*>(Get(handle));
}

} // namespace vmx::gdi

class CGdiObject;
namespace vmx::gdi {
// A new wrapper of the class that fits the object's type (CPen for a pen, ...), not attached.
std::unique_ptr<CGdiObject> MakeWrapper(DWORD type);
} // namespace vmx::gdi

#define OBJ_PEN 1
#define OBJ_BRUSH 2
#define OBJ_DC 3
#define OBJ_REGION 8
#define OBJ_FONT 6
#define OBJ_BITMAP 7
#define OBJ_MEMDC 10

// Stock objects.
#define WHITE_BRUSH 0
#define LTGRAY_BRUSH 1
#define GRAY_BRUSH 2
#define DKGRAY_BRUSH 3
#define BLACK_BRUSH 4
#define NULL_BRUSH 5
#define HOLLOW_BRUSH NULL_BRUSH
#define WHITE_PEN 6
#define BLACK_PEN 7
#define NULL_PEN 8
#define SYSTEM_FONT 13
#define DEFAULT_GUI_FONT 17

// The stock object of that index; null for an index this platform has none of.
HGDIOBJ GetStockObject(int index);

// FALSE for a bad handle and for an object selected into a device context (kept then).
BOOL DeleteObject(HGDIOBJ object);
DWORD GetObjectType(HGDIOBJ object);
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
    BOOL CreateStockObject(int index);
    operator HGDIOBJ() const { return m_hObject; }

    // The wrapper that holds the handle (Attach), else a wrapper of the handle's own that lives
    // until the handle is deleted, as the class library's temporary objects do; null for null.
    static CGdiObject* FromHandle(HGDIOBJ object);
    // The same as a wrapper of class T: the holder when it is a T, else the temporary wrapper
    // (whose class follows the object's type); null when neither is a T.
    template <typename T> static T* FromHandleAs(HGDIOBJ object)
    {
        CGdiObject* held = FromHandle(object);
        if (!held || held->WrapperType() == T::kWrapperType)
            return static_cast<T*>(held);
        CGdiObject* temp = TemporaryFromHandle(object);
        return temp && temp->WrapperType() == T::kWrapperType ? static_cast<T*>(temp) : nullptr;
    }
    static CGdiObject* TemporaryFromHandle(HGDIOBJ object);

    // The kind of object the wrapper's class stands for (OBJ_FONT for CFont, ...; 0 here).
    virtual DWORD WrapperType() const { return 0; }

    HGDIOBJ m_hObject = nullptr;
};
