#version 300 es
// The face layer with its make-up look and its grime. The look paints the lids ("_LidColor",
// "_LidStrength") and the cheeks ("_BlushColor", "_BlushStrength"); the grime is smeared eye
// shadow, skin spots and smudged lipstick, each faded by its strength (0 is clean).
precision highp float;  // the stain noise needs the range
uniform sampler2D _MainTex;
uniform vec4 _Color;
uniform vec4 _LidColor;
uniform float _LidStrength;
uniform vec4 _BlushColor;
uniform float _BlushStrength;
uniform vec4 _EyeShadowColor;
uniform float _EyeShadowStrength;
uniform vec4 _SkinSpotColor;
uniform float _SkinSpotStrength;
uniform vec4 _LipColor;
uniform float _LipstickStrength;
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
// 1 inside an ellipse of radii r around c, fading out over its outer third.
float blob(vec2 q, vec2 c, vec2 r) {
    float d = length((q - c) / r);
    return 1.0 - smoothstep(0.66, 1.0, d);
}
// Straight-alpha colour a over premultiplied dst.
vec4 over(vec4 dst, vec3 rgb, float a) {
    a = clamp(a, 0.0, 1.0);
    return vec4(rgb * a + dst.rgb * (1.0 - a), a + dst.a * (1.0 - a));
}

void main() {
    vec4 texel = texture(_MainTex, v_uv) * v_color;
    // Pixels of the head's canvas (280 x 300), y up: eyes at (94, 114) and (186, 114), mouth at (140, 56).
    vec2 q = v_local * vec2(280.0, 300.0);
    vec2 eyeL = vec2(94.0, 114.0), eyeR = vec2(186.0, 114.0);

    float lids = max(blob(q, eyeL + vec2(0, 14), vec2(34, 20)), blob(q, eyeR + vec2(0, 14), vec2(34, 20)));
    vec4 c = over(texel, _LidColor.rgb, lids * _LidStrength * _LidColor.a);
    float cheeks = max(blob(q, vec2(82, 82), vec2(30, 18)), blob(q, vec2(198, 82), vec2(30, 18)));
    c = over(c, _BlushColor.rgb, cheeks * _BlushStrength * _BlushColor.a);

    float grain = noise(q / 9.0);
    float smear = max(blob(q, eyeL + vec2(-4, -12), vec2(36, 22)), blob(q, eyeR + vec2(8, -14), vec2(38, 24)));
    c = over(c, _EyeShadowColor.rgb, smear * (0.35 + 0.35 * grain) * _EyeShadowStrength * _EyeShadowColor.a);

    float spots = 0.0;
    spots = max(spots, blob(q, vec2(112, 200), vec2(7, 7)));
    spots = max(spots, blob(q, vec2(164, 212), vec2(6, 6)));
    spots = max(spots, blob(q, vec2(180, 188), vec2(5.5, 5.5)));
    spots = max(spots, blob(q, vec2(70, 92), vec2(6, 6)));
    spots = max(spots, blob(q, vec2(62, 70), vec2(4.5, 4.5)));
    spots = max(spots, blob(q, vec2(208, 96), vec2(6.5, 6.5)));
    spots = max(spots, blob(q, vec2(218, 74), vec2(4.5, 4.5)));
    spots = max(spots, blob(q, vec2(120, 150), vec2(4, 4)));
    c = over(c, _SkinSpotColor.rgb, spots * 0.85 * _SkinSpotStrength * _SkinSpotColor.a);

    float lip = blob(q, vec2(156, 46), vec2(46, 20)) * (0.6 + 0.4 * noise(q / 12.0));
    c = over(c, _LipColor.rgb, lip * 0.6 * _LipstickStrength * _LipColor.a);

    fragColor = c * vec4(_Color.rgb * _Color.a, _Color.a);
}
