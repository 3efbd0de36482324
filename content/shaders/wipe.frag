#version 300 es
// The room's dirt, wiped away from left to right: "_Ratio" is where the wipe's soft edge has got to
// across the picture (-0.3 at rest shows all of it, 1 shows none).
precision mediump float;
uniform sampler2D _MainTex;
uniform vec4 _Color;
uniform float _Ratio;
in vec2 v_uv;
in vec4 v_color;
in vec2 v_local;
out vec4 fragColor;
void main() {
    float keep = smoothstep(_Ratio, _Ratio + 0.3, v_local.x);
    fragColor = texture(_MainTex, v_uv) * v_color * vec4(_Color.rgb * _Color.a, _Color.a) * keep;
}
