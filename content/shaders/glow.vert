#version 300 es
// Every world and screen quad: positions already in world (or screen) space, colour premultiplied.
uniform mat4 u_viewProjection;
in vec3 a_position;
in vec2 a_uv;
in vec4 a_color;
out vec2 v_uv;
out vec4 v_color;
void main() {
    v_uv = a_uv;
    v_color = a_color;
    gl_Position = u_viewProjection * vec4(a_position, 1.0);
}
