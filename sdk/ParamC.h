#pragma once
#include <cstdint>
#include <string>

#include "sdk/EditableC.h"
#include "sdk/ItemFlags.h"

class ControllerC;
class GizmoC;

// Parameter type ids.
enum
{
	PARAM_TYPE_INT = 1,
	PARAM_TYPE_FLOAT = 2,
	PARAM_TYPE_VECTOR2 = 3,
	PARAM_TYPE_VECTOR3 = 4,
	PARAM_TYPE_COLOR = 5,
	PARAM_TYPE_TEXT = 6,
	PARAM_TYPE_FILE = 7
};

// Parameter flags, above the common item bits.
enum
{
	PARAM_ANIMATED = 0x100,    // the value comes from the controller while it has keys
	PARAM_ANIMATABLE = 0x200,  // the editor may switch animation on
	PARAM_CLAMPED = 0x400,     // values are kept inside [min, max]
	PARAM_FILEPARAM = 0x800
};

// Style bits, given by the effect and read by the views and dialogs.
enum
{
	PARAM_STYLE_LABELS = 0x2,        // an integer with style exactly 2 is chosen from its labels
	PARAM_STYLE_PERCENT = 0x20,
	PARAM_STYLE_ANGLE = 0x40,
	PARAM_STYLE_POSITION = 0x80,
	PARAM_STYLE_HANDLE = 0x100,
	PARAM_STYLE_PIVOT = 0x200,
	PARAM_STYLE_TRANSFORMED = 0x400
};

// One typed, named value of an effect, grouped in a gizmo and animated by
// its own controller.
class ParamC : public EditableC
{
public:
	enum { DEFAULT_EXPANDED_HEIGHT = 60 };

	ParamC();
	explicit ParamC(EditableC* pSnapshotSource);
	ParamC(GizmoC* pGizmo, const char* szName, int32_t i32Id, int32_t i32Style, bool bAnimatable);
	~ParamC() override;

	virtual void set_flags(int32_t i32Flags);
	virtual void add_flags(int32_t i32Flags);
	virtual void clear_flags(int32_t i32Flags);
	virtual void toggle_flags(int32_t i32Flags);
	virtual int32_t get_flags() const;
	// Values below 1 become 1.
	virtual void set_expanded_height(int32_t i32Height);
	virtual int32_t get_expanded_height() const;
	virtual int32_t get_type() const = 0;
	virtual void set_name(const char* szName);
	virtual const char* get_name() const;
	// The parameter owns the controller it is given.
	virtual void set_controller(ControllerC* pController) = 0;
	virtual ControllerC* get_controller() const = 0;
	virtual void set_increment(float fIncrement) = 0;
	virtual float get_increment() const = 0;
	// One real per channel into each array (callers pass room for four);
	// true when the parameter clamps.
	virtual bool get_min_max(float* pMin, float* pMax) const = 0;
	virtual void set_id(int32_t i32Id) = 0;
	virtual int32_t get_id() const = 0;
	virtual void set_style(int32_t i32Style) = 0;
	virtual int32_t get_style() const = 0;
	virtual void set_gizmo(GizmoC* pGizmo);
	virtual GizmoC* get_gizmo() const;

protected:
	// What every factory sets first: gizmo, name, id, style and whether the
	// editor may animate the parameter.
	void set_up(GizmoC* pGizmo, const char* szName, int32_t i32Id, int32_t i32Style, bool bAnimatable);
	// Id, style, flags, expanded height, gizmo and name: shared by copy and
	// restore.
	void copy_base(const ParamC* pSource);
	// Deep copy of the source's controller into this parameter's own.
	void copy_controller(const ParamC* pSource);
	// Replaces the controller, releasing the previous one unless this is a
	// snapshot (which shares its source's).
	void replace_controller(ControllerC* pController);
	// The base chunk: flags, expanded height, then the controller's chunks.
	uint32_t save_base(SaveC* pSave);
	// Reads the base chunk's payload (the chunk is open).
	uint32_t load_base(LoadC* pLoad);
	// Tells the gizmo that the value at t changed; its result, 0 without one.
	int32_t notify_gizmo(int32_t i32Time);
	// Puts the channel values into the key at t (adding one when there is
	// none), recording the controller and the key under the parameter's
	// undo record.
	void set_key_values(int32_t i32Time, const float* pValues);
	// True when the controller decides the value: animated and with keys.
	bool is_animated_with_keys() const;

	int32_t m_i32Id;
	int32_t m_i32Style;
	int32_t m_i32Flags;
	int32_t m_i32ExpandedHeight;
	ControllerC* m_pController;
	std::string m_sName;
	GizmoC* m_pGizmo;
};

// The slots every parameter class fills the same way: creating its own
// class, its type id, the owned controller, id and style. It only
// overrides ParamC's slots and adds none, so a class built on it keeps
// ParamC's slot order, which plug-ins rely on.
template <class T, int32_t TYPE> class TypedParamC : public ParamC
{
public:
	using ParamC::ParamC;

	DataBlockC* create() override { return new T; }
	EditableC* create(EditableC* pSource) override { return new T(pSource); }
	int32_t get_type() const override { return TYPE; }
	void set_controller(ControllerC* pController) override { replace_controller(pController); }
	ControllerC* get_controller() const override { return m_pController; }
	void set_id(int32_t i32Id) override { m_i32Id = i32Id; }
	int32_t get_id() const override { return m_i32Id; }
	void set_style(int32_t i32Style) override { m_i32Style = i32Style; }
	int32_t get_style() const override { return m_i32Style; }
};
