#version 300 es
// A lit sign: "_Color" up to 1 dims or tints the picture; above 1 the letters burn towards white in
// their own hue and give off a soft glow (20 is full glow).
precision mediump float;
uniform sampler2D _MainTex;
uniform vec4 _Color;
in vec2 v_uv;
in vec4 v_color;
out vec4 fragColor;
void main() {
    vec4 texel = texture(_MainTex, v_uv) * v_color;
    vec3 c = max(_Color.rgb, vec3(0.0));
    float peak = max(max(c.r, c.g), max(c.b, 1e-4));
    vec3 hue = c / peak;
    float glow = clamp(log2(max(peak, 1.0)) / 4.32, 0.0, 1.0);
    vec3 lit = mix(texel.rgb * min(c, vec3(1.0)), mix(texel.rgb * hue, vec3(texel.a), 0.45), glow);
    lit += hue * texel.a * glow * 0.25;
    float a = clamp(_Color.a, 0.0, 1.0);
    fragColor = vec4(min(lit, vec3(texel.a)) * a, texel.a * a);
}
