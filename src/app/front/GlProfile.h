#pragma once
// The OpenGL the front end asks for, and the first lines of its shaders. The shaders are
// written once, for GLSL 3.30 core; in the browser (WebGL 2, GLSL ES 3.00) the same text runs
// under a header that names that version and its precisions.
#include <string>

class GlProfile {
public:
    // Sets the window library's context attributes before the window opens.
    static void RequestContext();
    // The shader with its "#version 330 core" line replaced by the header of this profile.
    static std::string Shader(const char* source);
    // What Dear ImGui's OpenGL backend is given as its GLSL version line.
    static const char* GuiGlslVersion();
};
