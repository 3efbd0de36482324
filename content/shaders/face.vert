#version 300 es
// A sprite quad that also knows where it is on its own picture: v_local runs 0..1 from the
// picture's bottom left, so stains and overlays stay put on it wherever it sits in the atlas.
uniform mat4 u_viewProjection;
in vec3 a_position;
in vec2 a_uv;
in vec4 a_color;
out vec2 v_uv;
out vec4 v_color;
out vec2 v_local;
void main() {
    // Quads come as four vertices: bottom left, top left, top right, bottom right.
    int corner = gl_VertexID % 4;
    v_local = vec2(corner >= 2 ? 1.0 : 0.0, (corner == 1 || corner == 2) ? 1.0 : 0.0);
    v_uv = a_uv;
    v_color = a_color;
    gl_Position = u_viewProjection * vec4(a_position, 1.0);
}
