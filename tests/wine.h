#pragma once

// Whether a Windows test runs under Wine rather than Windows: Wine's window system exposes a
// popup later than Windows does, after QtTest has stopped waiting for it.

#ifdef _WIN32
#ifndef NOMINMAX
#define NOMINMAX
#endif
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

inline bool UnderWine()
{
    const HMODULE ntdll = GetModuleHandleW(L"ntdll.dll");
    return ntdll && GetProcAddress(ntdll, "wine_get_version");
}
#else
inline bool UnderWine()
{
    return false;
}
#endif
