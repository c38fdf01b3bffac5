// Small Windows pieces of the window host, each in a file of its own:
// handle owners, the window icon from RGBA pixels, OpenGL textures and the
// clipboard's text. Included by the host's .cpp files only.
#pragma once

#include <windows.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>

#include "app/settings_app.h"

namespace velkor {

struct IconDeleter {
    void operator()(HICON icon) const { DestroyIcon(icon); }
};
using UniqueIcon = std::unique_ptr<std::remove_pointer_t<HICON>, IconDeleter>;

// An icon of `side` x `side` pixels made from straight RGBA pixels of any size
// (area-averaged down when larger); null when Windows refuses it.
UniqueIcon make_icon(const uint8_t* rgba, int width, int height, int side);

// Uploads straight RGBA as a 2D texture of the current OpenGL context
// (nearest filtering, clamped, no mipmaps). Dropping the last handle deletes
// it, which must happen while that context is current.
TextureHandle upload_gl_texture(const uint8_t* rgba, int width, int height);

// The clipboard's Unicode text up to its first NUL, never past its block and
// at most CLIPBOARD_TEXT_MAX_UNITS units, as UTF-8 (unpaired surrogates become
// U+FFFD); nothing when the clipboard cannot be opened, holds no text or its
// block cannot be locked.
std::optional<std::string> read_clipboard_utf8();

}  // namespace velkor
