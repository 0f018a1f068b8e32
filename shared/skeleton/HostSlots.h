// Definitions of the host-interface operations where a plug-in has nothing of its own to give:
// the interface version, empty texts, no URLs; Move and SetID keep rectangle and id.
// Included by one source file of each plug-in, after that plug-in's "VellumoExtension.h".
// REQUIRES: CVellumoExtension declares these operations and has members `m_rect` and `m_nID`.
#pragma once
#include "HostInterface.h"

int CVellumoExtension::GetVersion()
{
    return kHostInterfaceVersion;
}

void CVellumoExtension::Move(const RECT* rect)
{
    if (rect)
        m_rect = *rect;
}

int CVellumoExtension::UseDIV()
{
    return 1;
}

CString CVellumoExtension::GetBkColor()
{
    return CString();
}

CString CVellumoExtension::GetBkImage()
{
    return CString();
}

CString CVellumoExtension::GetUniqueName()
{
    return CString();
}

void CVellumoExtension::SetUniqueName(LPCWSTR) {}

void CVellumoExtension::SetID(int id)
{
    m_nID = id;
}

int CVellumoExtension::IncludePngFix()
{
    return 0;
}

int CVellumoExtension::GetURLCount()
{
    return 0;
}

CString CVellumoExtension::GetURL(int)
{
    return CString();
}

void CVellumoExtension::SetURL(int, LPCWSTR) {}

CString CVellumoExtension::GetStartofPageHTML()
{
    return CString();
}

CString CVellumoExtension::GetDocumentReadyScript()
{
    return CString();
}

void CVellumoExtension::IncludeResource(CStringArray&) {}

CString CVellumoExtension::GetTheme()
{
    return CString();
}

void CVellumoExtension::SetStyleSheet(LPCWSTR) {}

CString CVellumoExtension::GetBeginOfBodyHTML()
{
    return CString();
}

CString CVellumoExtension::GetEndOfBodyHTML()
{
    return CString();
}

CString CVellumoExtension::GetBreakPointCSS(int, int, int, int)
{
    return CString();
}
