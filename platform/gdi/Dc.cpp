// Device contexts: creation, selection, drawing state, the call record, and CDC.
#include "gdi/Dc.h"

#include "gdi/DcState.h"
#include "gdi/ScreenDpi.h"

#include <algorithm>
#include <map>
#include <mutex>

namespace vmx::gdi {

namespace {

// Owns the DCs and their temporary wrappers, both keyed by handle. The lock guards the two maps
// but not the Dc objects: GetDc hands out a raw pointer after unlocking, so a DC must not be freed
// while another thread uses it.
struct DcTable {
    std::recursive_mutex lock;
    std::map<HDC, std::unique_ptr<Dc>> dcs;
    std::map<HDC, std::unique_ptr<CDC>> wrappers; // CDC::FromHandle's temporary wrappers
};

// Allocated once and never destroyed, so destructors of static objects can still free DCs at exit.
DcTable& Dcs()
{
    static DcTable* t = new DcTable;
    return *t;
}

// The one place that changes a DC's selected object, keeping each object's selections count in
// step. Reselecting the same object goes down one and up one, for no net change. FreeDc passes
// null to empty a slot.
void Select(HGDIOBJ& slot, HGDIOBJ object)
{
    if (Object* old = Get(slot))
        --old->selections;
    slot = object;
    if (Object* now = Get(object))
        ++now->selections;
}

// A new DC starts with stock objects, so drawing has a pen, brush and font from the start. Only a
// memory DC gets a bitmap; the screen's slot stays empty.
HDC NewDc(bool screen)
{
    auto dc = std::make_unique<Dc>();
    dc->screen = screen;
    Select(dc->state.pen, GetStockObject(BLACK_PEN));
    Select(dc->state.brush, GetStockObject(WHITE_BRUSH));
    Select(dc->state.font, GetStockObject(SYSTEM_FONT));
    if (!screen)
        Select(dc->state.bitmap, StockBitmap());
    // The handle is the Dc's own address and must be taken before the move below, which leaves dc
    // null.
    HDC h = reinterpret_cast<HDC>(dc.get());
    std::lock_guard<std::recursive_mutex> g(Dcs().lock);
    Dcs().dcs.emplace(h, std::move(dc));
    return h;
}

// The screen flag must match the DC's kind, so DeleteDC cannot free a screen DC and ReleaseDC
// cannot free a memory DC through here.
BOOL FreeDc(HDC handle, bool screen)
{
    std::unique_ptr<Dc> doomed;
    std::unique_ptr<CDC> wrapper;
    {
        std::lock_guard<std::recursive_mutex> g(Dcs().lock);
        auto it = Dcs().dcs.find(handle);
        if (it == Dcs().dcs.end() || it->second->screen != screen)
            return FALSE;
        // Moved out of the table so that the Dc and its wrapper are destroyed after the lock is
        // released.
        doomed = std::move(it->second);
        Dcs().dcs.erase(it);
        auto w = Dcs().wrappers.find(handle);
        if (w != Dcs().wrappers.end()) {
            wrapper = std::move(w->second);
            Dcs().wrappers.erase(w);
            wrapper->m_hDC = nullptr;
        }
    }
    DcState& s = doomed->state;
    // Lowers the selections counts; without this, a bitmap left selected in the dead DC would be
    // refused by every other DC.
    for (HGDIOBJ* slot : {&s.pen, &s.brush, &s.font, &s.bitmap})
        Select(*slot, nullptr);
    return TRUE;
}

} // namespace

// Searches the table instead of dereferencing the handle, so null or a handle not in the table
// gives null.
Dc* GetDc(HDC dc)
{
    std::lock_guard<std::recursive_mutex> g(Dcs().lock);
    auto it = Dcs().dcs.find(dc);
    return it == Dcs().dcs.end() ? nullptr : it->second.get();
}

unsigned SerialOf(HGDIOBJ object)
{
    Object* o = Get(object);
    return o ? o->serial : 0;
}

// Takes the state as it is now, so callers change the DC first and record afterwards. Does nothing
// until VmxStartCallRecord has been called for this DC.
void Record(Dc& dc, const char* name, std::initializer_list<long long> args, long long result, std::u16string_view text,
            std::initializer_list<long long> out)
{
    if (!dc.record)
        return;
    RecordedCall c;
    c.name = name;
    c.args = args;
    c.text = text;
    c.result = result;
    c.out = out;
    c.font = SerialOf(dc.state.font);
    c.pen = SerialOf(dc.state.pen);
    c.brush = SerialOf(dc.state.brush);
    c.bitmap = SerialOf(dc.state.bitmap);
    c.textColor = dc.state.textColor;
    c.bkColor = dc.state.bkColor;
    c.bkMode = dc.state.bkMode;
    c.clipped = dc.state.clipped;
    c.clip = dc.state.clip;
    dc.record->calls.push_back(std::move(c));
}

} // namespace vmx::gdi

using vmx::gdi::Dc;
using vmx::gdi::GetDc;
using vmx::gdi::Record;

int VmxLiveDcCount()
{
    std::lock_guard<std::recursive_mutex> g(vmx::gdi::Dcs().lock);
    return int(vmx::gdi::Dcs().dcs.size());
}

int VmxLiveGdiObjectCount()
{
    return vmx::gdi::LiveObjectCount();
}

// Replaces any earlier record, so pointers obtained from VmxGetCallRecord before this call become
// invalid.
void VmxStartCallRecord(HDC hdc)
{
    if (Dc* dc = GetDc(hdc))
        dc->record = std::make_unique<vmx::gdi::CallRecord>();
}

// The DC keeps ownership, so the pointer lasts until the record is restarted or the DC is freed.
// Null for an unknown DC or one not being recorded.
const vmx::gdi::CallRecord* VmxGetCallRecord(HDC hdc)
{
    Dc* dc = GetDc(hdc);
    return dc ? dc->record.get() : nullptr;
}

namespace {
VmxWindowDcHooks& WindowDcHooks()
{
    static VmxWindowDcHooks hooks;
    return hooks;
}
} // namespace

// Replaces both hooks together; passing a default-constructed struct turns window DCs off again.
void VmxSetWindowDcHooks(const VmxWindowDcHooks& hooks)
{
    WindowDcHooks() = hooks;
}

// A null window makes a new screen DC on each call, and each needs its own ReleaseDC. A window
// gives null while no get hook is set.
HDC GetDC(HWND window)
{
    if (!window)
        return vmx::gdi::NewDc(true);
    return WindowDcHooks().get ? WindowDcHooks().get(window) : nullptr;
}

// Must be given the same window as GetDC, since that decides whether the hook or the DC table
// takes the handle back.
int ReleaseDC(HWND window, HDC dc)
{
    if (window && WindowDcHooks().release)
        return WindowDcHooks().release(window, dc);
    return vmx::gdi::FreeDc(dc, true);
}

// The given DC is only checked for existence; none of its state is copied to the new one.
HDC CreateCompatibleDC(HDC dc)
{
    if (dc && !GetDc(dc))
        return nullptr;
    return vmx::gdi::NewDc(false);
}

BOOL DeleteDC(HDC dc)
{
    return vmx::gdi::FreeDc(dc, false);
}

int GetDeviceCaps(HDC hdc, int index)
{
    Dc* dc = GetDc(hdc);
    if (!dc)
        return 0;
    int result = 0;
    // The answers are the same for screen and memory DCs. The 1920 x 1080 size also appears in
    // GetClipBox, and the two must agree. An index not listed gives 0 and is still recorded.
    switch (index) {
    case LOGPIXELSX: result = vmx::gdi::ScreenDpiX(); break;
    case LOGPIXELSY: result = vmx::gdi::ScreenDpiY(); break;
    case BITSPIXEL: result = 32; break;
    case PLANES: result = 1; break;
    case HORZRES: result = 1920; break;
    case VERTRES: result = 1080; break;
    default: break;
    }
    Record(*dc, "GetDeviceCaps", {index}, result);
    return result;
}

HBITMAP CreateCompatibleBitmap(HDC dc, int width, int height)
{
    if (!GetDc(dc))
        return nullptr;
    return VmxCreateBitmap(width, height, nullptr);
}

// The object's type picks the slot, and the old handle is read before Select overwrites it.
// Callers normally keep that handle to put it back later.
HGDIOBJ SelectObject(HDC hdc, HGDIOBJ object)
{
    Dc* dc = GetDc(hdc);
    vmx::gdi::Object* o = vmx::gdi::Get(object);
    if (!dc || !o)
        return nullptr;
    HGDIOBJ previous = nullptr;
    vmx::gdi::DcState& s = dc->state;
    switch (o->Type()) {
    case OBJ_PEN:
        previous = s.pen;
        vmx::gdi::Select(s.pen, object);
        break;
    case OBJ_BRUSH:
        previous = s.brush;
        vmx::gdi::Select(s.brush, object);
        break;
    case OBJ_FONT:
        previous = s.font;
        vmx::gdi::Select(s.font, object);
        break;
    // Selecting the bitmap this DC already holds is allowed, and the stock bitmap may be in many
    // DCs at once. A refusal changes nothing, but is still recorded.
    case OBJ_BITMAP:
        // A bitmap draws in one memory DC at a time; the screen takes none.
        if (dc->screen || (o->selections > 0 && s.bitmap != object && !o->stock))
            break;
        previous = s.bitmap;
        vmx::gdi::Select(s.bitmap, object);
        break;
    // Returns at once because SelectClipRgn makes its own record entry; falling through would log
    // the call twice.
    case OBJ_REGION: {
        int type = SelectClipRgn(hdc, static_cast<HRGN>(object));
        return reinterpret_cast<HGDIOBJ>(intptr_t(type));
    }
    default: break;
    }
    Record(*dc, "SelectObject", {(long long)vmx::gdi::SerialOf(object)}, (long long)vmx::gdi::SerialOf(previous));
    return previous;
}

HGDIOBJ GetCurrentObject(HDC hdc, UINT type)
{
    Dc* dc = GetDc(hdc);
    if (!dc)
        return nullptr;
    switch (type) {
    case OBJ_PEN: return dc->state.pen;
    case OBJ_BRUSH: return dc->state.brush;
    case OBJ_FONT: return dc->state.font;
    case OBJ_BITMAP: return dc->state.bitmap;
    default: return nullptr;
    }
}

// Only the region's box is copied, so the caller may change or delete the region afterwards. A
// handle that is not a region gives ERROR and leaves the clip as it was.
int SelectClipRgn(HDC hdc, HRGN region)
{
    Dc* dc = GetDc(hdc);
    if (!dc)
        return ERROR;
    int result = ERROR;
    if (!region) {
        dc->state.clipped = false;
        dc->state.clip = {};
        result = SIMPLEREGION;
    } else if (auto* r = vmx::gdi::GetAs<vmx::gdi::Region>(region)) {
        dc->state.clipped = true;
        dc->state.clip = r->box;
        result = r->box.right > r->box.left ? SIMPLEREGION : NULLREGION;
    }
    Record(*dc, "SelectClipRgn", {(long long)vmx::gdi::SerialOf(region)}, result);
    return result;
}

int GetClipBox(HDC hdc, RECT* box)
{
    Dc* dc = GetDc(hdc);
    if (!dc || !box)
        return ERROR;
    RECT bounds{0, 0, 0, 0};
    if (dc->screen)
        bounds = {0, 0, 1920, 1080};
    else if (auto* bm = vmx::gdi::GetAs<vmx::gdi::Bitmap>(dc->state.bitmap))
        bounds = {0, 0, bm->width, bm->height};
    // The clip is cut to the surface: a 100 x 50 bitmap with the clip 80,10,120,30 gives
    // 80,10,100,30.
    if (dc->state.clipped) {
        const RECT& c = dc->state.clip;
        bounds = {std::max(bounds.left, c.left), std::max(bounds.top, c.top), std::min(bounds.right, c.right),
                  std::min(bounds.bottom, c.bottom)};
    }
    int result = SIMPLEREGION;
    // A clip outside the surface yields left beyond right or top beyond bottom; it is reported as
    // an all-zero box.
    if (bounds.left >= bounds.right || bounds.top >= bounds.bottom) {
        bounds = {};
        result = NULLREGION;
    }
    *box = bounds;
    Record(*dc, "GetClipBox", {}, result, {}, {box->left, box->top, box->right, box->bottom});
    return result;
}

// Goes through GetClipBox, so on a recorded DC each test adds a GetClipBox entry.
BOOL RectVisible(HDC hdc, const RECT* rect)
{
    RECT box{};
    if (!rect || GetClipBox(hdc, &box) == ERROR)
        return FALSE;
    // Right and bottom edges are exclusive, so touching is not overlapping: with a box ending at
    // 100, a rectangle starting at 100 is not visible.
    return std::max(box.left, rect->left) < std::min(box.right, rect->right) &&
           std::max(box.top, rect->top) < std::min(box.bottom, rect->bottom);
}

int GetClipRgn(HDC hdc, HRGN region)
{
    Dc* dc = GetDc(hdc);
    auto* r = vmx::gdi::GetAs<vmx::gdi::Region>(region);
    if (!dc || !r)
        return -1;
    if (!dc->state.clipped)
        return 0;
    // The clip is copied as it was set, not cut to the surface as in GetClipBox.
    r->box = dc->state.clip;
    return 1;
}

// Defines a setter and getter pair over one DcState field. The setter returns the old value and
// records itself under its full name, such as SetTextColor; the getter leaves no record. Both
// return 0 for an unknown DC, which for a colour is the same as black. Values are stored
// unchecked.
#define VMX_DC_SETTER(Name, Field, Type)                                                                               \
    Type Set##Name(HDC hdc, Type value)                                                                                \
    {                                                                                                                  \
        Dc* dc = GetDc(hdc);                                                                                           \
        if (!dc)                                                                                                       \
            return Type(0);                                                                                            \
        Type previous = dc->state.Field;                                                                               \
        dc->state.Field = value;                                                                                       \
        Record(*dc, "Set" #Name, {(long long)value}, (long long)previous);                                             \
        return previous;                                                                                               \
    }                                                                                                                  \
    Type Get##Name(HDC hdc)                                                                                            \
    {                                                                                                                  \
        Dc* dc = GetDc(hdc);                                                                                           \
        return dc ? dc->state.Field : Type(0);                                                                         \
    }

VMX_DC_SETTER(TextColor, textColor, COLORREF)
VMX_DC_SETTER(BkColor, bkColor, COLORREF)
VMX_DC_SETTER(BkMode, bkMode, int)
VMX_DC_SETTER(StretchBltMode, stretchMode, int)

CDC::~CDC()
{
    if (m_owned)
        DeleteDC();
}

// Overwrites the current handle without freeing it, so an owned DC must be deleted or detached
// first. A null argument leaves the wrapper unchanged.
BOOL CDC::Attach(HDC dc)
{
    if (!dc)
        return FALSE;
    m_hDC = dc;
    m_owned = false;
    return TRUE;
}

// The caller takes over the handle; with m_owned cleared, the destructor will not delete it.
HDC CDC::Detach()
{
    HDC h = m_hDC;
    m_hDC = nullptr;
    m_owned = false;
    return h;
}

// Repeated calls for one DC return the same wrapper. The table owns it and FreeDc destroys it, so
// callers neither delete it nor keep it beyond the DC's life.
CDC* CDC::FromHandle(HDC dc)
{
    if (!GetDc(dc))
        return nullptr;
    auto& t = vmx::gdi::Dcs();
    std::lock_guard<std::recursive_mutex> g(t.lock);
    auto& w = t.wrappers[dc];
    // The lookup above inserts an empty entry for a new handle, which is filled here under the
    // same lock.
    if (!w) {
        w = std::make_unique<CDC>();
        w->Attach(dc);
    }
    return w.get();
}

BOOL CDC::CreateCompatibleDC(CDC* dc)
{
    HDC h = ::CreateCompatibleDC(dc ? dc->m_hDC : nullptr);
    if (!h)
        return FALSE;
    m_hDC = h;
    m_owned = true;
    return TRUE;
}

// Clears the fields before the call, so a second DeleteDC returns FALSE and the destructor does
// not delete again.
BOOL CDC::DeleteDC()
{
    if (!m_hDC)
        return FALSE;
    HDC h = m_hDC;
    m_hDC = nullptr;
    m_owned = false;
    return ::DeleteDC(h);
}

CFont* CDC::SelectObject(CFont* font)
{
    return CFont::FromHandle(static_cast<HFONT>(::SelectObject(m_hDC, font ? font->m_hObject : nullptr)));
}

CPen* CDC::SelectObject(CPen* pen)
{
    return CPen::FromHandle(static_cast<HPEN>(::SelectObject(m_hDC, pen ? pen->m_hObject : nullptr)));
}

CBrush* CDC::SelectObject(CBrush* brush)
{
    return CBrush::FromHandle(static_cast<HBRUSH>(::SelectObject(m_hDC, brush ? brush->m_hObject : nullptr)));
}

CBitmap* CDC::SelectObject(CBitmap* bitmap)
{
    return CGdiObject::FromHandleAs<CBitmap>(::SelectObject(m_hDC, bitmap ? bitmap->m_hObject : nullptr));
}

// Calls SelectClipRgn directly, so a null region removes the clip and the result is a region type
// rather than a previous object.
int CDC::SelectObject(CRgn* region)
{
    return ::SelectClipRgn(m_hDC, region ? (HRGN)*region : nullptr);
}

CGdiObject* CDC::SelectObject(CGdiObject* object)
{
    return CGdiObject::FromHandle(::SelectObject(m_hDC, object ? object->m_hObject : nullptr));
}

CGdiObject* CDC::SelectStockObject(int index)
{
    return CGdiObject::FromHandle(::SelectObject(m_hDC, GetStockObject(index)));
}

// A null dc yields a null bitmap handle, because the global function requires an existing DC.
BOOL CBitmap::CreateCompatibleBitmap(CDC* dc, int width, int height)
{
    return Attach(::CreateCompatibleBitmap(dc ? dc->m_hDC : nullptr, width, height));
}

// Attach marks the handle as not owned, so the base destructor never passes it to DeleteDC; this
// class gives it back through ReleaseDC instead.
CClientDC::CClientDC(HWND window) : m_hWnd(window)
{
    Attach(::GetDC(window));
}

CClientDC::~CClientDC()
{
    ::ReleaseDC(m_hWnd, Detach());
}

namespace vmx::gdi {

// A type not listed gets a plain CGdiObject, so the caller receives a wrapper for any value.
std::unique_ptr<CGdiObject> MakeWrapper(DWORD type)
{
    switch (type) {
    case OBJ_PEN: return std::make_unique<CPen>();
    case OBJ_BRUSH: return std::make_unique<CBrush>();
    case OBJ_FONT: return std::make_unique<CFont>();
    case OBJ_BITMAP: return std::make_unique<CBitmap>();
    case OBJ_REGION: return std::make_unique<CRgn>();
    default: return std::make_unique<CGdiObject>();
    }
}

} // namespace vmx::gdi
