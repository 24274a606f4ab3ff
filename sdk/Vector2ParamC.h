#pragma once
#include <cstdint>

#include "sdk/ParamC.h"
#include "sdk/Vector2C.h"

// A 2-D vector parameter (positions, scales, pivots).
class Vector2ParamC : public TypedParamC<Vector2ParamC, PARAM_TYPE_VECTOR2>
{
public:
	Vector2ParamC();
	explicit Vector2ParamC(EditableC* pSnapshotSource);
	~Vector2ParamC() override;

	static Vector2ParamC* create(GizmoC* pGizmo, const char* szName, const Vector2C& rValue, int32_t i32Id,
		int32_t i32Style, bool bAnimatable, const Vector2C& rMin, const Vector2C& rMax, float fIncrement);
	// The static factory would hide the inherited create slots.
	using TypedParamC::create;

	void copy(EditableC* pSource) override;
	void restore(EditableC* pSource) override;
	uint32_t save(SaveC* pSave) override;
	uint32_t load(LoadC* pLoad) override;

	void set_increment(float fIncrement) override;
	float get_increment() const override;
	// Writes x and y of min and of max.
	bool get_min_max(float* pMin, float* pMax) const override;

	// Clamps from now on unless min equals max exactly.
	virtual void set_min_max(const Vector2C& rMin, const Vector2C& rMax);
	virtual Vector2C get_min() const;
	virtual Vector2C get_max() const;
	// Returns the gizmo's notification result (0 without a gizmo).
	virtual int32_t set_val(int32_t i32Time, const Vector2C* pValue);
	virtual void get_val(int32_t i32Time, Vector2C* pValue) const;

private:
	void take_values(const Vector2ParamC* pSource);
	Vector2C clamp(const Vector2C& rValue) const;

	Vector2C m_rValue;
	Vector2C m_rMin;
	Vector2C m_rMax;
	float m_fIncrement;
};
