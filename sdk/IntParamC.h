#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "sdk/ParamC.h"

// An integer parameter with optional value labels (kept ascending by value,
// values unique).
class IntParamC : public TypedParamC<IntParamC, PARAM_TYPE_INT>
{
public:
	IntParamC();
	explicit IntParamC(EditableC* pSnapshotSource);
	~IntParamC() override;

	static IntParamC* create(GizmoC* pGizmo, const char* szName, int32_t i32Value, int32_t i32Id,
		int32_t i32Style, bool bAnimatable, int32_t i32Min, int32_t i32Max, float fIncrement);
	// The static factory would hide the inherited create slots.
	using TypedParamC::create;

	void copy(EditableC* pSource) override;
	void restore(EditableC* pSource) override;
	uint32_t save(SaveC* pSave) override;
	uint32_t load(LoadC* pLoad) override;

	// Stored truncated.
	void set_increment(float fIncrement) override;
	float get_increment() const override;
	bool get_min_max(float* pMin, float* pMax) const override;

	// Clamps from now on exactly when min and max differ.
	virtual void set_min_max(int32_t i32Min, int32_t i32Max);
	virtual int32_t get_min() const;
	virtual int32_t get_max() const;
	virtual void clear_labels();
	virtual void add_label(int32_t i32Value, const std::string& sText);
	// A label with the same value gets the new text.
	virtual void add_label(int32_t i32Value, const char* szText);
	virtual int32_t get_label_count() const;
	// Indices must be below the count.
	virtual const char* get_label_name(int32_t i) const;
	virtual int32_t get_label_value(int32_t i) const;
	virtual void remove_label(int32_t i32Value);
	// Returns the gizmo's notification result (0 without a gizmo).
	virtual int32_t set_val(int32_t i32Time, const int32_t* pValue);
	virtual void get_val(int32_t i32Time, int32_t* pValue) const;

private:
	struct LabelS
	{
		int32_t m_i32Value;
		std::string m_sText;
	};

	void take_values(const IntParamC* pSource);
	int32_t clamp(int32_t i32Value) const;

	int32_t m_i32Value;
	int32_t m_i32Increment;
	int32_t m_i32Min;
	int32_t m_i32Max;
	std::vector<LabelS> m_rLabels;
};
