/*
 * Holds a gizmo's name, flags, id and parent effect, and passes parameter changes to that effect
 * tagged with this gizmo's id. Flags start as ITEM_GIZMO. copy_base takes name, flags and id but
 * keeps the current parent, while restore_base also takes the parent.
 */
#include "sdk/GizmoBaseC.h"

#include "sdk/EffectC.h"

GizmoBaseC::GizmoBaseC(EffectC* pEffect, int32_t i32Id)
	: m_i32Flags(ITEM_GIZMO), m_i32Id(i32Id), m_pEffect(pEffect)
{
}

GizmoBaseC::GizmoBaseC(EditableC* pSnapshotSource)
	: EditableC(pSnapshotSource), m_i32Flags(ITEM_GIZMO), m_i32Id(0), m_pEffect(nullptr)
{
}

GizmoBaseC::~GizmoBaseC()
{
}

const char* GizmoBaseC::get_name() const
{
	return m_sName.c_str();
}

void GizmoBaseC::set_name(const char* szName)
{
	// A null name is stored as empty.
	m_sName = szName ? szName : "";
}

int32_t GizmoBaseC::notify(int32_t i32ParamId, int32_t i32Time)
{
	// Without a parent effect nothing is notified and 0 is returned.
	if (!m_pEffect)
		return 0;
	return m_pEffect->update_notify(m_i32Id, i32ParamId, i32Time);
}

int32_t GizmoBaseC::get_id() const
{
	return m_i32Id;
}

void GizmoBaseC::set_id(int32_t i32Id)
{
	m_i32Id = i32Id;
}

EffectC* GizmoBaseC::get_parent() const
{
	return m_pEffect;
}

void GizmoBaseC::set_flags(int32_t i32Flags)
{
	m_i32Flags = i32Flags;
}

void GizmoBaseC::add_flags(int32_t i32Flags)
{
	m_i32Flags |= i32Flags;
}

void GizmoBaseC::clear_flags(int32_t i32Flags)
{
	m_i32Flags &= ~i32Flags;
}

void GizmoBaseC::toggle_flags(int32_t i32Flags)
{
	m_i32Flags ^= i32Flags;
}

int32_t GizmoBaseC::get_flags() const
{
	return m_i32Flags;
}

void GizmoBaseC::copy_base(const GizmoBaseC* pSource)
{
	m_sName = pSource->m_sName;
	m_i32Flags = pSource->m_i32Flags;
	m_i32Id = pSource->m_i32Id;
}

void GizmoBaseC::restore_base(const GizmoBaseC* pSource)
{
	copy_base(pSource);
	m_pEffect = pSource->m_pEffect;
}
