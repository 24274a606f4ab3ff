/*
 * Owns a list of parameters and saves them one chunk each after a header chunk that holds the name
 * and flags. A parameter's chunk id is 0x2000 plus its id, so id 5 gives 0x2005, and the chunk
 * begins with the parameter's type. load finds the parameter by chunk id and passes the chunk to
 * it only when the stored type matches. copy clones the parameters and points each clone at this
 * gizmo, while restore shares the source's list, which is why a snapshot's destructor releases
 * nothing.
 */
#include "sdk/GizmoC.h"

#include "sdk/ChunkLoop.h"
#include "sdk/LoadC.h"
#include "sdk/ParamC.h"
#include "sdk/SaveC.h"
#include "sdk/TextCut.h"

namespace {

const uint32_t PARAM_CHUNK_BASE = 0x2000;

}

GizmoC::GizmoC()
	: GizmoBaseC(nullptr, 0)
{
}

GizmoC::GizmoC(EffectC* pEffect, const char* szName, int32_t i32Id)
	: GizmoBaseC(pEffect, i32Id)
{
	set_name(szName);
}

GizmoC::GizmoC(EditableC* pSnapshotSource)
	: GizmoBaseC(pSnapshotSource)
{
}

GizmoC::~GizmoC()
{
	// A snapshot shares its source's parameters.
	if (!get_snapshot_source())
		m_rParams.release_all();
}

GizmoC* GizmoC::create(EffectC* pEffect, const char* szName, int32_t i32Id)
{
	return new GizmoC(pEffect, szName, i32Id);
}

DataBlockC* GizmoC::create()
{
	return new GizmoC;
}

EditableC* GizmoC::create(EditableC* pSource)
{
	return new GizmoC(pSource);
}

void GizmoC::copy(EditableC* pSource)
{
	const GizmoC* pGizmo = static_cast<const GizmoC*>(pSource);
	copy_base(pGizmo);
	// Each copy must point at this gizmo, or its notifications would reach the source's gizmo.
	m_rParams.copy_from(pGizmo->m_rParams, [this](ParamC* pCopy) { pCopy->set_gizmo(this); });
}

void GizmoC::restore(EditableC* pSource)
{
	const GizmoC* pGizmo = static_cast<const GizmoC*>(pSource);
	restore_base(pGizmo);
	m_rParams.share(pGizmo->m_rParams);
}

uint32_t GizmoC::save(SaveC* pSave)
{
	// The id is fixed by the effect and not saved.
	pSave->begin_chunk(0x1000, 1);
	write_name(pSave, m_sName.c_str());
	pSave->write_u32((uint32_t)m_i32Flags);
	pSave->end_chunk();

	for (ParamC* pParam : m_rParams) {
		pSave->begin_chunk(PARAM_CHUNK_BASE + (uint32_t)pParam->get_id(), 1);
		pSave->write_u32((uint32_t)pParam->get_type());
		pParam->save(pSave);
		pSave->end_chunk();
	}
	// The stream's sticky code: 0 when everything was written.
	return pSave->get_error();
}

uint32_t GizmoC::load(LoadC* pLoad)
{
	const uint32_t ui32Result = read_chunks(pLoad, [&](uint32_t ui32Id, uint32_t ui32Version) {
		uint32_t r = IO_OK;
		if (ui32Id == 0x1000 && ui32Version == 1) {
			// read_str is given the buffer size, so the name read is bounded by 256 bytes.
			char szName[256];
			uint32_t ui32Flags = 0;
			r = pLoad->read_str(szName, sizeof(szName));
			if (r == IO_OK)
				r = pLoad->read_u32(ui32Flags);
			if (r == IO_OK) {
				set_name(szName);
				m_i32Flags = (int32_t)ui32Flags;
			}
		} else if (ui32Id >= PARAM_CHUNK_BASE) {
			// Parameter chunks are taken whatever their version.
			ParamC* pParam = nullptr;
			for (ParamC* p : m_rParams) {
				if (PARAM_CHUNK_BASE + (uint32_t)p->get_id() == ui32Id) {
					pParam = p;
					break;
				}
			}
			uint32_t ui32Type = 0;
			// The type is read only when a parameter matches; otherwise the whole chunk is
			// skipped.
			if (pParam)
				r = pLoad->read_u32(ui32Type);
			if (r != IO_OK)
				return r;
			// A matching id with a different type is skipped, leaving that parameter as built.
			if (pParam && ui32Type == (uint32_t)pParam->get_type())
				r = pParam->load(pLoad);
			else
				r = pass_over_unknown(pLoad);
		} else {
			r = pass_over_unknown(pLoad);
		}
		return r;
	});
	// A complete read has always reported the end of the list; effects test for it.
	return ui32Result == IO_OK ? IO_END : ui32Result;
}

int32_t GizmoC::get_param_count() const
{
	return m_rParams.count();
}

ParamC* GizmoC::get_param(int32_t i) const
{
	return m_rParams.get(i);
}

void GizmoC::add_param(ParamC* pParam)
{
	// A null parameter is ignored.
	if (pParam)
		m_rParams.push_back(pParam);
}

void GizmoC::remove_param(int32_t i)
{
	m_rParams.take(i);
}

ParamC* GizmoC::get_param_by_id(int32_t i32Id) const
{
	for (ParamC* pParam : m_rParams) {
		if (pParam->get_id() == i32Id)
			return pParam;
	}
	return nullptr;
}
