#include "platform/types/Handle.h"

#include <gtest/gtest.h>

namespace {

struct Probe : KernelObject {
    explicit Probe(bool& gone) : m_gone(gone) {}
    ~Probe() override { m_gone = true; }
    bool& m_gone;
};

TEST(Handle, LastReferenceDestroysTheObject)
{
    bool gone = false;
    HANDLE h = new Probe(gone);
    h->AddRef();
    EXPECT_TRUE(CloseHandle(h));
    EXPECT_FALSE(gone);
    EXPECT_TRUE(CloseHandle(h));
    EXPECT_TRUE(gone);
}

TEST(Handle, NullAndInvalidHandlesAreRefused)
{
    EXPECT_FALSE(CloseHandle(nullptr));
    EXPECT_FALSE(CloseHandle(INVALID_HANDLE_VALUE));
}

TEST(WinTypes, ColourAndWordHelpers)
{
    constexpr COLORREF c = RGB(1, 2, 3);
    static_assert(c == 0x030201);
    static_assert(GetRValue(c) == 1 && GetGValue(c) == 2 && GetBValue(c) == 3);
    static_assert(LOWORD(0x12345678) == 0x5678 && HIWORD(0x12345678) == 0x1234);
    static_assert(HRESULT_FROM_WIN32(ERROR_ACCESS_DENIED) == E_ACCESSDENIED);
}

} // namespace
