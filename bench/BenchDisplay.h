#pragma once
// The window system for the benchmarks that draw: started once, with the
// program's application object, on the display; false without one.
bool StartBenchWindowSystem();
