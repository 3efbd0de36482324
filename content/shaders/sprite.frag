#version 300 es
// The picture times the vertex colour times the material's "_Color" (which may go above 1 to glow).
precision mediump float;
uniform sampler2D _MainTex;
uniform vec4 _Color;
in vec2 v_uv;
in vec4 v_color;
out vec4 fragColor;
void main() {
    vec4 tint = vec4(_Color.rgb * _Color.a, _Color.a);
    fragColor = texture(_MainTex, v_uv) * v_color * tint;
}
