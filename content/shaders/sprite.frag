#version 300 es
// The picture times the vertex colour times the material's "_Color" (which may go above 1 to glow).
// The picture is read from the quad's page: _MainTex is page 0, u_page<n> page n.
precision mediump float;
uniform sampler2D _MainTex;
uniform sampler2D u_page1;
uniform sampler2D u_page2;
uniform sampler2D u_page3;
uniform sampler2D u_page4;
uniform sampler2D u_page5;
uniform sampler2D u_page6;
uniform sampler2D u_page7;
uniform vec4 _Color;
in vec2 v_uv;
in vec4 v_color;
flat in int v_page;
out vec4 fragColor;
vec4 Picture() {
    // Sampler arrays take only constant indices in ES 3.0; the page is the same for the whole quad.
    if (v_page < 4) {
        if (v_page < 2) return v_page == 0 ? texture(_MainTex, v_uv) : texture(u_page1, v_uv);
        return v_page == 2 ? texture(u_page2, v_uv) : texture(u_page3, v_uv);
    }
    if (v_page < 6) return v_page == 4 ? texture(u_page4, v_uv) : texture(u_page5, v_uv);
    return v_page == 6 ? texture(u_page6, v_uv) : texture(u_page7, v_uv);
}
void main() {
    vec4 tint = vec4(_Color.rgb * _Color.a, _Color.a);
    fragColor = Picture() * v_color * tint;
}
