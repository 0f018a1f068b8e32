#include "gdi/GdiObject.h"

#include "gdi/Bitmap.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <mutex>

namespace vmx::gdi {

namespace {

struct Table {
    std::recursive_mutex lock;
    std::map<HGDIOBJ, std::unique_ptr<Object>> objects;
    unsigned serial = 0;
    int live = 0;
    // Wrappers that hold a handle by Attach, and the temporary wrappers FromHandle made.
    std::map<HGDIOBJ, CGdiObject*> permanent;
    std::map<HGDIOBJ, std::unique_ptr<CGdiObject>> temporary;
};

Table& TheTable()
{
    static Table* t = new Table;
    return *t;
}

HGDIOBJ Insert(std::unique_ptr<Object> object, bool stock)
{
    HGDIOBJ h = object.get();
    auto& t = TheTable();
    std::lock_guard<std::recursive_mutex> g(t.lock);
    object->serial = ++t.serial;
    object->stock = stock;
    if (!stock)
        ++t.live;
    t.objects.emplace(h, std::move(object));
    return h;
}

} // namespace

Object::~Object() = default;

int Object::Describe(int, void*) const
{
    return 0;
}

HGDIOBJ Add(std::unique_ptr<Object> object)
{
    return Insert(std::move(object), false);
}

HGDIOBJ AddStock(std::unique_ptr<Object> object)
{
    return Insert(std::move(object), true);
}

Object* Get(HGDIOBJ handle)
{
    auto& t = TheTable();
    std::lock_guard<std::recursive_mutex> g(t.lock);
    auto it = t.objects.find(handle);
    return it == t.objects.end() ? nullptr : it->second.get();
}

int LiveObjectCount()
{
    auto& t = TheTable();
    std::lock_guard<std::recursive_mutex> g(t.lock);
    return t.live;
}

int CopyDescription(const void* description, int descriptionSize, int size, void* buffer)
{
    if (!buffer)
        return descriptionSize;
    const int n = std::min(size, descriptionSize);
    if (n <= 0)
        return 0;
    std::memcpy(buffer, description, size_t(n));
    return n;
}

int Bitmap::Describe(int size, void* buffer) const
{
    BITMAP info{};
    info.bmType = 0;
    info.bmWidth = width;
    info.bmHeight = height;
    info.bmWidthBytes = width * 4;
    info.bmPlanes = 1;
    info.bmBitsPixel = 32;
    info.bmBits = nullptr;
    return CopyDescription(info, size, buffer);
}

DWORD Bitmap::Type() const
{
    return OBJ_BITMAP;
}

} // namespace vmx::gdi

BOOL DeleteObject(HGDIOBJ object)
{
    std::unique_ptr<vmx::gdi::Object> doomed;
    std::unique_ptr<CGdiObject> wrapper;
    {
        auto& t = vmx::gdi::TheTable();
        std::lock_guard<std::recursive_mutex> g(t.lock);
        auto it = t.objects.find(object);
        if (it == t.objects.end() || it->second->selections > 0)
            return FALSE;
        if (it->second->stock)
            return TRUE;
        doomed = std::move(it->second);
        t.objects.erase(it);
        --t.live;
        auto temp = t.temporary.find(object);
        if (temp != t.temporary.end()) {
            wrapper = std::move(temp->second);
            t.temporary.erase(temp);
            wrapper->m_hObject = nullptr;
        }
    }
    return TRUE;
}

DWORD GetObjectType(HGDIOBJ object)
{
    auto* o = vmx::gdi::Get(object);
    return o ? o->Type() : 0;
}

int GetObjectW(HGDIOBJ object, int size, LPVOID buffer)
{
    auto* o = vmx::gdi::Get(object);
    return o ? o->Describe(size, buffer) : 0;
}

CGdiObject::~CGdiObject()
{
    DeleteObject();
}

BOOL CGdiObject::Attach(HGDIOBJ object)
{
    if (!object)
        return FALSE;
    DeleteObject();
    m_hObject = object;
    auto& t = vmx::gdi::TheTable();
    std::lock_guard<std::recursive_mutex> g(t.lock);
    t.permanent[object] = this;
    return TRUE;
}

HGDIOBJ CGdiObject::Detach()
{
    HGDIOBJ h = m_hObject;
    m_hObject = nullptr;
    if (h) {
        auto& t = vmx::gdi::TheTable();
        std::lock_guard<std::recursive_mutex> g(t.lock);
        auto it = t.permanent.find(h);
        if (it != t.permanent.end() && it->second == this)
            t.permanent.erase(it);
    }
    return h;
}

BOOL CGdiObject::DeleteObject()
{
    if (!m_hObject)
        return FALSE;
    HGDIOBJ h = Detach();
    return ::DeleteObject(h);
}

int CGdiObject::GetObject(int size, LPVOID buffer) const
{
    return GetObjectW(m_hObject, size, buffer);
}

CGdiObject* CGdiObject::FromHandle(HGDIOBJ object)
{
    auto& t = vmx::gdi::TheTable();
    std::lock_guard<std::recursive_mutex> g(t.lock);
    auto p = t.permanent.find(object);
    if (p != t.permanent.end() && vmx::gdi::Get(object))
        return p->second;
    return TemporaryFromHandle(object);
}

CGdiObject* CGdiObject::TemporaryFromHandle(HGDIOBJ object)
{
    auto* o = vmx::gdi::Get(object);
    if (!o)
        return nullptr;
    auto& t = vmx::gdi::TheTable();
    std::lock_guard<std::recursive_mutex> g(t.lock);
    auto& temp = t.temporary[object];
    if (!temp) {
        temp = vmx::gdi::MakeWrapper(o->Type());
        temp->m_hObject = object; // not registered: the handle stays free for an Attach
    }
    return temp.get();
}

BOOL CGdiObject::CreateStockObject(int index)
{
    HGDIOBJ h = GetStockObject(index);
    return h ? Attach(h) : FALSE;
}
