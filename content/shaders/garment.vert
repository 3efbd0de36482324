#version 300 es
// A sprite quad that also knows where it is on its own picture: v_local runs 0..1 from the whole
// picture's bottom left (a trimmed picture's quad covers only part of it), so stains and overlays
// stay put on it wherever it sits in the atlas.
uniform mat4 u_viewProjection;
in vec3 a_position;
in vec2 a_uv;
in vec4 a_color;
in vec2 a_local;
out vec2 v_uv;
out vec4 v_color;
out vec2 v_local;
void main() {
    v_local = a_local;
    v_uv = a_uv;
    v_color = a_color;
    gl_Position = u_viewProjection * vec4(a_position, 1.0);
}
