#pragma once
#include <cstdint>

#include "sdk/GizmoBaseC.h"
#include "sdk/OwnedListC.h"

// A gizmo owning a list of parameters, in display order. The effect that
// builds it fixes its parameters; they are never added under undo.
class GizmoC : public GizmoBaseC
{
public:
	GizmoC();
	GizmoC(EffectC* pEffect, const char* szName, int32_t i32Id);
	explicit GizmoC(EditableC* pSnapshotSource);
	~GizmoC() override;

	static GizmoC* create(EffectC* pEffect, const char* szName, int32_t i32Id);

	DataBlockC* create() override;
	EditableC* create(EditableC* pSource) override;
	void copy(EditableC* pSource) override;
	void restore(EditableC* pSource) override;
	uint32_t save(SaveC* pSave) override;
	// A complete read returns 1 (end of the enclosing chunk).
	uint32_t load(LoadC* pLoad) override;

	int32_t get_param_count() const override;
	// Null when i is outside the list.
	ParamC* get_param(int32_t i) const override;
	// Appends a non-null parameter; the gizmo owns it.
	virtual void add_param(ParamC* pParam);
	// Takes entry i out without releasing it.
	virtual void remove_param(int32_t i);
	virtual ParamC* get_param_by_id(int32_t i32Id) const;

private:
	OwnedListC<ParamC> m_rParams;
};
