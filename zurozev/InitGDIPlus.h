// The GDI+ start-up guard (known to the plug-in's code as CVellumoExtension::CInitGDIPlus):
// counts its owners and shuts down only the start-up it made itself.
#pragma once
#include "core/Module.h"
#include "core/Sync.h"
#include "core/WinTypes.h"

// Meant for static objects only: its token, count and module start as zero before the
// constructor runs, which initialises just the lock. The lock is re-entrant: an owner's last
// RemoveOwner holds it while ReleaseGDIPlus enters it again.
class CInitGDIPlus {
public:
    CInitGDIPlus();
    ~CInitGDIPlus();
    CInitGDIPlus(const CInitGDIPlus&) = delete;
    CInitGDIPlus& operator=(const CInitGDIPlus&) = delete;

    // Starts GDI+ under this guard's token unless it holds one; TRUE when it runs.
    BOOL Init();
    void ReleaseGDIPlus();
    // Under the lock: one owner more; one owner less, releasing GDI+ at the last one.
    void AddOwner();
    void RemoveOwner();

    ULONG_PTR m_token;
    CRITICAL_SECTION m_lock;
    int m_nCount;
    HMODULE m_hModule;
};
