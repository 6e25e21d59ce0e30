// The browser's twin: WebGL 2, which is OpenGL ES 3.0, and GLSL ES 3.00.
#include "app/front/GlProfile.h"

#include <SDL.h>

#include <string_view>

// SDL reads these attributes when the window and context are made, so this has to run before both.
void GlProfile::RequestContext() {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
}

std::string GlProfile::Shader(const char* source) {
    constexpr std::string_view kCore = "#version 330 core\n";
    std::string_view text(source);
    // GLSL wants #version on the first line, so the desktop one must go before the ES one is put
    // in front.
    if (text.starts_with(kCore)) text.remove_prefix(kCore.size());
    // ES fragment shaders have no default precision for floats or shadow samplers.
    return "#version 300 es\n"
           "precision highp float;\nprecision highp int;\n"
           "precision highp sampler2D;\nprecision highp sampler2DShadow;\n" +
           std::string(text);
}

const char* GlProfile::GuiGlslVersion() { return "#version 300 es"; }
