#pragma once
#include <cstdint>

#include "sdk/BBox2C.h"
#include "sdk/EffectC.h"
#include "sdk/Matrix2C.h"
#include "sdk/Vector2C.h"

class FileHandleC;
class FileParamC;
class GizmoC;

// The frame every shipped effect is built on: a "Transform" and an
// "Attributes" gizmo, the transform matrix, the four transformed corners of
// the effect's box and their bounding box, the hit test over those corners,
// copies and the stored chunks. The program and each effect plug-in compile
// it in, so the effects behave alike whichever module made them. A derived
// class adds its parameters to the gizmos and computes the frame in render.
class TransformEffectC : public EffectC
{
public:
	enum
	{
		GIZMO_TRANSFORM = 0,
		GIZMO_ATTRIBUTES = 1
	};

	TransformEffectC();
	// A snapshot shell: its gizmos stay null until restore shares the
	// source's.
	explicit TransformEffectC(EditableC* pSnapshotSource);
	~TransformEffectC() override;

	using EffectC::create;

	void copy(EditableC* pSource) override;
	void restore(EditableC* pSource) override;
	// Chunk 0x1000 the base, 0x2000 Transform, 0x3000 Attributes.
	uint32_t save(SaveC* pSave) override;
	uint32_t load(LoadC* pLoad) override;

	int32_t get_gizmo_count() const override;
	GizmoC* get_gizmo(int32_t i) const override;
	// The corners of the last render, edges half-open: a point on the left
	// or lower edge of an upright box hits, one on the right or upper edge
	// does not.
	bool hit_test(const Vector2C* pPoint) override;
	BBox2C get_bbox() const override;
	Matrix2C& get_transform_matrix() override;

	const Vector2C& get_corner(int32_t i) const { return m_rCorners[i & 3]; }

protected:
	// Stores the matrix, the corners (-w, -h), (w, -h), (w, h), (-w, h)
	// transformed by it, and their bounding box.
	void set_frame(const Matrix2C& rMatrix, float fHalfWidth, float fHalfHeight);
	// Sets a file parameter under the effect's current undo record, as a
	// dropped file is given to a new effect.
	void set_file_under_undo(FileParamC* pParam, int32_t i32Time, FileHandleC* pFile);

	GizmoC* m_pTransform;
	GizmoC* m_pAttributes;
	Matrix2C m_rMatrix;
	BBox2C m_rBBox;
	Vector2C m_rCorners[4];
};
