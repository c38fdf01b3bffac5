// VelkorCrosshair.exe's settings window driven like a user would: real mouse
// and key input on the virtual desktop. Where to click comes from the panels
// themselves, laid out headless at the window's client size with the same
// fonts and style (under Wine the program falls back to ImGui's built-in
// font, as the headless layout does).
#include <windows.h>

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "../common/screen_capture.h"
#include "config/json.h"
#include "config/share_code.h"
#include "config/win_text.h"
#include "e2e_util.h"
#include "render/render.h"
#include "test_support.h"
#include "ui/preview.h"
#include "ui_driver.h"

namespace velkor::e2e {
namespace {

using test::Item;
using test::UiDriver;

// Starts the real settings program with a fresh temporary APPDATA folder and drives it with
// synthetic mouse, wheel and key input and the clipboard. It then checks the screen, the overlay
// window and the saved config file. The settings window is found by this title and the overlay by
// this window class. Click targets come from a headless UiDriver laid out at the window's client
// size, so the headless app state must match the real one. The share-code test keeps them matched
// by laying out again from the saved config. Each input step waits through pause_for_frame, and
// each check polls with wait_for under a time limit.
const wchar_t* const TITLE = L"Velkor Crosshair v0.1.5";
const wchar_t* const OVERLAY_CLASS = L"VelkorCrosshairOverlay";

// ---------------------------------------------------------------------------
// Screen and input
// ---------------------------------------------------------------------------

struct Screenshot {
    int width = 0, height = 0;
    std::vector<uint32_t> bgra;  // top row first
    // R, G, B of a pixel.
    std::array<int, 3> rgb(int x, int y) const {
        // The words are read little-endian, so the bytes B, G, R, A become 0xAARRGGBB.
        const uint32_t p = bgra[size_t(y) * size_t(width) + size_t(x)];
        return {int((p >> 16) & 0xFF), int((p >> 8) & 0xFF), int(p & 0xFF)};
    }
};

// The window's client area as it is on the screen.
Screenshot capture_client(HWND hwnd) {
    RECT rc;
    GetClientRect(hwnd, &rc);
    POINT origin{0, 0};
    ClientToScreen(hwnd, &origin);
    Screenshot shot;
    shot.width = rc.right;
    shot.height = rc.bottom;
    // Four bytes per pixel, copied straight into the 32-bit words.
    const std::vector<uint8_t> bytes = test::capture_screen(origin.x, origin.y, shot.width, shot.height);
    shot.bgra.resize(bytes.size() / 4);
    std::memcpy(shot.bgra.data(), bytes.data(), bytes.size());
    return shot;
}

// A 32-bit BMP beside this test program, under "artifacts".
std::wstring save_artifact(const Screenshot& shot, const wchar_t* name) {
    wchar_t self[MAX_PATH];
    const DWORD n = GetModuleFileNameW(nullptr, self, MAX_PATH);
    std::wstring dir(self, n);
    // Keeps the executable's folder and its trailing separator.
    dir.resize(dir.find_last_of(L"\\/") + 1);
    dir += L"artifacts";
    // The result is ignored, so an existing folder is fine.
    CreateDirectoryW(dir.c_str(), nullptr);
    const std::wstring path = dir + L"\\" + name;
    BITMAPFILEHEADER file = {};
    BITMAPINFOHEADER header = {};
    header.biSize = sizeof(header);
    header.biWidth = shot.width;
    // A negative height marks a top-down bitmap, matching bgra's top-row-first order.
    header.biHeight = -shot.height;
    header.biPlanes = 1;
    header.biBitCount = 32;
    header.biCompression = BI_RGB;
    const DWORD pixels = DWORD(shot.bgra.size() * 4);
    // The signature the bitmap file format requires.
    file.bfType = 0x4D42;
    file.bfOffBits = sizeof(file) + sizeof(header);
    // The pixels follow the two headers directly, and the file size counts all three.
    file.bfSize = file.bfOffBits + pixels;
    std::string bytes(reinterpret_cast<const char*>(&file), sizeof(file));
    bytes.append(reinterpret_cast<const char*>(&header), sizeof(header));
    bytes.append(reinterpret_cast<const char*>(shot.bgra.data()), pixels);
    write_file(path, bytes);
    return path;
}

void send_mouse(DWORD flags, POINT screen = {}, int wheel = 0) {
    INPUT input = {};
    input.type = INPUT_MOUSE;
    input.mi.dwFlags = flags;
    // A negative wheel delta keeps its bits through the cast; this is how scrolling down is sent.
    input.mi.mouseData = DWORD(wheel);
    if (flags & MOUSEEVENTF_ABSOLUTE) {
        // Normalised coordinates that map back to exactly this pixel.
        const int w = GetSystemMetrics(SM_CXSCREEN), h = GetSystemMetrics(SM_CYSCREEN);
        // Rounded up. On a 1920-wide screen, x 100 gives 3414, and 3414 * 1920 / 65536 is 100.02,
        // which lands back on pixel 100.
        input.mi.dx = LONG((int64_t(screen.x) * 65536 + w - 1) / w);
        input.mi.dy = LONG((int64_t(screen.y) * 65536 + h - 1) / h);
    }
    SendInput(1, &input, sizeof(input));
}

POINT to_screen(HWND hwnd, ImVec2 client) {
    // Client coordinates are truncated to whole pixels.
    POINT p{LONG(client.x), LONG(client.y)};
    ClientToScreen(hwnd, &p);
    return p;
}

// Input is queued; the settings window needs a frame between press and
// release to see a click (its frames follow input within a few ms).
void pause_for_frame() { Sleep(100); }

// A move that lands where the cursor already is sends the window nothing, so
// come from a pixel beside the target; then wait until the cursor is there.
void move_to(HWND hwnd, ImVec2 client) {
    const POINT target = to_screen(hwnd, client);
    send_mouse(MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE, {target.x - 1, target.y});
    send_mouse(MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE, target);
    // Waits up to 2 seconds for the cursor to arrive, then a frame so the window has seen it.
    wait_for([&] {
        POINT now;
        return GetCursorPos(&now) && now.x == target.x && now.y == target.y;
    }, std::chrono::seconds(2));
    pause_for_frame();
}

// Press and release are each followed by a frame, so the window sees the button down before it
// goes up.
void click(HWND hwnd, ImVec2 client) {
    move_to(hwnd, client);
    send_mouse(MOUSEEVENTF_LEFTDOWN);
    pause_for_frame();
    send_mouse(MOUSEEVENTF_LEFTUP);
    pause_for_frame();
}

void drag(HWND hwnd, ImVec2 from, ImVec2 to) {
    move_to(hwnd, from);
    send_mouse(MOUSEEVENTF_LEFTDOWN);
    pause_for_frame();
    // Five evenly spaced moves, each waited out, so the widget sees the drag in steps rather than
    // one jump.
    for (int step = 1; step <= 5; ++step) {
        const float t = step / 5.0f;
        move_to(hwnd, ImVec2(from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t));
    }
    send_mouse(MOUSEEVENTF_LEFTUP);
    pause_for_frame();
}

void press_key(WORD vk) {
    INPUT input[2] = {};
    input[0].type = input[1].type = INPUT_KEYBOARD;
    input[0].ki.wVk = input[1].ki.wVk = vk;
    input[1].ki.dwFlags = KEYEVENTF_KEYUP;
    // Press and release go in one call, in that order.
    SendInput(2, input, sizeof(INPUT));
}

std::optional<std::string> clipboard_text() {
    // Empty when the clipboard can't be opened or holds no Unicode text.
    if (!OpenClipboard(nullptr)) return std::nullopt;
    std::optional<std::string> text;
    if (HANDLE data = GetClipboardData(CF_UNICODETEXT)) {
        if (const auto* units = static_cast<const wchar_t*>(GlobalLock(data))) {
            text = from_wide(units);
            GlobalUnlock(data);
        }
    }
    CloseClipboard();
    return text;
}

bool set_clipboard_text(const std::string& utf8) {
    const std::wstring wide = to_wide(utf8);
    if (!OpenClipboard(nullptr)) return false;
    EmptyClipboard();
    // Counts the terminating null, which is copied too.
    const size_t bytes = (wide.size() + 1) * sizeof(wchar_t);
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, bytes);
    bool ok = false;
    if (block) {
        if (void* p = GlobalLock(block)) {
            std::memcpy(p, wide.c_str(), bytes);
            GlobalUnlock(block);
            ok = SetClipboardData(CF_UNICODETEXT, block) != nullptr;
        }
        // After SetClipboardData succeeds, the system owns the block, so it is freed here only
        // when the handover failed.
        if (!ok) GlobalFree(block);
    }
    CloseClipboard();
    return ok;
}

// ---------------------------------------------------------------------------
// Fixture
// ---------------------------------------------------------------------------

class SettingsWindow : public ::testing::Test {
protected:
    // A fresh folder for each test, used as APPDATA, so the program starts with no config file.
    std::wstring appdata = make_temp_folder(L"velkor-ui-e2e-");
    std::wstring config_file = appdata + L"\\VelkorCrosshair\\config.json";
    std::unique_ptr<Program> program;
    HWND window = nullptr;

    void SetUp() override {
        ASSERT_TRUE(SetEnvironmentVariableW(L"APPDATA", appdata.c_str()));
        program = std::make_unique<Program>(program_path(), appdata);
        ASSERT_TRUE(program->started());
        // Input is sent only once both windows are visible and the settings window is in front,
        // since synthetic input goes to the foreground window.
        ASSERT_TRUE(wait_for([&] { return (window = program->find_window(nullptr, TITLE)) && IsWindowVisible(window); }));
        ASSERT_TRUE(wait_for([&] { return overlay() && IsWindowVisible(overlay()); }));
        SetForegroundWindow(window);
        ASSERT_TRUE(wait_for([&] { return GetForegroundWindow() == window; }));
    }

    void TearDown() override {
        // The program is released before its folder is removed.
        program.reset();
        std::error_code ignored;
        std::filesystem::remove_all(std::filesystem::path(appdata), ignored);
    }

    HWND overlay() const { return program->find_window(OVERLAY_CLASS, nullptr); }

    SIZE client_size() const {
        RECT rc;
        GetClientRect(window, &rc);
        return {rc.right, rc.bottom};
    }

    // The panels headless at the window's size, for `app`'s state.
    std::unique_ptr<UiDriver> layout(SettingsApp& app) const {
        const SIZE size = client_size();
        // Laid out at the same size as the real client area, so positions carry over one to one.
        auto driver = std::make_unique<UiDriver>(app, ImVec2(float(size.cx), float(size.cy)));
        driver->frames(3);
        return driver;
    }

    std::optional<AppConfig> saved() const {
        // Empty until the program has written its file.
        if (!file_exists(config_file)) return std::nullopt;
        return read_config_json(read_file(config_file));
    }
};

// ---------------------------------------------------------------------------
// Tests
// ---------------------------------------------------------------------------

TEST_F(SettingsWindow, StartScreenshotAndExactPreviewBlocks) {
    SettingsApp app = test::make_app();
    auto ui = layout(app);
    const auto images = ui->images();
    ASSERT_EQ(images.size(), 1u);
    const ImRect quad = images[0].rect;
    const CrosshairImage image = render_crosshair(Crosshair{});
    // The preview draws each image pixel as a 6 x 6 block.
    ASSERT_EQ(quad.GetWidth(), float(image.side * 6));

    // Each image pixel is a solid 6 x 6 block of its colour over Dark.
    const Color dark = PREVIEW_BACKGROUNDS[0].color;
    const auto blocks_match = [&](const Screenshot& shot, std::string* why) {
        if (shot.bgra.empty()) return false;
        for (size_t y = 0; y < image.side; ++y) {
            for (size_t x = 0; x < image.side; ++x) {
                const uint8_t* px = &image.rgba[(y * image.side + x) * 4];
                const int a = px[3];
                const int bg[3] = {dark.r, dark.g, dark.b};
                const int x0 = int(quad.Min.x) + int(x) * 6, y0 = int(quad.Min.y) + int(y) * 6;
                const auto first = shot.rgb(x0, y0);
                for (int c = 0; c < 3; ++c) {
                    // Straight alpha over the Dark background, rounded. A channel of 255 at alpha
                    // 128 over 0 gives (32640 + 127) / 255 = 128, and the capture may differ by 2
                    // per channel.
                    const int want = (px[c] * a + bg[c] * (255 - a) + 127) / 255;
                    if (std::abs(first[c] - want) > 2) {
                        if (why) *why = "pixel " + std::to_string(x) + "," + std::to_string(y);
                        return false;
                    }
                }
                // Every pixel of the block must equal the first, so the scaling must be exact,
                // with no smoothing.
                for (int dy = 0; dy < 6; ++dy)
                    for (int dx = 0; dx < 6; ++dx)
                        if (shot.rgb(x0 + dx, y0 + dy) != first) {
                            if (why) *why = "block " + std::to_string(x) + "," + std::to_string(y);
                            return false;
                        }
            }
        }
        return true;
    };
    Screenshot shot;
    // Retries captures until one matches or time runs out. The last capture is saved either way
    // and, on failure, checked again to name the first bad pixel or block.
    const bool matched = wait_for([&] { return blocks_match(shot = capture_client(window), nullptr); });
    const std::wstring artifact = save_artifact(shot, L"settings_window_start.bmp");
    std::string why;
    EXPECT_TRUE(matched) << (blocks_match(shot, &why), why) << "; screenshot in " << from_wide(artifact);
}

TEST_F(SettingsWindow, ThicknessDragReachesOverlayAndSettingsFile) {
    SettingsApp app = test::make_app();
    auto ui = layout(app);
    const auto slider = ui->slider("Thickness");
    ASSERT_TRUE(slider);
    RECT before;
    GetWindowRect(overlay(), &before);
    EXPECT_FALSE(file_exists(config_file));

    // Drags 40 pixels past the slider's end so that the value lands at the maximum.
    drag(window, slider->center(), ImVec2(slider->rect.Max.x + 40, slider->center().y));
    const DWORD dragged = GetTickCount();
    EXPECT_TRUE(wait_for(
        [&] {
            RECT now;
            GetWindowRect(overlay(), &now);
            return now.right - now.left != before.right - before.left;
        },
        std::chrono::seconds(1)));
    // The difference is unsigned, so a wrap of the tick counter still gives the elapsed time.
    EXPECT_LT(GetTickCount() - dragged, 1000u);
    ASSERT_TRUE(wait_for([&] {
        const auto config = saved();
        return config && config->profiles[0].crosshair.thickness == THICKNESS_RANGE.max;
    }, std::chrono::seconds(3)));
}

TEST_F(SettingsWindow, PasteImportAndCopyShareCodes) {
    Crosshair shared;
    shared.arms = ArmStyle::Diagonal;
    shared.thickness = 5;
    shared.circle = true;
    shared.circle_radius = 33;
    shared.color = {255, 60, 60, 255};
    // Spaces and a line break surround the code, and the paste must still accept it.
    ASSERT_TRUE(set_clipboard_text("  " + encode_share_code(shared) + "\r\n"));

    SettingsApp app = test::make_app();
    auto ui = layout(app);
    click(window, ui->find("Paste")->center());
    click(window, ui->find("Import as new profile")->center());
    ASSERT_TRUE(wait_for([&] {
        const auto config = saved();
        return config && config->profiles.size() == 2;
    }, std::chrono::seconds(3))) << (file_exists(config_file) ? read_file(config_file) : "no file");
    const AppConfig config = *saved();
    EXPECT_EQ(config.profiles[1].name, "Imported");
    EXPECT_EQ(config.profiles[1].crosshair, shared);
    EXPECT_EQ(config.active, 1u);

    // The imported profile is active now: its code goes to the clipboard.
    SettingsApp after = test::make_app(config);
    ui = layout(after);
    // Overwritten first, so only the copy can make the clipboard match.
    ASSERT_TRUE(set_clipboard_text("something else"));
    click(window, ui->find("Copy code of this crosshair")->center());
    EXPECT_TRUE(wait_for([&] { return clipboard_text() == encode_share_code(shared); }, std::chrono::seconds(3)));
}

TEST_F(SettingsWindow, PickedHotkeyTogglesTheOverlayAndF8NoLonger) {
    // The App settings section is at the bottom of the central column.
    SettingsApp app = test::make_app();
    auto ui = layout(app);
    const auto central = ui->find("Position");
    ASSERT_TRUE(central);
    move_to(window, central->center());
    // Twenty wheel notches down over the central column scroll the real window to its end, and the
    // headless layout is scrolled to its bottom to match.
    for (int i = 0; i < 20; ++i) send_mouse(MOUSEEVENTF_WHEEL, {}, -WHEEL_DELTA);
    pause_for_frame();
    ui->scroll_to_bottom("settings_scroll");

    const auto combo = ui->after("Show / hide hotkey");
    ASSERT_TRUE(combo);
    // Opening the combo headless gives the F9 choice's position in the popup, which the real click
    // then uses.
    ui->click_item(*combo);
    ui->frame();
    const auto f9 = ui->find("F9");
    ASSERT_TRUE(f9);
    click(window, combo->center());
    click(window, f9->center());
    ASSERT_TRUE(wait_for([&] {
        const auto config = saved();
        return config && config->hotkey_vk == 0x78;
    }, std::chrono::seconds(3)));

    press_key(VK_F8);
    // F8 must no longer hide the overlay within a second, while F9 must hide it within three.
    EXPECT_FALSE(wait_for([&] { return !IsWindowVisible(overlay()); }, std::chrono::seconds(1)));
    press_key(VK_F9);
    EXPECT_TRUE(wait_for([&] { return !IsWindowVisible(overlay()); }, std::chrono::seconds(3)));
}

}  // namespace
}  // namespace velkor::e2e
