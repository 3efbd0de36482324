#pragma once
// What the last frame sent to the GPU, for tests and benchmarks.
struct FrameStats {
    int drawCalls = 0;  // glDrawElements calls
    int quads = 0;      // quads in those calls (world and screen)
    int batches = 0;    // runs of one texture, material and clip (a batch past the vertex limit splits)
    int renderers = 0;  // world renderers drawn
    int cameras = 0;
    int pixels = 0;  // drawn this frame: all of them, or only those of a changed region, or none

    void Add(const FrameStats& o) {
        drawCalls += o.drawCalls;
        quads += o.quads;
        batches += o.batches;
        renderers += o.renderers;
        cameras += o.cameras;
        pixels += o.pixels;
    }
};
