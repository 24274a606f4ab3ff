#pragma once
#include <cstdint>
#include <string>

#include "sdk/EditableC.h"
#include "sdk/ItemFlags.h"

class EffectC;
class ParamC;

// A named group of an effect's parameters; forwards every parameter change
// to its effect.
class GizmoBaseC : public EditableC
{
public:
	GizmoBaseC(EffectC* pEffect, int32_t i32Id);
	explicit GizmoBaseC(EditableC* pSnapshotSource);
	~GizmoBaseC() override;

	virtual const char* get_name() const;
	virtual void set_name(const char* szName);
	virtual int32_t get_param_count() const = 0;
	virtual ParamC* get_param(int32_t i) const = 0;
	// The effect's update_notify result, 0 without an effect.
	virtual int32_t notify(int32_t i32ParamId, int32_t i32Time);
	virtual int32_t get_id() const;
	virtual void set_id(int32_t i32Id);
	virtual EffectC* get_parent() const;
	virtual void set_flags(int32_t i32Flags);
	virtual void add_flags(int32_t i32Flags);
	virtual void clear_flags(int32_t i32Flags);
	virtual void toggle_flags(int32_t i32Flags);
	virtual int32_t get_flags() const;

protected:
	// Name, flags and id; restore also takes the parent effect.
	void copy_base(const GizmoBaseC* pSource);
	void restore_base(const GizmoBaseC* pSource);

	std::string m_sName;
	int32_t m_i32Flags;
	int32_t m_i32Id;
	EffectC* m_pEffect;
};
