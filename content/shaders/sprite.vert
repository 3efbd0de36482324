#version 300 es
// Every world and screen quad: positions already in world (or screen) space, colour premultiplied,
// and the unit of the quad's texture (one draw call may sample several atlas pages).
uniform mat4 u_viewProjection;
in vec3 a_position;
in vec2 a_uv;
in vec4 a_color;
in float a_page;
out vec2 v_uv;
out vec4 v_color;
flat out int v_page;
void main() {
    v_uv = a_uv;
    v_color = a_color;
    v_page = int(a_page + 0.5);
    gl_Position = u_viewProjection * vec4(a_position, 1.0);
}
