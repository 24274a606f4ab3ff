#pragma once
#include <cstdint>

#include "sdk/ColorC.h"
#include "sdk/ParamC.h"

// An RGBA colour parameter; every channel ranges over 0 to 1.
class ColorParamC : public TypedParamC<ColorParamC, PARAM_TYPE_COLOR>
{
public:
	ColorParamC();
	explicit ColorParamC(EditableC* pSnapshotSource);
	~ColorParamC() override;

	// The colour is taken as given, not clamped.
	static ColorParamC* create(
		GizmoC* pGizmo, const char* szName, const ColorC* pColor, int32_t i32Id, int32_t i32Style, bool bAnimatable);
	// The static factory would hide the inherited create slots.
	using TypedParamC::create;

	void copy(EditableC* pSource) override;
	void restore(EditableC* pSource) override;
	uint32_t save(SaveC* pSave) override;
	uint32_t load(LoadC* pLoad) override;

	// The step is fixed at 1/256.
	void set_increment(float fIncrement) override;
	float get_increment() const override;
	// Four channels each: 0 and 1.
	bool get_min_max(float* pMin, float* pMax) const override;

	// Returns the gizmo's notification result (0 without a gizmo).
	virtual int32_t set_val(int32_t i32Time, const ColorC* pValue);
	virtual void get_val(int32_t i32Time, ColorC* pValue) const;

private:
	void take_values(const ColorParamC* pSource);

	ColorC m_rColor;
};
