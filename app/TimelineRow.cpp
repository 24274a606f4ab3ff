/*
 * A TimelineRow names a place in the scene tree by layer, effect, gizmo and parameter index,
 * together with its indent, top, height and flags. row_layer, row_effect, row_gizmo and row_param
 * walk down from the scene. Each level checks its index against the count of the level above and
 * gives null at the first miss. Copying takes only the values and leaves the cache empty, while
 * moving carries the cache along.
 */
#include "app/TimelineRow.h"

#include <utility>

#include "sdk/EffectC.h"
#include "sdk/GizmoC.h"
#include "sdk/LayerC.h"
#include "sdk/ParamC.h"
#include "sdk/SceneC.h"

TimelineRow::TimelineRow()
	: m_i32Layer(-1), m_i32Effect(-1), m_i32Gizmo(-1), m_i32Param(-1), m_i32Indent(0), m_i32Top(0), m_i32Height(0),
	  m_ui32Flags(0)
{
}

TimelineRow::TimelineRow(int32_t i32Layer, int32_t i32Effect, int32_t i32Gizmo, int32_t i32Param,
	int32_t i32Indent, int32_t i32Top, int32_t i32Height, uint32_t ui32Flags)
	: m_i32Layer(i32Layer), m_i32Effect(i32Effect), m_i32Gizmo(i32Gizmo), m_i32Param(i32Param),
	  m_i32Indent(i32Indent), m_i32Top(i32Top), m_i32Height(i32Height), m_ui32Flags(ui32Flags)
{
}

TimelineRow::TimelineRow(const TimelineRow& rOther)
{
	// The cache is not copied; the new row starts without one.
	take_values(rOther);
}

// The cache moves over and the source row's cache is left moved-from.
TimelineRow::TimelineRow(TimelineRow&& rOther) noexcept : m_pCache(std::move(rOther.m_pCache))
{
	take_values(rOther);
}

TimelineRow& TimelineRow::operator=(const TimelineRow& rOther)
{
	if (this != &rOther) {
		take_values(rOther);
		// The cache is dropped rather than copied along with the values.
		m_pCache.reset();
	}
	return *this;
}

TimelineRow& TimelineRow::operator=(TimelineRow&& rOther) noexcept
{
	if (this != &rOther) {
		take_values(rOther);
		m_pCache = std::move(rOther.m_pCache);
	}
	return *this;
}

TimelineRow::~TimelineRow()
{
}

void TimelineRow::take_values(const TimelineRow& rOther)
{
	m_i32Layer = rOther.m_i32Layer;
	m_i32Effect = rOther.m_i32Effect;
	m_i32Gizmo = rOther.m_i32Gizmo;
	m_i32Param = rOther.m_i32Param;
	m_i32Indent = rOther.m_i32Indent;
	m_i32Top = rOther.m_i32Top;
	m_i32Height = rOther.m_i32Height;
	m_ui32Flags = rOther.m_ui32Flags;
}

// Only the four indices are compared; indent, top, height and flags are ignored.
bool TimelineRow::same_path(const TimelineRow& rOther) const
{
	return m_i32Layer == rOther.m_i32Layer && m_i32Effect == rOther.m_i32Effect && m_i32Gizmo == rOther.m_i32Gizmo
		&& m_i32Param == rOther.m_i32Param;
}

LayerC* row_layer(const SceneC* pScene, const TimelineRow& rRow)
{
	// A null scene or an index out of range, including -1, gives null.
	if (!pScene || rRow.m_i32Layer < 0 || rRow.m_i32Layer >= pScene->get_layer_count())
		return nullptr;
	return pScene->get_layer(rRow.m_i32Layer);
}

EffectC* row_effect(const SceneC* pScene, const TimelineRow& rRow)
{
	LayerC* pLayer = row_layer(pScene, rRow);
	// A null layer makes every deeper lookup give null too.
	if (!pLayer || rRow.m_i32Effect < 0 || rRow.m_i32Effect >= pLayer->get_effect_count())
		return nullptr;
	return pLayer->get_effect(rRow.m_i32Effect);
}

GizmoC* row_gizmo(const SceneC* pScene, const TimelineRow& rRow)
{
	EffectC* pEffect = row_effect(pScene, rRow);
	if (!pEffect || rRow.m_i32Gizmo < 0 || rRow.m_i32Gizmo >= pEffect->get_gizmo_count())
		return nullptr;
	return pEffect->get_gizmo(rRow.m_i32Gizmo);
}

ParamC* row_param(const SceneC* pScene, const TimelineRow& rRow)
{
	GizmoC* pGizmo = row_gizmo(pScene, rRow);
	// The gizmo's parameter count bounds the index, the same check as at each level above.
	if (!pGizmo || rRow.m_i32Param < 0 || rRow.m_i32Param >= pGizmo->get_param_count())
		return nullptr;
	return pGizmo->get_param(rRow.m_i32Param);
}
