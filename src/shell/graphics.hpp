#pragma once
// What the machine offers the web engine for drawing.

namespace shell {

// Whether a graphics processor can be rendered on (a DRM render node).
bool has_graphics_processor();

// Without a graphics processor, WebKit's painting on the GPU runs on Mesa's
// software GL driver, whose painting threads crash the web process now and
// then (segfaults in swrast_dri.so and libLLVM) and hold about 150 MB more
// per composited page. The engine is told to paint on the processor instead;
// pages are still composited, so see-through overlays stay correct. A value
// the user set is kept. Called before any thread starts: it changes the
// environment, which the web processes inherit.
void choose_web_painting();

}  // namespace shell
