#include "gdi/GdiObject.h"

#include "gdi/Bitmap.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <mutex>

namespace vmx::gdi {

namespace {

struct Table {
    std::mutex lock;
    std::map<HGDIOBJ, std::unique_ptr<Object>> objects;
};

Table& TheTable()
{
    static Table* t = new Table;
    return *t;
}

} // namespace

Object::~Object() = default;

HGDIOBJ Add(std::unique_ptr<Object> object)
{
    HGDIOBJ h = object.get();
    std::lock_guard<std::mutex> g(TheTable().lock);
    TheTable().objects.emplace(h, std::move(object));
    return h;
}

Object* Get(HGDIOBJ handle)
{
    std::lock_guard<std::mutex> g(TheTable().lock);
    auto it = TheTable().objects.find(handle);
    return it == TheTable().objects.end() ? nullptr : it->second.get();
}

} // namespace vmx::gdi

BOOL DeleteObject(HGDIOBJ object)
{
    std::unique_ptr<vmx::gdi::Object> doomed;
    {
        auto& t = vmx::gdi::TheTable();
        std::lock_guard<std::mutex> g(t.lock);
        auto it = t.objects.find(object);
        if (it == t.objects.end())
            return FALSE;
        doomed = std::move(it->second);
        t.objects.erase(it);
    }
    return TRUE;
}

int GetObjectW(HGDIOBJ object, int size, LPVOID buffer)
{
    auto* bm = vmx::gdi::GetAs<vmx::gdi::Bitmap>(object);
    if (!bm)
        return 0;
    if (!buffer)
        return int(sizeof(BITMAP));
    BITMAP info{};
    info.bmType = 0;
    info.bmWidth = bm->width;
    info.bmHeight = bm->height;
    info.bmWidthBytes = bm->width * 4;
    info.bmPlanes = 1;
    info.bmBitsPixel = 32;
    info.bmBits = nullptr;
    int n = std::min<int>(size, int(sizeof info));
    if (n <= 0)
        return 0;
    std::memcpy(buffer, &info, size_t(n));
    return n;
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
    return TRUE;
}

HGDIOBJ CGdiObject::Detach()
{
    HGDIOBJ h = m_hObject;
    m_hObject = nullptr;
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
