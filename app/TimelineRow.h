#pragma once
#include <cstdint>
#include <memory>

#include "sdk/ItemFlags.h"

// What the timeline caches for drawing one row. The row owns it and
// destroys it through this destructor.
class TimelineRowCache
{
public:
	virtual ~TimelineRowCache() {}
};

// One row of the timeline's outline: the path of the object it shows (layer,
// effect, gizmo and parameter index; -1 below the row's level), where it sits
// and a copy of the object's flags. Indices count hidden children too, so a
// row addresses its object directly.
//
// A copy of a row never shares the cached object: the copy starts without
// one, so every cache has exactly one owner.
class TimelineRow
{
public:
	enum { INDENT_LAYER = 20, INDENT_EFFECT = 40, INDENT_GIZMO = 60, INDENT_PARAM = 80 };

	TimelineRow();
	TimelineRow(int32_t i32Layer, int32_t i32Effect, int32_t i32Gizmo, int32_t i32Param, int32_t i32Indent,
		int32_t i32Top, int32_t i32Height, uint32_t ui32Flags);
	TimelineRow(const TimelineRow& rOther);
	TimelineRow(TimelineRow&& rOther) noexcept;
	TimelineRow& operator=(const TimelineRow& rOther);
	TimelineRow& operator=(TimelineRow&& rOther) noexcept;
	virtual ~TimelineRow();

	// The same object: all four indices equal.
	bool same_path(const TimelineRow& rOther) const;
	// The row's kind, told by the level bit of its flags.
	bool is_layer_row() const { return (m_ui32Flags & ITEM_LAYER) != 0; }
	bool is_effect_row() const { return (m_ui32Flags & ITEM_EFFECT) != 0; }
	bool is_param_row() const { return (m_ui32Flags & ITEM_PARAM) != 0; }
	bool is_selected() const { return (m_ui32Flags & ITEM_SELECTED) != 0; }

	TimelineRowCache* get_cache() const { return m_pCache.get(); }
	// Takes ownership; the previous cache is destroyed.
	void set_cache(TimelineRowCache* pCache) { m_pCache.reset(pCache); }
	void drop_cache() { m_pCache.reset(); }

	int32_t m_i32Layer;
	int32_t m_i32Effect;
	int32_t m_i32Gizmo;
	int32_t m_i32Param;
	int32_t m_i32Indent;
	int32_t m_i32Top;
	int32_t m_i32Height;
	uint32_t m_ui32Flags;

private:
	void take_values(const TimelineRow& rOther);

	std::unique_ptr<TimelineRowCache> m_pCache;
};

class EffectC;
class GizmoC;
class LayerC;
class ParamC;
class SceneC;

// The object a row shows in a scene, found through the row's path. Null when
// the scene is null, an index of the path is negative, or any index lies
// outside its list (a row kept from before an edit).
LayerC* row_layer(const SceneC* pScene, const TimelineRow& rRow);
EffectC* row_effect(const SceneC* pScene, const TimelineRow& rRow);
GizmoC* row_gizmo(const SceneC* pScene, const TimelineRow& rRow);
ParamC* row_param(const SceneC* pScene, const TimelineRow& rRow);
