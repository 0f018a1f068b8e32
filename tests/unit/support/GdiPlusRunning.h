// GDI+ started for the life of the object (a test fixture's member), shut down after.
#pragma once
#include "gdi/GdiPlusStartup.h"

#include <gtest/gtest.h>

class GdiPlusRunning {
public:
    GdiPlusRunning()
    {
        GdiplusStartupInput input;
        EXPECT_EQ(GdiplusStartup(&m_token, &input, nullptr), Ok);
    }
    ~GdiPlusRunning() { GdiplusShutdown(m_token); }
    GdiPlusRunning(const GdiPlusRunning&) = delete;
    GdiPlusRunning& operator=(const GdiPlusRunning&) = delete;

private:
    ULONG_PTR m_token = 0;
};
