/*
 * Runs the settings panels without a window or renderer, in a private ImGui context, and records
 * the items ImGui submits through its test-engine hooks. ItemAdd appends an Item with its
 * rectangle and window, and ItemInfo later fills in that item's label and status flags by id.
 * frame() gathers a frame's items in recording_ and only then moves them into items_ with their
 * positions numbered, so find, after and slider always read the last complete frame. The input
 * helpers queue IO events and run frames, so a press and its release land in separate frames. The
 * drawing readers scan the rendered vertex and command buffers for colours and image quads.
 */
#include "ui_driver.h"

#include <algorithm>
#include <cstdarg>
#include <stdexcept>

#include "ui/fonts.h"
#include "ui/panels.h"

// ---------------------------------------------------------------------------
// ImGui's test-engine hooks
// ---------------------------------------------------------------------------

void ImGuiTestEngineHook_ItemAdd(ImGuiContext* ctx, ImGuiID id, const ImRect& bb, const ImGuiLastItemData* data) {
    // Widgets pass their item data; the labels of the panels register without.
    if (auto* driver = static_cast<velkor::test::UiDriver*>(ctx->TestEngine))
        driver->record_add(id, bb, ctx->CurrentWindow, data == nullptr);
}

// Labels arrive after ItemAdd, so record_info attaches them to an item already recorded.
void ImGuiTestEngineHook_ItemInfo(ImGuiContext* ctx, ImGuiID id, const char* label, ImGuiItemStatusFlags flags) {
    if (auto* driver = static_cast<velkor::test::UiDriver*>(ctx->TestEngine)) driver->record_info(id, label, flags);
}

// ImGui calls these when built with its test-engine hooks; logging and debug labels are not used
// here.
void ImGuiTestEngineHook_Log(ImGuiContext*, const char*, ...) {}

const char* ImGuiTestEngine_FindItemDebugLabel(ImGuiContext*, ImGuiID) { return nullptr; }

namespace velkor::test {

TextureHandle FakeShell::upload_texture(const uint8_t* rgba, int width, int height) {
    // width and height are widened to size_t before multiplying, so a large image does not
    // overflow int when its byte count is computed.
    uploads.push_back({std::vector<uint8_t>(rgba, rgba + size_t(width) * size_t(height) * 4), width, height});
    ++*live_textures;
    // The deleter keeps its own copy of the counter, so a texture freed after the shell is gone
    // still has a valid count to decrement.
    std::shared_ptr<int> live = live_textures;
    // A distinct non-null id per texture; dropping the last copy counts it freed.
    return TextureHandle(new int(int(uploads.size())), [live](void* p) {
        --*live;
        delete static_cast<int*>(p);
    });
}

// ---------------------------------------------------------------------------
// Context and frames
// ---------------------------------------------------------------------------

UiDriver::UiDriver(SettingsApp& app, ImVec2 display_points, float ppp) : app_(app) {
    shell.ppp = ppp;
    ctx_ = ImGui::CreateContext();
    ImGui::SetCurrentContext(ctx_);
    // The hooks cast TestEngine back to this driver; TestEngineHookItems makes ImGui call ItemAdd
    // and ItemInfo.
    ctx_->TestEngine = this;
    ctx_->TestEngineHookItems = true;

    ImGuiIO& io = ImGui::GetIO();
    // No ini file, so window positions do not carry over between tests.
    io.IniFilename = nullptr;
    // DisplaySize is in pixels: the default 1100 by 1500 points at ppp 2 gives 2200 by 3000.
    io.DisplaySize = ImVec2(display_points.x * ppp, display_points.y * ppp);
    io.DeltaTime = 1.0f / 60.0f;
    io.ClipboardUserData = this;
    io.SetClipboardTextFn = [](void* self, const char* text) { static_cast<UiDriver*>(self)->clipboard = text; };
    io.GetClipboardTextFn = [](void* self) { return static_cast<UiDriver*>(self)->clipboard.c_str(); };
    ImGui::StyleColorsDark();
    ImGui::GetStyle().ScaleAllSizes(ppp);
    add_ui_fonts(*io.Fonts, ppp);
    unsigned char* pixels = nullptr;
    int w = 0, h = 0;
    // The atlas is built up front; the non-zero texture id is what images() compares against to
    // skip text draws.
    io.Fonts->GetTexDataAsRGBA32(&pixels, &w, &h);
    io.Fonts->SetTexID(reinterpret_cast<ImTextureID>(intptr_t(1)));
}

UiDriver::~UiDriver() {
    ImGui::DestroyContext(ctx_);
}

void UiDriver::frame() {
    // Each driver has its own context, so the current one is set again in case another driver was
    // made in between.
    ImGui::SetCurrentContext(ctx_);
    recording_.clear();
    ImGui::NewFrame();
    build_panels(app_, shell, now);
    ImGui::Render();
    items_ = std::move(recording_);
    // A moved-from vector is only valid, not guaranteed empty; clearing it starts the next frame
    // from nothing.
    recording_.clear();
    // order equals the index in items_, which before() and after() rely on.
    for (size_t i = 0; i < items_.size(); ++i) items_[i].order = i;
}

void UiDriver::frames(int n) {
    for (int i = 0; i < n; ++i) frame();
}

void UiDriver::record_add(ImGuiID id, const ImRect& rect, ImGuiWindow* window, bool text) {
    // The label and flags stay empty until ItemInfo reports them.
    recording_.push_back(Item{id, {}, rect, 0, window, 0, text});
}

void UiDriver::record_info(ImGuiID id, const char* label, ImGuiItemStatusFlags flags) {
    // Searching from the newest item matches ItemInfo to the ItemAdd that just came before it when
    // an id repeats.
    for (auto it = recording_.rbegin(); it != recording_.rend(); ++it) {
        if (it->id == id) {
            it->label = label ? label : "";
            it->flags = flags;
            return;
        }
    }
}

// ---------------------------------------------------------------------------
// Finding items
// ---------------------------------------------------------------------------

std::vector<Item> UiDriver::find_all(std::string_view label) const {
    std::vector<Item> found;
    for (const Item& item : items_)
        if (item.label == label) found.push_back(item);
    return found;
}

std::optional<Item> UiDriver::find(std::string_view label, size_t nth) const {
    const auto found = find_all(label);
    if (nth < found.size()) return found[nth];
    return std::nullopt;
}

static std::optional<Item> before(const std::vector<Item>& items, const std::optional<Item>& anchor,
                                  std::string_view label) {
    if (!anchor) return std::nullopt;
    // Scans backward from the anchor's index. The anchor must come from the current items_,
    // because its order indexes that vector.
    for (size_t i = anchor->order; i-- > 0;)
        if (items[i].label == label) return items[i];
    return std::nullopt;
}

std::optional<Item> UiDriver::after(std::string_view label) const {
    const std::optional<Item> anchor = find(label);
    // No item follows the last one, so its anchor gives nothing.
    if (!anchor || anchor->order + 1 >= items_.size()) return std::nullopt;
    return items_[anchor->order + 1];
}

std::optional<Item> UiDriver::slider(std::string_view text, size_t nth) const {
    return before(items_, find(text, nth), "##slider");
}

std::optional<Item> UiDriver::number_box(std::string_view text, size_t nth) const {
    return before(items_, find(text, nth), "##value");
}

// ---------------------------------------------------------------------------
// Input
// ---------------------------------------------------------------------------

void UiDriver::move_mouse(ImVec2 pos) {
    ImGui::SetCurrentContext(ctx_);
    ImGui::GetIO().AddMousePosEvent(pos.x, pos.y);
    // The frame lets ImGui see the mouse position, so hover state is current before any press.
    frame();
}

void UiDriver::click_at(ImVec2 pos) {
    move_mouse(pos);
    ImGui::GetIO().AddMouseButtonEvent(0, true);
    frame();
    ImGui::GetIO().AddMouseButtonEvent(0, false);
    frame();
}

void UiDriver::click(std::string_view label, size_t nth) {
    // A settling frame first: a change of the last click (a longer list, say)
    // may move the items one frame later.
    frame();
    std::vector<Item> widgets, texts;
    // Plain labels are used only when no widget has the text, so a checkbox wins over a label that
    // reads the same.
    for (const Item& item : find_all(label)) (item.text ? texts : widgets).push_back(item);
    const std::vector<Item>& pick = widgets.empty() ? texts : widgets;
    if (nth >= pick.size()) throw std::runtime_error("no item " + std::string(label));
    click_at(pick[nth].center());
}

void UiDriver::click_item(Item item) {
    frame();
    click_at(item.center());
}

void UiDriver::drag(ImVec2 from, ImVec2 to) {
    move_mouse(from);
    ImGui::GetIO().AddMouseButtonEvent(0, true);
    frame();
    // The mouse moves in four equal steps with a frame each: a drag from x = 0 to 100 passes 25,
    // 50, 75 and then 100.
    for (int step = 1; step <= 4; ++step) {
        const float t = step / 4.0f;
        move_mouse(ImVec2(from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t));
    }
    ImGui::GetIO().AddMouseButtonEvent(0, false);
    frame();
}

void UiDriver::type_text(std::string_view utf8) {
    ImGui::SetCurrentContext(ctx_);
    // The copy provides the terminating null that string_view does not guarantee.
    ImGui::GetIO().AddInputCharactersUTF8(std::string(utf8).c_str());
    frame();
}

void UiDriver::press_key(ImGuiKey key) {
    ImGui::SetCurrentContext(ctx_);
    ImGui::GetIO().AddKeyEvent(key, true);
    frame();
    ImGui::GetIO().AddKeyEvent(key, false);
    frame();
}

// ---------------------------------------------------------------------------
// What was drawn
// ---------------------------------------------------------------------------

template <typename Keep>
static std::vector<ImU32> vertex_colors(ImGuiContext* ctx, const ImRect& rect, Keep keep) {
    std::vector<ImU32> colors;
    // Only the main viewport's draw data is read, as it was left by the last Render.
    ImDrawData* data = &ctx->Viewports[0]->DrawDataP;
    const ImVec2 white = ctx->IO.Fonts->TexUvWhitePixel;
    for (const ImDrawList* list : data->CmdLists) {
        for (const ImDrawVert& v : list->VtxBuffer) {
            if (!rect.Contains(v.pos)) continue;
            // Fills are drawn with the atlas's white-pixel UV and glyphs with other UVs, so the UV
            // decides which kind a vertex is.
            const bool solid = v.uv.x == white.x && v.uv.y == white.y;
            // Each colour is kept once, in the order it is first seen.
            if (keep(solid) && std::find(colors.begin(), colors.end(), v.col) == colors.end())
                colors.push_back(v.col);
        }
    }
    return colors;
}

std::vector<ImU32> UiDriver::text_colors_in(const ImRect& rect) const {
    return vertex_colors(ctx_, rect, [](bool solid) { return !solid; });
}

std::vector<ImU32> UiDriver::fill_colors_in(const ImRect& rect) const {
    return vertex_colors(ctx_, rect, [](bool solid) { return solid; });
}

std::vector<UiDriver::ImageQuad> UiDriver::images() const {
    std::vector<ImageQuad> quads;
    ImDrawData* data = &ctx_->Viewports[0]->DrawDataP;
    for (const ImDrawList* list : data->CmdLists) {
        for (const ImDrawCmd& cmd : list->CmdBuffer) {
            // Callbacks, draws with the font atlas and empty commands are skipped, which leaves
            // image draws.
            if (cmd.UserCallback || cmd.TextureId == ctx_->IO.Fonts->TexID || cmd.ElemCount == 0) continue;
            ImRect r(ImVec2(FLT_MAX, FLT_MAX), ImVec2(-FLT_MAX, -FLT_MAX));
            for (unsigned i = 0; i < cmd.ElemCount; ++i) {
                // Indices are relative to the command's VtxOffset; the bounding box of all its
                // vertices gives the quad's rectangle.
                const ImDrawVert& v = list->VtxBuffer[list->IdxBuffer[cmd.IdxOffset + i] + cmd.VtxOffset];
                r.Add(v.pos);
            }
            quads.push_back({r, cmd.TextureId, cmd.ClipRect});
        }
    }
    return quads;
}

}  // namespace velkor::test
