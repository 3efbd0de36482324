#version 300 es
// The picture times the vertex colour times the material's "_Color" (which may go above 1 to glow).
// The picture is read from the quad's page: _MainTex is page 0, u_page<n> page n. The program is
// built for PAGES pages (8 unless the renderer defines fewer): a software rasteriser runs every
// branch for every pixel, so a call that samples few pages takes a program that reads only those.
#ifndef PAGES
#define PAGES 8
#endif
precision mediump float;
uniform sampler2D _MainTex;
#if PAGES > 1
uniform sampler2D u_page1;
#endif
#if PAGES > 2
uniform sampler2D u_page2;
#endif
#if PAGES > 3
uniform sampler2D u_page3;
#endif
#if PAGES > 4
uniform sampler2D u_page4;
#endif
#if PAGES > 5
uniform sampler2D u_page5;
#endif
#if PAGES > 6
uniform sampler2D u_page6;
#endif
#if PAGES > 7
uniform sampler2D u_page7;
#endif
uniform vec4 _Color;
in vec2 v_uv;
in vec4 v_color;
flat in int v_page;
out vec4 fragColor;
vec4 Picture() {
    // Sampler arrays take only constant indices in ES 3.0; the page is the same for the whole quad.
#if PAGES == 1
    return texture(_MainTex, v_uv);
#else
    vec4 c = texture(_MainTex, v_uv);
    if (v_page == 1) c = texture(u_page1, v_uv);
#if PAGES > 2
    if (v_page == 2) c = texture(u_page2, v_uv);
#endif
#if PAGES > 3
    if (v_page == 3) c = texture(u_page3, v_uv);
#endif
#if PAGES > 4
    if (v_page == 4) c = texture(u_page4, v_uv);
#endif
#if PAGES > 5
    if (v_page == 5) c = texture(u_page5, v_uv);
#endif
#if PAGES > 6
    if (v_page == 6) c = texture(u_page6, v_uv);
#endif
#if PAGES > 7
    if (v_page == 7) c = texture(u_page7, v_uv);
#endif
    return c;
#endif
}
void main() {
    vec4 tint = vec4(_Color.rgb * _Color.a, _Color.a);
    fragColor = Picture() * v_color * tint;
}
