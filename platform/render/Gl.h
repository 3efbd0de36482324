#pragma once
// The GL API the renderer may use: OpenGL ES 3.0 (WebGL 2) and nothing newer. Internal to render/.
#include <GLES3/gl3.h>
