// Runs under Wine's virtual desktop: a real window, the desktop's size, and
// the text conversion every Windows call goes through.
#include <windows.h>

#include <gtest/gtest.h>

#include "config/win_text.h"

namespace velkor {
namespace {

TEST(WineHarness, DesktopIsTheVirtualOne) {
    EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), 1280);
    EXPECT_EQ(GetSystemMetrics(SM_CYSCREEN), 800);
}

TEST(WineHarness, CreatesAWindow) {
    HWND hwnd = CreateWindowExW(0, L"STATIC", L"harness \u00FC", WS_OVERLAPPEDWINDOW, 10, 10, 200, 100,
                                nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
    ASSERT_NE(hwnd, nullptr);
    wchar_t title[32] = {};
    GetWindowTextW(hwnd, title, 32);
    EXPECT_EQ(from_wide(title), "harness \xC3\xBC");
    EXPECT_TRUE(DestroyWindow(hwnd));
}

TEST(WineHarness, WideTextIsNulTerminatedUtf16) {
    const std::wstring w = to_wide("Zielfernrohr \xF0\x9F\x8E\xAF");
    EXPECT_EQ(w.size(), 15u);
    EXPECT_EQ(w.c_str()[w.size()], L'\0');
    EXPECT_EQ(lstrlenW(w.c_str()), 15);
    EXPECT_EQ(from_wide(w), "Zielfernrohr \xF0\x9F\x8E\xAF");
    const wchar_t lone[] = {L'x', static_cast<wchar_t>(0xD800), 0};
    EXPECT_EQ(from_wide(lone), "x\xEF\xBF\xBD");
}

}  // namespace
}  // namespace velkor
