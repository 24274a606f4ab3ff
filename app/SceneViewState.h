#pragma once
#include <cstdint>

#include "sdk/BBox2C.h"

class SceneC;

// How one scene was last seen: the timeline's scroll position and the part
// of the layout, in layout units, that the layout view showed.
struct SceneViewState
{
	SceneViewState() : m_pScene(nullptr), m_i32TimelineScroll(0) {}

	SceneC* m_pScene;  // not owned
	int32_t m_i32TimelineScroll;
	BBox2C m_rViewRect;
};
