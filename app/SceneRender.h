#pragma once
#include <cstdint>

class DeviceContextC;
class SceneC;
class TimeContextC;

// Draws every layer and effect of a scene that takes part at scene time t,
// back to front: layers from last to first, within each its effects from
// last to first, each at its local time. Visible flags are not looked at:
// a scene shown inside another, or rendered into a texture, is drawn whole.
void render_scene(SceneC* pScene, int32_t i32Time, DeviceContextC* pDevice, TimeContextC* pTime);
