#version 300 es
// A garment with dirt on it: brown stains and specks over the picture, as strong as
// "_DirtStrength" (0 is clean), then tinted by "_Color".
precision highp float;  // the stain noise needs the range
uniform sampler2D _MainTex;
uniform vec4 _Color;
uniform float _DirtStrength;
in vec2 v_uv;
in vec4 v_color;
in vec2 v_local;
out vec4 fragColor;

float hash(vec2 p) {
    return fract(sin(dot(p, vec2(127.1, 311.7))) * 43758.5453);
}
float noise(vec2 p) {
    vec2 i = floor(p), f = fract(p);
    vec2 u = f * f * (3.0 - 2.0 * f);
    return mix(mix(hash(i), hash(i + vec2(1, 0)), u.x), mix(hash(i + vec2(0, 1)), hash(i + vec2(1, 1)), u.x),
               u.y);
}

void main() {
    vec4 texel = texture(_MainTex, v_uv) * v_color;
    // In units of 100 px of the torso's canvas (360 x 600), so stains keep their size on every garment.
    vec2 p = v_local * vec2(3.6, 6.0);
    float n = noise(p * 1.7) * 0.65 + noise(p * 4.6 + 7.0) * 0.35;
    float stain = smoothstep(0.56, 0.68, n);
    vec2 cell = floor(p * 9.0);  // round specks, one in some cells
    float speck = step(0.9, hash(cell)) * (1.0 - smoothstep(0.12, 0.28, length(fract(p * 9.0) - 0.5)));
    float dirt = clamp(stain * 0.8 + speck * 0.6, 0.0, 1.0) * clamp(_DirtStrength, 0.0, 1.0);
    vec3 mud = vec3(0.541, 0.435, 0.306) * texel.a;  // the palette's dirt, premultiplied
    texel.rgb = mix(texel.rgb, mud, dirt * 0.75);
    fragColor = texel * vec4(_Color.rgb * _Color.a, _Color.a);
}
