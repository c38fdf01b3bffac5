// The window host under Wine: a real window with an OpenGL context, driven by
// a small scripted application.
#include "app/win_host.h"

#include <windows.h>

#include <GL/gl.h>
#include <gtest/gtest.h>
#include <imgui.h>

#include <atomic>
#include <cstring>
#include <thread>

#include "app/win_parts.h"
#include "ui/paste_text.h"
#include "config/win_text.h"

namespace velkor {
namespace {

constexpr const char* TITLE = "Host test window";

WindowOptions test_options() {
    WindowOptions o;
    o.title = TITLE;
    o.inner_width = 600, o.inner_height = 400;
    o.min_inner_width = 300, o.min_inner_height = 200;
    // A 2x2 icon, four bytes per pixel, green on the diagonal and black off it.
    o.icon_width = o.icon_height = 2;
    o.icon_rgba = {0, 220, 90, 255, 0, 0, 0, 255, 0, 0, 0, 255, 0, 220, 90, 255};
    return o;
}

// Each frame runs `step` with the frame's number; the exit hook counts.
class ScriptedApp : public FrameApp {
public:
    std::function<void(Shell&, int)> step;
    int frames = 0;
    int* exits;
    explicit ScriptedApp(int* exit_count) : exits(exit_count) {}
    // Each frame draws a minimal panel so there is something to render, then runs the script with
    // the frame number, counting from 0.
    void update(Shell& shell, TimePoint) override {
        ImGui::Begin("panel");
        ImGui::TextUnformatted("text");
        ImGui::End();
        step(shell, frames++);
    }
    void on_exit() override { ++*exits; }
};

// Matches by exact title only; the title is converted to UTF-16 for the wide call.
HWND find_window() { return FindWindowW(nullptr, to_wide(TITLE).c_str()); }

SIZE client_size(HWND hwnd) {
    RECT r;
    GetClientRect(hwnd, &r);
    // A client rectangle always starts at 0,0, so right and bottom are the width and height.
    return {r.right, r.bottom};
}

void put_on_clipboard(const std::vector<wchar_t>& units) {
    ASSERT_TRUE(OpenClipboard(nullptr));
    EmptyClipboard();
    // The block holds exactly the given units with no terminator added, so each caller decides
    // whether a NUL is present.
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, units.size() * sizeof(wchar_t));
    std::copy(units.begin(), units.end(), static_cast<wchar_t*>(GlobalLock(block)));
    GlobalUnlock(block);
    SetClipboardData(CF_UNICODETEXT, block);
    CloseClipboard();
}

TEST(WinHost, WindowSizesIconAndCloseCommand) {
    int exits = 0;
    bool checked = false;
    // The factory gets the wake callback and returns the app. run_native's result is empty unless
    // the host reported an error.
    const auto error = run_native("VelkorHostTest", test_options(), [&](const WakeGui&) {
        auto app = std::make_unique<ScriptedApp>(&exits);
        app->step = [&](Shell& shell, int frame) {
            if (frame != 0) return;
            HWND hwnd = find_window();
            ASSERT_NE(hwnd, nullptr);
            EXPECT_FLOAT_EQ(shell.pixels_per_point(), 1.0f);
            EXPECT_EQ(client_size(hwnd).cx, 600);
            EXPECT_EQ(client_size(hwnd).cy, 400);
            // Asking for 50x50 must be clamped so that the client area stays at least 300x200.
            SetWindowPos(hwnd, nullptr, 0, 0, 50, 50, SWP_NOMOVE | SWP_NOZORDER);
            EXPECT_GE(client_size(hwnd).cx, 300) << "minimum inner size";
            EXPECT_GE(client_size(hwnd).cy, 200);
            EXPECT_NE(SendMessageW(hwnd, WM_GETICON, ICON_BIG, 0), 0);
            EXPECT_NE(SendMessageW(hwnd, WM_GETICON, ICON_SMALL, 0), 0);
            // A null IniFilename means no layout file is written.
            EXPECT_EQ(ImGui::GetIO().IniFilename, nullptr);
            // Ctrl+V in a text field reads the clipboard as boundedly as "Paste".
            put_on_clipboard(std::vector<wchar_t>(40000, L'b'));
            // All-ASCII text makes UTF-8 bytes equal UTF-16 units, so 40000 units must come back
            // cut to the limit.
            EXPECT_EQ(strlen(ImGui::GetClipboardText()), CLIPBOARD_TEXT_MAX_UNITS);
            EXPECT_FALSE(shell.close_requested());
            // After this, the loop ends and on_exit runs exactly once.
            shell.send_close();
            checked = true;
        };
        return app;
    });
    EXPECT_FALSE(error) << *error;
    EXPECT_TRUE(checked);
    EXPECT_EQ(exits, 1);
    EXPECT_EQ(find_window(), nullptr) << "the window is gone after the loop";
}

TEST(WinHost, CloseRequestCanBeTurnedIntoHiding) {
    int exits = 0;
    int closes_seen = 0;
    bool hidden_after_cancel = false;
    const auto error = run_native("VelkorHostTest", test_options(), [&](const WakeGui&) {
        auto app = std::make_unique<ScriptedApp>(&exits);
        app->step = [&](Shell& shell, int frame) {
            HWND hwnd = find_window();
            // Posting WM_CLOSE mimics the close button; the request appears through
            // close_requested in a later frame.
            if (frame == 0) PostMessageW(hwnd, WM_CLOSE, 0, 0);  // as the close button does
            if (!shell.close_requested()) return;
            if (++closes_seen == 1) {
                // The first request is cancelled and the window hidden, and it must be invisible
                // at once. A second WM_CLOSE is then posted, which goes uncancelled, so
                // closes_seen ends at 2.
                shell.cancel_close();
                shell.hide_window();
                hidden_after_cancel = !IsWindowVisible(hwnd);
                PostMessageW(hwnd, WM_CLOSE, 0, 0);
            }
            // The second close is left alone and ends the loop.
        };
        return app;
    });
    EXPECT_FALSE(error);
    EXPECT_EQ(closes_seen, 2);
    EXPECT_TRUE(hidden_after_cancel);
    EXPECT_EQ(exits, 1);
}

TEST(WinHost, WindowLargerThanTheScreenIsFittedIntoTheWorkArea) {
    int exits = 0;
    WindowOptions options = test_options();
    options.inner_width = 3000, options.inner_height = 2000;
    RECT window = {}, work = {};
    const auto error = run_native("VelkorHostTest", options, [&](const WakeGui&) {
        auto app = std::make_unique<ScriptedApp>(&exits);
        app->step = [&](Shell& shell, int frame) {
            if (frame != 0) return;
            GetWindowRect(find_window(), &window);
            SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
            shell.send_close();
        };
        return app;
    });
    EXPECT_FALSE(error);
    EXPECT_GE(window.left, work.left);
    EXPECT_GE(window.top, work.top);
    EXPECT_LE(window.right, work.right);
    EXPECT_LE(window.bottom, work.bottom);
    // The fitted window spans exactly the work area's width.
    EXPECT_EQ(window.right - window.left, work.right - work.left) << "as wide as the screen allows";
}

// Left alone, the loop settles after a few frames and waits; only a wake-up
// from another thread keeps frames coming (without them this test would hang).
TEST(WinHost, WakeFromAnotherThreadDrawsFrames) {
    int exits = 0;
    std::atomic<int> frames{0};
    std::thread waker;
    const auto error = run_native("VelkorHostTest", test_options(), [&](const WakeGui& wake_gui) {
        auto app = std::make_unique<ScriptedApp>(&exits);
        // Wakes every 5 ms until more than 30 frames have been drawn; seen is reloaded after each
        // pass.
        waker = std::thread([&frames, wake_gui] {
            for (int seen = 0; seen <= 30; seen = frames.load()) {
                wake_gui();
                Sleep(5);
            }
        });
        app->step = [&](Shell& shell, int frame) {
            // frames holds the number of frames drawn, so frame 30 makes it 31.
            frames = frame + 1;
            if (frame == 30) shell.send_close();
        };
        return app;
    });
    // Joined only after run_native returns, by which time frames has reached 31 and the loop has
    // ended.
    waker.join();
    EXPECT_FALSE(error);
    EXPECT_GE(frames.load(), 31);
}

// A delayed repaint is a frame at its time, not before.
TEST(WinHost, DelayedRepaintDrawsAFrameAtItsTime) {
    int exits = 0;
    std::vector<std::pair<TimePoint, TimePoint>> asked_and_drawn;
    constexpr auto DELAY = std::chrono::milliseconds(50);
    TimePoint asked{};
    const auto error = run_native("VelkorHostTest", test_options(), [&](const WakeGui&) {
        auto app = std::make_unique<ScriptedApp>(&exits);
        app->step = [&](Shell& shell, int frame) {
            const TimePoint now = Clock::now();
            // Frames 6 through 15 give ten pairs. Each pairs the request made at the end of the
            // previous frame with this frame's start.
            if (frame > 5 && frame <= 15) asked_and_drawn.emplace_back(asked, now);  // after the start-up frames
            if (frame == 15) return shell.send_close();
            asked = Clock::now();
            shell.request_repaint_after(DELAY);
        };
        return app;
    });
    EXPECT_FALSE(error);
    ASSERT_EQ(asked_and_drawn.size(), 10u);
    // No frame may come sooner than DELAY after its request.
    for (const auto& [asked, drawn] : asked_and_drawn) EXPECT_GE(drawn - asked, DELAY);
}

TEST(WinHost, TexturesUploadAndFree) {
    int exits = 0;
    const auto error = run_native("VelkorHostTest", test_options(), [&](const WakeGui&) {
        auto app = std::make_unique<ScriptedApp>(&exits);
        app->step = [&](Shell& shell, int) {
            // 3x2 pixels: the first is opaque red, the rest are all zero.
            const uint8_t rgba[4 * 3 * 2] = {255, 0, 0, 255};
            TextureHandle texture = shell.upload_texture(rgba, 3, 2);
            EXPECT_NE(texture.get(), nullptr);
            ImGui::Begin("panel");
            ImGui::Image(texture.get(), ImVec2(3, 2));
            ImGui::End();
            shell.send_close();
        };
        return app;
    });
    EXPECT_FALSE(error);
}

// The fonts are built for the window's scale before the first frame: only
// their one texture may exist then, none left behind by the rebuild.
TEST(WinHost, FontsLeaveOneTexture) {
    int exits = 0;
    std::vector<GLuint> textures;
    GLuint font_texture = 0;
    const auto error = run_native("VelkorHostTest", test_options(), [&](const WakeGui&) {
        auto app = std::make_unique<ScriptedApp>(&exits);
        app->step = [&](Shell& shell, int frame) {
            if (frame != 0) return;
            // glIsTexture is true only for names that are textures in the current context; names
            // 1..256 are scanned.
            for (GLuint name = 1; name <= 256; ++name)
                if (glIsTexture(name)) textures.push_back(name);
            // The atlas's texture id is stored in TexID as a pointer-sized integer.
            font_texture = static_cast<GLuint>(reinterpret_cast<uintptr_t>(ImGui::GetIO().Fonts->TexID));
            shell.send_close();
        };
        return app;
    });
    EXPECT_FALSE(error);
    // The only texture found must be the font atlas.
    EXPECT_EQ(textures, std::vector<GLuint>{font_texture});
}


TEST(Clipboard, TextIsBoundedAndConvertedWithoutFailing) {
    // 0xD800 is an unpaired high surrogate. It comes back as U+FFFD, encoded EF BF BD, and the
    // trailing 0 ends the text.
    put_on_clipboard({L' ', L'V', L'X', L'1', 0xD800, L'x', L'\n', 0});
    EXPECT_EQ(read_clipboard_utf8(), " VX1\xEF\xBF\xBDx\n");

    put_on_clipboard(std::vector<wchar_t>(40000, L'a'));  // no NUL in the block
    EXPECT_EQ(read_clipboard_utf8(), std::string(CLIPBOARD_TEXT_MAX_UNITS, 'a'));

    // A lone NUL is an empty text, unlike an empty clipboard, which gives nullopt.
    put_on_clipboard({0});  // an empty text is a text
    EXPECT_EQ(read_clipboard_utf8(), "");

    ASSERT_TRUE(OpenClipboard(nullptr));
    EmptyClipboard();
    CloseClipboard();
    EXPECT_EQ(read_clipboard_utf8(), std::nullopt);
}

TEST(WindowIcon, MadeAtAnySizeAndRefusedWithoutPixels) {
    const std::vector<uint8_t> rgba(64 * 64 * 4, 200);
    // A 64x64 picture is turned into icons at 16 and 32; null pixels with zero size give no icon.
    EXPECT_TRUE(make_icon(rgba.data(), 64, 64, 16));
    EXPECT_TRUE(make_icon(rgba.data(), 64, 64, 32));
    EXPECT_FALSE(make_icon(nullptr, 0, 0, 16));
}

}  // namespace
}  // namespace velkor
