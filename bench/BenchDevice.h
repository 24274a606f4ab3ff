#pragma once
// The one OpenGL device the benchmarks share, in a shown window of
// BENCH_FRAME_W x BENCH_FRAME_H, made on first use; null without a display.
class OpenGLGraphicsDeviceC;

const int BENCH_FRAME_W = 640;
const int BENCH_FRAME_H = 480;

OpenGLGraphicsDeviceC* bench_device();
