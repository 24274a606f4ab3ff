/*
 * Holds one layer: its name, item flags, effects and time segment, plus a scene pointer. A layer
 * built normally owns its effects and segment; a snapshot starts without a segment, receives its
 * source's effects and segment through restore and releases neither. Saving writes a 0x1000 chunk
 * with name, flags and segment, then one 0x2000 chunk per effect carrying its class id and name
 * ahead of its own data. Loading creates each effect through the stream's class registry and
 * returns the layer to the same front-to-back order.
 */
#include "sdk/LayerC.h"

#include <cstdio>
#include <vector>

#include "sdk/ChunkLoop.h"
#include "sdk/ClassDescC.h"
#include "sdk/DataBlockC.h"
#include "sdk/EffectC.h"
#include "sdk/LoadC.h"
#include "sdk/PluginClassRegistryC.h"
#include "sdk/SaveC.h"
#include "sdk/TextCut.h"
#include "sdk/TimeSegmentC.h"
#include "sdk/UndoC.h"

namespace {

// A new effect of the class, or null when the registry has no effect class
// of that id: a class of another family is never taken for an effect.
EffectC* create_effect(PluginClassRegistryC* pRegistry, const ClassIdC& rId)
{
	if (!pRegistry)
		return nullptr;
	PluginClass::ClassDescC* pDesc = pRegistry->find_classdesc(rId);
	if (!pDesc || pDesc->get_super_class_id() != SUPERCLASS_EFFECT)
		return nullptr;
	return static_cast<EffectC*>(pDesc->create());
}

}

LayerC::LayerC()
	: m_i32Flags(ITEM_LAYER | ITEM_VISIBLE), m_pTimeSegment(new TimeSegmentC), m_pScene(nullptr)
{
}

LayerC::LayerC(SceneC* pScene)
	: m_i32Flags(ITEM_LAYER | ITEM_VISIBLE), m_pTimeSegment(new TimeSegmentC), m_pScene(pScene)
{
}

// A snapshot gets no segment of its own; restore hands it the source's.
LayerC::LayerC(EditableC* pSnapshotSource)
	: EditableC(pSnapshotSource), m_i32Flags(ITEM_LAYER | ITEM_VISIBLE), m_pTimeSegment(nullptr),
	  m_pScene(nullptr)
{
}

LayerC::~LayerC()
{
	// A snapshot shares its source's effects and time segment.
	if (!get_snapshot_source()) {
		m_rEffects.release_all();
		release_block(m_pTimeSegment);
	}
}

LayerC* LayerC::create_new(SceneC* pScene)
{
	return new LayerC(pScene);
}

DataBlockC* LayerC::create()
{
	return new LayerC;
}

EditableC* LayerC::create(EditableC* pSource)
{
	return new LayerC(pSource);
}

void LayerC::copy(EditableC* pSource)
{
	const LayerC* pLayer = static_cast<const LayerC*>(pSource);
	m_sName = pLayer->m_sName;
	// Each copied effect is pointed at this layer, not at the layer it was copied from.
	m_rEffects.copy_from(pLayer->m_rEffects, [this](EffectC* pCopy) { pCopy->set_layer(this); });
	m_i32Flags = pLayer->m_i32Flags;
	// An existing segment is overwritten in place, a missing one is duplicated from the source; a
	// source without a segment leaves this layer's as it was.
	if (m_pTimeSegment && pLayer->m_pTimeSegment)
		m_pTimeSegment->copy(pLayer->m_pTimeSegment);
	else if (pLayer->m_pTimeSegment)
		m_pTimeSegment = static_cast<TimeSegmentC*>(pLayer->m_pTimeSegment->duplicate());
	m_pScene = pLayer->m_pScene;
}

void LayerC::restore(EditableC* pSource)
{
	const LayerC* pLayer = static_cast<const LayerC*>(pSource);
	m_sName = pLayer->m_sName;
	// Restore shares the source's effects and segment instead of copying them, which is why the
	// destructor releases neither for a snapshot.
	m_rEffects.share(pLayer->m_rEffects);
	m_i32Flags = pLayer->m_i32Flags;
	m_pTimeSegment = pLayer->m_pTimeSegment;
	m_pScene = pLayer->m_pScene;
}

uint32_t LayerC::save(SaveC* pSave)
{
	pSave->begin_chunk(0x1000, 1);
	write_name(pSave, m_sName.c_str());
	pSave->write_u32((uint32_t)m_i32Flags);
	// The segment is written inside the header chunk after name and flags; load reads it back in
	// that same order.
	if (m_pTimeSegment)
		m_pTimeSegment->save(pSave);
	pSave->end_chunk();

	// Back to front: loading inserts each effect at the front.
	for (size_t i = m_rEffects.size(); i-- > 0;) {
		EffectC* pEffect = m_rEffects[i];
		const ClassIdC rId = pEffect->get_class_id();
		pSave->begin_chunk(0x2000, 1);
		pSave->write_u32(rId.get_class_a());
		pSave->write_u32(rId.get_class_b());
		write_name(pSave, pEffect->get_class_name());
		pEffect->save(pSave);
		pSave->end_chunk();
	}
	// The sticky code: a failed effect write is not reported as success.
	return pSave->get_error();
}

uint32_t LayerC::load(LoadC* pLoad)
{
	PluginClassRegistryC* pRegistry = pLoad->get_class_registry();
	// Each effect read goes to the front, as add_effect puts it; collected
	// first and put in place once, so a long layer loads in linear time.
	std::vector<EffectC*> rRead;
	const uint32_t ui32Result = read_chunks(pLoad, [&](uint32_t ui32Id, uint32_t ui32Version) {
		uint32_t r = IO_OK;
		if (ui32Id == 0x1000 && ui32Version == 1) {
			// Names longer than 255 characters are cut by read_str.
			char szName[256];
			uint32_t ui32Flags = 0;
			r = pLoad->read_str(szName, sizeof(szName));
			if (r == IO_OK)
				r = pLoad->read_u32(ui32Flags);
			if (r == IO_OK) {
				set_name(szName);
				m_i32Flags = (int32_t)ui32Flags;
				// The segment is read inside the header chunk, right after the flags.
				if (m_pTimeSegment)
					r = m_pTimeSegment->load(pLoad);
			}
		} else if (ui32Id == 0x2000 && ui32Version == 1) {
			uint32_t ui32ClassA = 0, ui32ClassB = 0;
			char szClassName[256];
			r = pLoad->read_u32(ui32ClassA);
			if (r == IO_OK)
				r = pLoad->read_u32(ui32ClassB);
			if (r == IO_OK)
				r = pLoad->read_str(szClassName, sizeof(szClassName));
			if (r == IO_OK) {
				// The class id is rebuilt from its two halves in the order save wrote them.
				EffectC* pEffect = create_effect(pRegistry, ClassIdC(ui32ClassA, ui32ClassB));
				if (pEffect) {
					r = pEffect->load(pLoad);
					// The effect is kept even when its own load fails.
					rRead.push_back(pEffect);
				} else {
					char szIds[31];
					snprintf(szIds, sizeof(szIds), " (0x%08x, 0x%08x)", ui32ClassA, ui32ClassB);
					std::string sMessage("Load Layer: Effect ");
					sMessage += szClassName;
					sMessage += szIds;
					sMessage += "cannot be created. Propably missing DLL.";
					pLoad->add_message(sMessage.c_str());
					r = IO_READERROR;
				}
			}
		} else {
			r = pass_over_unknown(pLoad);
		}
		return r;
	});
	// The effects read before a failure are kept.
	if (m_pUndo) {
		// Loaded effects are registered as added, as add_effect does for each one.
		for (EffectC* pEffect : rRead)
			m_pUndo->add_discardable_data(pEffect, UndoC::DISCARD_ADDED);
	}
	std::vector<EffectC*>& rEffects = m_rEffects.items();
	// Reversed so the result matches repeated add_effect calls: effects A, B, C are saved as C, B,
	// A, read into rRead as [C, B, A], and land as A, B, C ahead of any effects already in the
	// layer.
	rEffects.insert(rEffects.begin(), rRead.rbegin(), rRead.rend());
	for (EffectC* pEffect : rRead)
		pEffect->set_layer(this);
	return ui32Result;
}

void LayerC::set_name(const char* szName)
{
	m_sName = szName ? szName : "";
}

const char* LayerC::get_name() const
{
	return m_sName.c_str();
}

int32_t LayerC::get_effect_count() const
{
	return m_rEffects.count();
}

EffectC* LayerC::get_effect(int32_t i) const
{
	return m_rEffects.get(i);
}

void LayerC::add_effect(EffectC* pEffect)
{
	if (!pEffect)
		return;
	// Registration comes before the effect enters the list.
	if (m_pUndo)
		m_pUndo->add_discardable_data(pEffect, UndoC::DISCARD_ADDED);
	m_rEffects.insert_at(0, pEffect);
	pEffect->set_layer(this);
}

void LayerC::insert_effect(int32_t i, EffectC* pEffect)
{
	if (!pEffect)
		return;
	pEffect->set_layer(this);
	m_rEffects.insert_at(i, pEffect);
}

void LayerC::remove_effect(int32_t i)
{
	// The undo record, or its absence, decides who owns the removed effect.
	m_rEffects.remove(i, m_pUndo);
}

EffectC* LayerC::detach_effect(int32_t i)
{
	return m_rEffects.take(i);
}

void LayerC::set_flags(int32_t i32Flags)
{
	m_i32Flags = i32Flags;
}

void LayerC::add_flags(int32_t i32Flags)
{
	m_i32Flags |= i32Flags;
}

void LayerC::clear_flags(int32_t i32Flags)
{
	m_i32Flags &= ~i32Flags;
}

void LayerC::toggle_flags(int32_t i32Flags)
{
	m_i32Flags ^= i32Flags;
}

int32_t LayerC::get_flags() const
{
	return m_i32Flags;
}

TimeSegmentC* LayerC::get_time_segment() const
{
	return m_pTimeSegment;
}
