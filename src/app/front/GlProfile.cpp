/*
 * Asks SDL for an OpenGL 3.3 core context and supplies shader text, returned unchanged, and the
 * matching ImGui version line.
 */
#include "app/front/GlProfile.h"

#include <SDL.h>

void GlProfile::RequestContext() {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
}

std::string GlProfile::Shader(const char* source) { return source; }

const char* GlProfile::GuiGlslVersion() { return "#version 330"; }
