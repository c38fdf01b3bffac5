// What the settings side asks of the window host: repaints, the close
// request, textures and the clipboard. The Win32 + OpenGL host implements it;
// native tests drive frames through a fake.
#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>

#include "app/settings_app.h"

namespace velkor {

class Shell {
public:
    virtual ~Shell() = default;

    // Another frame after `delay`, even when nothing else happens.
    virtual void request_repaint_after(std::chrono::duration<double> delay) = 0;
    // This frame's close request (the user closed the window, or send_close).
    virtual bool close_requested() const = 0;
    virtual void cancel_close() = 0;
    virtual void hide_window() = 0;
    // Asks the window to close, as its close button would.
    virtual void send_close() = 0;

    // Physical pixels per point (DPI / 96).
    virtual float pixels_per_point() const = 0;
    // Straight RGBA, top row first; nearest filtering, clamp to edge, no mipmaps.
    virtual TextureHandle upload_texture(const uint8_t* rgba, int width, int height) = 0;
    // The clipboard's Unicode text as UTF-8 (already bounded); nothing when
    // the clipboard cannot be opened or holds no text.
    virtual std::optional<std::string> read_clipboard_text() = 0;
};

}  // namespace velkor
