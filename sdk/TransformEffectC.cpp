/*
 * Implements the shared effect frame. The default constructor creates both gizmos and owns them. A
 * snapshot shell gets them only through restore, which points at the source's gizmos, so the
 * destructor frees them only when there is no snapshot source. save writes the base, Transform and
 * Attributes as three version-1 chunks, and load accepts them in any order. hit_test and get_bbox
 * read whatever set_frame last stored.
 */
#include "sdk/TransformEffectC.h"

#include "sdk/ChunkLoop.h"
#include "sdk/FileParamC.h"
#include "sdk/GizmoC.h"
#include "sdk/LoadC.h"
#include "sdk/SaveC.h"

TransformEffectC::TransformEffectC()
	: m_pTransform(GizmoC::create(this, "Transform", GIZMO_TRANSFORM)),
	  m_pAttributes(GizmoC::create(this, "Attributes", GIZMO_ATTRIBUTES))
{
}

TransformEffectC::TransformEffectC(EditableC* pSnapshotSource)
	: EffectC(pSnapshotSource), m_pTransform(nullptr), m_pAttributes(nullptr)
{
}

TransformEffectC::~TransformEffectC()
{
	// A snapshot shares its source's gizmos.
	if (!get_snapshot_source()) {
		release_block(m_pTransform);
		release_block(m_pAttributes);
	}
}

void TransformEffectC::copy(EditableC* pSource)
{
	TransformEffectC* pEffect = static_cast<TransformEffectC*>(pSource);
	copy_base(pEffect);
	// Either side may be a snapshot shell with null gizmos, so each gizmo copy is guarded.
	if (m_pTransform && pEffect->m_pTransform)
		m_pTransform->copy(pEffect->m_pTransform);
	if (m_pAttributes && pEffect->m_pAttributes)
		m_pAttributes->copy(pEffect->m_pAttributes);
}

void TransformEffectC::restore(EditableC* pSource)
{
	TransformEffectC* pEffect = static_cast<TransformEffectC*>(pSource);
	restore_base(pEffect);
	// The pointers are taken, not copied: the shell then shares the source's gizmos and never
	// frees them.
	m_pTransform = pEffect->m_pTransform;
	m_pAttributes = pEffect->m_pAttributes;
}

uint32_t TransformEffectC::save(SaveC* pSave)
{
	pSave->begin_chunk(0x1000, 1);
	save_base(pSave);
	pSave->end_chunk();
	pSave->begin_chunk(0x2000, 1);
	// Only the result of the Attributes save is returned; the base and Transform results are not
	// checked.
	m_pTransform->save(pSave);
	pSave->end_chunk();
	pSave->begin_chunk(0x3000, 1);
	const uint32_t r = m_pAttributes->save(pSave);
	pSave->end_chunk();
	return r;
}

uint32_t TransformEffectC::load(LoadC* pLoad)
{
	const uint32_t r = read_chunks(pLoad, [&](uint32_t ui32Id, uint32_t ui32Version) -> uint32_t {
		// Any chunk not at version 1 is skipped, even one with a known id.
		if (ui32Version != 1)
			return pass_over_unknown(pLoad);
		if (ui32Id == 0x1000)
			return load_base(pLoad);
		if (ui32Id == 0x2000)
			return m_pTransform->load(pLoad);
		if (ui32Id == 0x3000)
			return m_pAttributes->load(pLoad);
		return pass_over_unknown(pLoad);
	});
	// The effect reports the code that ended its list, as plug-ins built
	// apart from the program do: the end of its chunk (1) when read whole.
	return r == IO_OK ? IO_END : r;
}

int32_t TransformEffectC::get_gizmo_count() const
{
	// Fixed at two, matching GIZMO_TRANSFORM and GIZMO_ATTRIBUTES.
	return 2;
}

GizmoC* TransformEffectC::get_gizmo(int32_t i) const
{
	if (i == GIZMO_TRANSFORM)
		return m_pTransform;
	if (i == GIZMO_ATTRIBUTES)
		return m_pAttributes;
	return nullptr;
}

bool TransformEffectC::hit_test(const Vector2C* pPoint)
{
	const float px = pPoint->x;
	const float py = pPoint->y;
	// Crossing number over the edges from each corner to the one before it.
	bool bInside = false;
	for (int i = 0, j = 3; i < 4; j = i++) {
		const Vector2C& a = m_rCorners[i];
		const Vector2C& b = m_rCorners[j];
		// An edge counts only when py lies in [lower y, upper y). A shared vertex is then counted
		// once, and a horizontal edge is never divided by.
		if ((a.y <= py && py < b.y) || (b.y <= py && py < a.y)) {
			// Toggles when the edge crosses the ray running right from the point. Example: a
			// square from (0,0) to (1,1) and the point (0.5,0.5). Only the vertical edges at x 0
			// and 1 span py, and only x 1 lies right of 0.5. That gives one crossing, so the point
			// is inside.
			if (px < a.x + (b.x - a.x) * (py - a.y) / (b.y - a.y))
				bInside = !bInside;
		}
	}
	return bInside;
}

BBox2C TransformEffectC::get_bbox() const
{
	return m_rBBox;
}

Matrix2C& TransformEffectC::get_transform_matrix()
{
	return m_rMatrix;
}

void TransformEffectC::set_frame(const Matrix2C& rMatrix, float fHalfWidth, float fHalfHeight)
{
	m_rMatrix = rMatrix;
	const float w = fHalfWidth;
	const float h = fHalfHeight;
	m_rCorners[0] = Vector2C(-w, -h) * rMatrix;
	m_rCorners[1] = Vector2C(w, -h) * rMatrix;
	m_rCorners[2] = Vector2C(w, h) * rMatrix;
	m_rCorners[3] = Vector2C(-w, h) * rMatrix;
	// Seeding with the first corner lets the loop only widen the box from the other three.
	m_rBBox = BBox2C(m_rCorners[0], m_rCorners[0]);
	for (int i = 1; i < 4; i++) {
		const Vector2C& c = m_rCorners[i];
		if (c.x < m_rBBox.min.x)
			m_rBBox.min.x = c.x;
		if (c.y < m_rBBox.min.y)
			m_rBBox.min.y = c.y;
		if (c.x > m_rBBox.max.x)
			m_rBBox.max.x = c.x;
		if (c.y > m_rBBox.max.y)
			m_rBBox.max.y = c.y;
	}
}

void TransformEffectC::set_file_under_undo(FileParamC* pParam, int32_t i32Time, FileHandleC* pFile)
{
	if (!pParam)
		return;
	// begin_edit returns the record it replaced, and set_undo puts it back once the file is set.
	UndoC* pPrevious = pParam->begin_edit(get_undo());
	pParam->set_file(i32Time, pFile);
	pParam->set_undo(pPrevious);
}
