#pragma once
#include <cstdint>

#include "sdk/ParamC.h"

// A real-number parameter with an optional range.
class FloatParamC : public TypedParamC<FloatParamC, PARAM_TYPE_FLOAT>
{
public:
	FloatParamC();
	explicit FloatParamC(EditableC* pSnapshotSource);
	~FloatParamC() override;

	static FloatParamC* create(GizmoC* pGizmo, const char* szName, float fValue, int32_t i32Id, int32_t i32Style,
		bool bAnimatable, float fMin, float fMax, float fIncrement);
	// The static factory would hide the inherited create slots.
	using TypedParamC::create;

	void copy(EditableC* pSource) override;
	void restore(EditableC* pSource) override;
	uint32_t save(SaveC* pSave) override;
	uint32_t load(LoadC* pLoad) override;

	void set_increment(float fIncrement) override;
	float get_increment() const override;
	bool get_min_max(float* pMin, float* pMax) const override;

	// Clamps from now on exactly when min and max differ.
	virtual void set_min_max(float fMin, float fMax);
	virtual float get_min() const;
	virtual float get_max() const;
	// Returns the gizmo's notification result (0 without a gizmo).
	virtual int32_t set_val(int32_t i32Time, const float* pValue);
	virtual void get_val(int32_t i32Time, float* pValue) const;

private:
	void take_values(const FloatParamC* pSource);
	float clamp(float fValue) const;

	float m_fValue;
	float m_fMin;
	float m_fMax;
	float m_fIncrement;
};
