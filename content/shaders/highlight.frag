#version 300 es
// The sprite shader with a flash: "_Highlight" (0..1) blends the picture towards "_HighlightColor",
// keeping its shape (alpha).
precision mediump float;
uniform sampler2D _MainTex;
uniform vec4 _Color;
uniform vec4 _HighlightColor;
uniform float _Highlight;
in vec2 v_uv;
in vec4 v_color;
out vec4 fragColor;
void main() {
    vec4 texel = texture(_MainTex, v_uv) * v_color;
    vec3 flash = _HighlightColor.rgb * texel.a;
    texel.rgb = mix(texel.rgb, flash, clamp(_Highlight, 0.0, 1.0));
    fragColor = texel * vec4(_Color.rgb * _Color.a, _Color.a);
}
