#pragma once
#include <cstdint>

#include "sdk/ParamC.h"
#include "sdk/Vector2C.h"

// A 2-D vector parameter (positions, scales, pivots).
class Vector2ParamC : public ParamC
{
public:
	Vector2ParamC();
	explicit Vector2ParamC(EditableC* pSnapshotSource);
	~Vector2ParamC() override;

	static Vector2ParamC* create(GizmoC* pGizmo, const char* szName, const Vector2C& rValue, int32_t i32Id,
		int32_t i32Style, bool bAnimatable, const Vector2C& rMin, const Vector2C& rMax, float fIncrement);

	DataBlockC* create() override;
	EditableC* create(EditableC* pSource) override;
	void copy(EditableC* pSource) override;
	void restore(EditableC* pSource) override;
	uint32_t save(SaveC* pSave) override;
	uint32_t load(LoadC* pLoad) override;

	int32_t get_type() const override;
	void set_controller(ControllerC* pController) override;
	ControllerC* get_controller() const override;
	void set_increment(float fIncrement) override;
	float get_increment() const override;
	// Writes x and y of min and of max.
	bool get_min_max(float* pMin, float* pMax) const override;
	void set_id(int32_t i32Id) override;
	int32_t get_id() const override;
	void set_style(int32_t i32Style) override;
	int32_t get_style() const override;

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
