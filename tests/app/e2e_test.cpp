// VelkorCrosshair.exe itself, started on the virtual desktop with a private
// APPDATA: start-up, the single instance, close to hide, the loaded settings
// reaching the overlay, and the program file's resources.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <vector>

#include "app/app_icon.h"
#include "app/icon_file.h"
#include "config/json.h"
#include "e2e_util.h"
#include "render/render.h"

namespace velkor::e2e {
namespace {

// The settings window is found by this exact title, and the first test also checks the title
// character for character.
const wchar_t* const TITLE = L"Velkor Crosshair v0.1.5";
// Window class by which the overlay is found among the program's windows.
const wchar_t* const OVERLAY_CLASS = L"VelkorCrosshairOverlay";

// Each test gets its own temporary APPDATA, set before any Program is started, and the folder is
// removed afterwards.
class Program_ : public ::testing::Test {
protected:
    std::wstring appdata = make_temp_folder(L"velkor-appdata-");
    std::wstring config_dir = appdata + L"\\VelkorCrosshair";
    // Tests check whether this file exists and what it holds.
    std::wstring config_file = config_dir + L"\\config.json";

    void SetUp() override { ASSERT_TRUE(SetEnvironmentVariableW(L"APPDATA", appdata.c_str())); }
    // Every program of a test has ended by now (their owners end them).
    void TearDown() override {
        // A failed removal only leaves a temporary folder behind, so it is ignored rather than
        // failing the test.
        std::error_code ignored;
        std::filesystem::remove_all(std::filesystem::path(appdata), ignored);
    }

    // before is text placed ahead of the JSON, so a later read can tell whether the program
    // rewrote the file.
    void write_settings(const AppConfig& config, const std::string& before = "") {
        // The result is not checked, because the folder may already exist from an earlier write.
        CreateDirectoryW(config_dir.c_str(), nullptr);
        write_file(config_file, before + write_config_json(config));
    }

    // The settings window, once it is shown.
    static HWND wait_settings_window(const Program& p) {
        HWND hwnd = nullptr;
        // Polls until a window with the title exists and is visible; the assignment inside the
        // predicate keeps the last handle found.
        wait_for([&] { return (hwnd = p.find_window(nullptr, TITLE)) && IsWindowVisible(hwnd); });
        return hwnd;
    }

    static HWND wait_overlay_shown(const Program& p) {
        HWND hwnd = nullptr;
        wait_for([&] { return (hwnd = p.find_window(OVERLAY_CLASS, nullptr)) && IsWindowVisible(hwnd); });
        return hwnd;
    }
};
using ProgramRun = Program_;

// Profile i gets length 4 + 9i (4, 13, 22, 31, 40), so every profile renders at a different size
// and the overlay's size shows which one is active; index 2 is the third.
AppConfig five_profiles_third_active() {
    AppConfig config = default_config();
    config.profiles.clear();
    for (int i = 0; i < 5; ++i) {
        Profile p{"Profile " + std::to_string(i + 1), Crosshair{}};
        p.crosshair.length = 4 + 9 * i;  // a different image size each
        config.profiles.push_back(p);
    }
    config.active = 2;
    return config;
}

// A single file, started from a folder of its own: the window with the exact
// title, the overlay centred on the 1280 x 800 desktop, nothing written until
// a change; closing (keep_running on by default) hides and writes.
TEST_F(ProgramRun, StartsAloneShowsWindowAndOverlayWritesNothingUntilClosed) {
    const std::wstring folder = appdata + L"\\program";
    ASSERT_TRUE(CreateDirectoryW(folder.c_str(), nullptr));
    const std::wstring exe = folder + L"\\VelkorCrosshair.exe";
    // FALSE lets the copy replace an existing file.
    ASSERT_TRUE(CopyFileW(program_path().c_str(), exe.c_str(), FALSE));
    Program p(exe, folder);
    ASSERT_TRUE(p.started());

    HWND window = wait_settings_window(p);
    ASSERT_NE(window, nullptr);
    wchar_t title[64] = {};
    GetWindowTextW(window, title, 64);
    EXPECT_STREQ(title, TITLE);
    RECT client;
    GetClientRect(window, &client);
    EXPECT_EQ(client.right, 980);
    EXPECT_EQ(client.bottom, 640);

    HWND overlay = wait_overlay_shown(p);
    ASSERT_NE(overlay, nullptr);
    RECT r;
    GetWindowRect(overlay, &r);
    // half comes from the renderer for the default crosshair, so the window's top left plus half
    // is the centre; 640 and 400 are the middle of 1280 x 800.
    const int32_t half = render_crosshair(Crosshair{}).half;
    EXPECT_EQ(r.left + half, 640);
    EXPECT_EQ(r.top + half, 400);
    EXPECT_FALSE(file_exists(config_file)) << "nothing is written before a change";

    // Posted as the close button would post it.
    PostMessageW(window, WM_CLOSE, 0, 0);
    EXPECT_TRUE(wait_for([&] { return !IsWindowVisible(window); }));
    EXPECT_TRUE(wait_for([&] { return file_exists(config_file); }));
    EXPECT_TRUE(p.running()) << "keep_running: closing only hides";
    EXPECT_TRUE(IsWindowVisible(overlay));
}

TEST_F(ProgramRun, CloseWithoutKeepRunningEndsWithStatusZeroAndWrites) {
    AppConfig config = default_config();
    config.keep_running = false;
    write_settings(config, " ");  // a rewrite drops the leading space
    Program p(program_path(), appdata);
    HWND window = wait_settings_window(p);
    ASSERT_NE(window, nullptr);
    PostMessageW(window, WM_CLOSE, 0, 0);
    EXPECT_EQ(p.wait_exit(), 0);
    // The file must equal a fresh write byte for byte, which fails if the leading space survived.
    EXPECT_EQ(read_file(config_file), write_config_json(config));
}

TEST_F(ProgramRun, SecondStartShowsTheFirstWindowAndEnds) {
    Program first(program_path(), appdata);
    HWND window = wait_settings_window(first);
    ASSERT_NE(window, nullptr);
    struct Case {
        const char* what;
        int show;
    };
    // The first window is hidden and then minimised. Each time, a second start must exit with 0
    // and bring the first window back visible, restored and in front.
    for (const Case c : {Case{"hidden", SW_HIDE}, Case{"minimised", SW_MINIMIZE}}) {
        SCOPED_TRACE(c.what);
        ShowWindow(window, c.show);
        // Waits until the state has taken effect, so the second start cannot race it.
        ASSERT_TRUE(wait_for([&] { return c.show == SW_HIDE ? !IsWindowVisible(window) : IsIconic(window) != 0; }));
        Program second(program_path(), appdata);
        EXPECT_EQ(second.wait_exit(), 0);
        EXPECT_TRUE(wait_for([&] {
            return IsWindowVisible(window) && !IsIconic(window) && GetForegroundWindow() == window;
        }));
    }
    EXPECT_TRUE(first.running());
}

TEST_F(ProgramRun, OverlayOffInTheSettingsShowsNoCrosshair) {
    AppConfig config = default_config();
    config.overlay_on = false;
    write_settings(config);
    Program p(program_path(), appdata);
    ASSERT_NE(wait_settings_window(p), nullptr);
    // Waiting for the window to exist first means the check below is about showing, not about
    // creation.
    ASSERT_TRUE(wait_for([&] { return p.find_window(OVERLAY_CLASS, nullptr) != nullptr; }));
    // The overlay window exists; for a second it must never be shown.
    EXPECT_FALSE(wait_for([&] { return IsWindowVisible(p.find_window(OVERLAY_CLASS, nullptr)); },
                          std::chrono::seconds(1)));
}

TEST_F(ProgramRun, OverlayShowsTheActiveProfilesCrosshair) {
    const AppConfig config = five_profiles_third_active();
    write_settings(config);
    Program p(program_path(), appdata);
    HWND overlay = wait_overlay_shown(p);
    ASSERT_NE(overlay, nullptr);
    // The loop first makes sure no other profile has this side; otherwise the size check could not
    // tell the profiles apart.
    const size_t side = render_crosshair(config.profiles[2].crosshair).side;
    for (int i : {0, 1, 3, 4}) ASSERT_NE(render_crosshair(config.profiles[i].crosshair).side, side);
    RECT r;
    GetWindowRect(overlay, &r);
    EXPECT_EQ(static_cast<size_t>(r.right - r.left), side);
    EXPECT_EQ(static_cast<size_t>(r.bottom - r.top), side);
}

// A missing key gives the text "(missing)", so a failed expectation prints a readable value
// instead of following a null pointer.
std::wstring version_string(const std::vector<uint8_t>& info, const wchar_t* name) {
    void* value = nullptr;
    UINT size = 0;
    const std::wstring key = std::wstring(L"\\StringFileInfo\\040904B0\\") + name;
    if (!VerQueryValueW(info.data(), key.c_str(), &value, &size)) return L"(missing)";
    return static_cast<const wchar_t*>(value);
}

TEST(ProgramFile, CarriesTheVersionResource) {
    const std::wstring exe = program_path();
    DWORD ignored = 0;
    // For a file without a version resource the size is 0, which leaves info empty and stops the
    // test at the next assertion.
    std::vector<uint8_t> info(GetFileVersionInfoSizeW(exe.c_str(), &ignored));
    ASSERT_FALSE(info.empty());
    ASSERT_TRUE(GetFileVersionInfoW(exe.c_str(), 0, static_cast<DWORD>(info.size()), info.data()));
    EXPECT_EQ(version_string(info, L"FileDescription"), L"Velkor Crosshair");
    EXPECT_EQ(version_string(info, L"ProductName"), L"Velkor Crosshair");
    EXPECT_EQ(version_string(info, L"FileVersion"), L"0.1.5");
    EXPECT_EQ(version_string(info, L"ProductVersion"), L"0.1.5");
    EXPECT_EQ(version_string(info, L"InternalName"), L"VelkorCrosshair");
    EXPECT_EQ(version_string(info, L"OriginalFilename"), L"VelkorCrosshair.exe");

    VS_FIXEDFILEINFO* fixed = nullptr;
    UINT size = 0;
    // A key of a single backslash asks for the fixed-size block. Its MS words hold major and minor
    // and its LS words build and revision, as the notes beside the checks show.
    ASSERT_TRUE(VerQueryValueW(info.data(), L"\\", reinterpret_cast<void**>(&fixed), &size));
    EXPECT_EQ(fixed->dwFileVersionMS, 0x00000001u);  // 0.1
    EXPECT_EQ(fixed->dwFileVersionLS, 0x00050000u);  // 5.0
    EXPECT_EQ(fixed->dwProductVersionMS, 0x00000001u);
    EXPECT_EQ(fixed->dwProductVersionLS, 0x00050000u);
}

#pragma pack(push, 2)
// One entry of an icon group. With 2-byte packing it takes 14 bytes; without it, padding after id
// would make it 16, and the offsets 6 + i * 14 used below would be wrong.
struct GroupIconEntry {
    BYTE width, height, colors, reserved;
    WORD planes, bit_count;
    DWORD bytes;
    WORD id;
};
#pragma pack(pop)

TEST(ProgramFile, CarriesTheIconGroupWithSixPngSizes) {
    // Loaded as a data file, so its resources can be read without running any of the program's
    // code.
    HMODULE module = LoadLibraryExW(program_path().c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
    ASSERT_NE(module, nullptr);
    // Gives an empty vector when the resource is missing, so the comparisons below fail rather
    // than read through a null pointer.
    auto resource_bytes = [&](const wchar_t* name, const wchar_t* type) {
        HRSRC found = FindResourceW(module, name, type);
        if (!found) return std::vector<uint8_t>{};
        const auto* data = static_cast<const uint8_t*>(LockResource(LoadResource(module, found)));
        return std::vector<uint8_t>(data, data + SizeofResource(module, found));
    };
    const std::vector<uint8_t> group = resource_bytes(L"APP_ICON", RT_GROUP_ICON);
    // A 6-byte header followed by six 14-byte entries.
    ASSERT_GE(group.size(), 6u + 6 * sizeof(GroupIconEntry));
    // Bytes 4 and 5 hold the entry count, low byte first.
    EXPECT_EQ(group[4] | group[5] << 8, 6);
    for (int i = 0; i < 6; ++i) {
        GroupIconEntry e;
        std::memcpy(&e, &group[6 + i * sizeof(GroupIconEntry)], sizeof e);
        const int side = ICON_SIZES[i];
        SCOPED_TRACE(side);
        // A side of 256 does not fit in a byte, so its entry stores 0.
        EXPECT_EQ(e.width, side == 256 ? 0 : side);
        const std::vector<uint8_t> png = resource_bytes(MAKEINTRESOURCEW(e.id), RT_ICON);
        // The resource must equal a fresh PNG of the drawn icon at that side.
        EXPECT_EQ(png, encode_png(draw_app_icon(side), side, side));
        // Windows itself reads the entry.
        HICON icon = CreateIconFromResourceEx(const_cast<BYTE*>(png.data()), static_cast<DWORD>(png.size()), TRUE,
                                              0x00030000, side, side, 0);
        // A null handle here would mean Windows cannot read the entry.
        EXPECT_NE(icon, nullptr);
        if (icon) DestroyIcon(icon);
    }
    // Releases the module loaded above.
    FreeLibrary(module);
}

}  // namespace
}  // namespace velkor::e2e
