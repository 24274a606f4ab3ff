#pragma once
// A parameter of the 3-D vector type, for the timeline's value column: no
// such class is built in, and only its type and increment are read.
#include "sdk/ParamC.h"

class Vector3TestParamC : public TypedParamC<Vector3TestParamC, PARAM_TYPE_VECTOR3>
{
public:
	Vector3TestParamC() {}
	explicit Vector3TestParamC(EditableC* pSource) : TypedParamC(pSource) {}
	Vector3TestParamC(GizmoC* pGizmo, const char* szName) : TypedParamC(pGizmo, szName, 9, 0, false) {}
	void copy(EditableC*) override {}
	void restore(EditableC*) override {}
	uint32_t save(SaveC*) override { return 0; }
	uint32_t load(LoadC*) override { return 0; }
	void set_increment(float) override {}
	float get_increment() const override { return 0.1f; }
	bool get_min_max(float*, float*) const override { return false; }
};
