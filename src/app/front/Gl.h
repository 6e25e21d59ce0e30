#pragma once
// OpenGL 3.3 core entry points, as the system's libGL exports them; in the browser, OpenGL ES 3.0
// (WebGL 2), of which the front end uses only what both share.
#ifdef __EMSCRIPTEN__
#include <GLES3/gl3.h>
#else
#define GL_GLEXT_PROTOTYPES 1
#include <GL/gl.h>
#include <GL/glext.h>
#endif
