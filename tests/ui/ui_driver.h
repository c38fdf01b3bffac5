// Headless driver for the settings window's panels: an ImGui context with no
// window or renderer, a fake window host, and the items of the last frame as
// recorded through ImGui's test-engine hooks (id, label, rectangle). Clicks and
// drags move the mouse there and press and release in separate frames, as a
// user would.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <imgui.h>
#include <imgui_internal.h>

#include "app/settings_app.h"
#include "app/shell.h"

namespace velkor::test {

struct UploadedTexture {
    std::vector<uint8_t> rgba;
    int width = 0;
    int height = 0;
};

class FakeShell : public Shell {
public:
    void request_repaint_after(std::chrono::duration<double>) override {}
    bool close_requested() const override { return close_sent; }
    void cancel_close() override {}
    void hide_window() override {}
    void send_close() override { close_sent = true; }
    float pixels_per_point() const override { return ppp; }
    TextureHandle upload_texture(const uint8_t* rgba, int width, int height) override;
    std::optional<std::string> read_clipboard_text() override { return clipboard_text; }

    float ppp = 1.0f;
    bool close_sent = false;
    std::optional<std::string> clipboard_text;
    std::vector<UploadedTexture> uploads;  // every upload, in order
    std::shared_ptr<int> live_textures = std::make_shared<int>(0);
};

struct Item {
    ImGuiID id = 0;
    std::string label;
    ImRect rect;
    ImGuiItemStatusFlags flags = 0;
    ImGuiWindow* window = nullptr;
    size_t order = 0;  // position in the frame's submission order
    bool text = false;  // a plain label, not a widget

    ImVec2 center() const { return rect.GetCenter(); }
    bool checked() const { return (flags & ImGuiItemStatusFlags_Checked) != 0; }
};

class UiDriver {
public:
    explicit UiDriver(SettingsApp& app, ImVec2 display_points = ImVec2(1100, 1500), float ppp = 1.0f);
    ~UiDriver();
    UiDriver(const UiDriver&) = delete;
    UiDriver& operator=(const UiDriver&) = delete;

    // One frame of the panels at the driver's time; the items are re-recorded.
    void frame();
    void frames(int n);

    // Items of the last frame whose label is `label`, in submission order
    // (copies: they stay valid across frames).
    std::vector<Item> find_all(std::string_view label) const;
    std::optional<Item> find(std::string_view label, size_t nth = 0) const;
    bool has(std::string_view label) const { return find(label).has_value(); }
    // The slider (or number box) drawn before the nth label `text` of int_slider.
    std::optional<Item> slider(std::string_view text, size_t nth = 0) const;
    std::optional<Item> number_box(std::string_view text, size_t nth = 0) const;
    static size_t order_of(const std::optional<Item>& item) { return item ? item->order : SIZE_MAX; }
    // The item drawn right after the first one labelled `label` (for widgets
    // that report no label, such as combo boxes and colour buttons).
    std::optional<Item> after(std::string_view label) const;
    const std::vector<Item>& items() const { return items_; }

    // Clicks the nth widget with that label, or the nth plain label when no
    // widget has it.
    void click(std::string_view label, size_t nth = 0);
    void click_item(Item item);  // a copy: the frames replace the items
    void click_at(ImVec2 pos);
    void drag(ImVec2 from, ImVec2 to);
    void move_mouse(ImVec2 pos);
    void type_text(std::string_view utf8);
    // Scrolls the child window whose name holds `name` to its end.
    void scroll_to_bottom(std::string_view name);
    void press_key(ImGuiKey key);

    // Colours of what the last frame drew inside `rect`: glyph vertices, and
    // solid-fill vertices.
    std::vector<ImU32> text_colors_in(const ImRect& rect) const;
    std::vector<ImU32> fill_colors_in(const ImRect& rect) const;
    // The textured (non-font) image quads of the last frame: screen rectangle
    // and texture id.
    struct ImageQuad {
        ImRect rect;
        ImTextureID texture;
        ImVec4 clip;
    };
    std::vector<ImageQuad> images() const;

    FakeShell shell;
    TimePoint now = Clock::now();
    std::string clipboard;  // ImGui's clipboard
    ImGuiContext* context() const { return ctx_; }

    // Called by the hooks.
    void record_add(ImGuiID id, const ImRect& rect, ImGuiWindow* window, bool text);
    void record_info(ImGuiID id, const char* label, ImGuiItemStatusFlags flags);

private:
    SettingsApp& app_;
    ImGuiContext* ctx_ = nullptr;
    std::vector<Item> items_;
    std::vector<Item> recording_;
};

}  // namespace velkor::test
