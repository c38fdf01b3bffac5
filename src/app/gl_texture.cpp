// Textures for the panels (the preview's image): plain OpenGL 1.1 calls, which
// opengl32 exports directly.
#include "app/win_parts.h"

#include <GL/gl.h>

namespace velkor {

#ifndef GL_CLAMP_TO_EDGE
#define GL_CLAMP_TO_EDGE 0x812F
#endif

TextureHandle upload_gl_texture(const uint8_t* rgba, int width, int height) {
    GLint previous = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &previous);
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(previous));
    // ImTextureID is the texture's name carried in a pointer.
    return TextureHandle(reinterpret_cast<void*>(static_cast<uintptr_t>(texture)), [](void* id) {
        const GLuint name = static_cast<GLuint>(reinterpret_cast<uintptr_t>(id));
        glDeleteTextures(1, &name);
    });
}

}  // namespace velkor
