/*
 * Holds an effect's name, flag word, its own time segment and a pointer to its layer. A live
 * effect allocates and releases its segment, while a snapshot shares its source's. Scene time is
 * mapped through the layer's segment start and then the effect's own, in 64 bits, and clamped back
 * to 32 bits. Derived classes call the copy, restore, save and load helpers from their own
 * overrides.
 */
#include "sdk/EffectC.h"

#include "sdk/LayerC.h"
#include "sdk/LoadC.h"
#include "sdk/MathUtil.h"
#include "sdk/SaveC.h"
#include "sdk/TextCut.h"
#include "sdk/TimeSegmentC.h"

EffectC::EffectC()
	: m_i32Flags(ITEM_EFFECT | ITEM_VISIBLE), m_pTimeSegment(new TimeSegmentC), m_pLayer(nullptr)
{
}

// A snapshot allocates no segment; restore_base gives it the source's.
EffectC::EffectC(EditableC* pSnapshotSource)
	: EditableC(pSnapshotSource), m_i32Flags(ITEM_EFFECT | ITEM_VISIBLE), m_pTimeSegment(nullptr),
	  m_pLayer(nullptr)
{
}

EffectC::~EffectC()
{
	// A snapshot shares its source's time segment.
	if (!get_snapshot_source())
		release_block(m_pTimeSegment);
}

void EffectC::set_name(const char* szName)
{
	// A null name is stored as the empty string.
	m_sName = szName ? szName : "";
}

const char* EffectC::get_name() const
{
	return m_sName.c_str();
}

void EffectC::set_flags(int32_t i32Flags)
{
	m_i32Flags = i32Flags;
}

void EffectC::add_flags(int32_t i32Flags)
{
	m_i32Flags |= i32Flags;
}

void EffectC::clear_flags(int32_t i32Flags)
{
	m_i32Flags &= ~i32Flags;
}

void EffectC::toggle_flags(int32_t i32Flags)
{
	m_i32Flags ^= i32Flags;
}

int32_t EffectC::get_flags() const
{
	return m_i32Flags;
}

TimeSegmentC* EffectC::get_time_segment() const
{
	return m_pTimeSegment;
}

SuperClassIdC EffectC::get_super_class_id() const
{
	return SUPERCLASS_EFFECT;
}

// The base reacts to no parameter change and returns 0.
int32_t EffectC::update_notify(int32_t i32GizmoId, int32_t i32ParamId, int32_t i32Time)
{
	return 0;
}

void EffectC::set_layer(LayerC* pLayer)
{
	m_pLayer = pLayer;
}

LayerC* EffectC::get_layer() const
{
	return m_pLayer;
}

bool EffectC::is_active(int32_t i32SceneTime) const
{
	// Stored starts may lie anywhere in 32 bits: the difference is taken wide.
	int64_t i64LayerStart = 0;
	if (m_pLayer && m_pLayer->get_time_segment()) {
		if (!m_pLayer->get_time_segment()->is_active(i32SceneTime))
			return false;
		i64LayerStart = m_pLayer->get_time_segment()->get_segment_start();
	}
	// Example: with a layer start of 100, scene time 150 checks the effect's segment at 50. An
	// effect without a segment is never active.
	return m_pTimeSegment && m_pTimeSegment->is_active(clamp_to_i32((int64_t)i32SceneTime - i64LayerStart));
}

// Example: scene time 500, layer start 100 and effect start 30 give 370. A missing layer segment
// or own segment subtracts nothing.
int32_t EffectC::get_local_time(int32_t i32SceneTime) const
{
	int64_t i64Time = i32SceneTime;
	if (m_pLayer && m_pLayer->get_time_segment())
		i64Time -= m_pLayer->get_time_segment()->get_segment_start();
	if (m_pTimeSegment)
		i64Time -= m_pTimeSegment->get_segment_start();
	return clamp_to_i32(i64Time);
}

void EffectC::copy_base(const EffectC* pSource)
{
	m_sName = pSource->m_sName;
	m_i32Flags = pSource->m_i32Flags;
	// There are three cases. If the source has no segment, a live effect releases its own. If both
	// have one, the values are copied in place. If only the source has one, it is duplicated.
	if (!pSource->m_pTimeSegment) {
		if (!get_snapshot_source())
			release_block(m_pTimeSegment);
		m_pTimeSegment = nullptr;
	} else if (m_pTimeSegment) {
		m_pTimeSegment->copy(pSource->m_pTimeSegment);
	} else {
		m_pTimeSegment = static_cast<TimeSegmentC*>(pSource->m_pTimeSegment->duplicate());
	}
	// The layer is shared, never owned.
	m_pLayer = pSource->m_pLayer;
}

void EffectC::restore_base(const EffectC* pSource)
{
	m_sName = pSource->m_sName;
	m_i32Flags = pSource->m_i32Flags;
	// Shares the segment pointer; a snapshot's destructor does not release it.
	m_pTimeSegment = pSource->m_pTimeSegment;
	m_pLayer = pSource->m_pLayer;
}

uint32_t EffectC::save_base(SaveC* pSave)
{
	write_name(pSave, m_sName.c_str());
	// The flags are saved whole, selection included.
	pSave->write_u32((uint32_t)m_i32Flags);
	// Without a segment, only the name and flags are written, and the stream's error so far is
	// returned.
	if (!m_pTimeSegment)
		return pSave->get_error();
	return m_pTimeSegment->save(pSave);
}

uint32_t EffectC::load_base(LoadC* pLoad)
{
	char szName[256];
	uint32_t ui32Flags = 0;
	// A failed read is sticky: the derived class's reader stops at its next
	// chunk, so the base reports nothing of its own.
	if (pLoad->read_str(szName, sizeof(szName)) != IO_OK)
		return IO_OK;
	if (pLoad->read_u32(ui32Flags) != IO_OK)
		return IO_OK;
	set_name(szName);
	m_i32Flags = (int32_t)ui32Flags;
	if (m_pTimeSegment)
		m_pTimeSegment->load(pLoad);
	return IO_OK;
}
