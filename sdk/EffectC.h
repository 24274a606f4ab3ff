#pragma once
#include <cstdint>
#include <string>

#include "sdk/BBox2C.h"
#include "sdk/ClassIdC.h"
#include "sdk/EditableC.h"
#include "sdk/ItemFlags.h"
#include "sdk/Matrix2C.h"
#include "sdk/SuperClassIdC.h"
#include "sdk/Vector2C.h"

class DeviceContextC;
class FileHandleC;
class GizmoC;
class LayerC;
class ParamC;
class TimeContextC;
class TimeSegmentC;

// Reasons passed to initialize.
enum
{
	INIT_LOADED = 1,          // after a load, an import or a creation
	INIT_DEVICE_RELEASE = 2,  // the graphics device is going away
	INIT_DEVICE_READY = 4     // a new graphics device is ready
};

// Standard roles asked for with get_default_param.
enum
{
	DEFAULT_PARAM_POSITION = 1,  // 2-D vector
	DEFAULT_PARAM_ROTATION = 2,  // real, degrees
	DEFAULT_PARAM_SCALE = 3,     // 2-D vector
	DEFAULT_PARAM_PIVOT = 4      // 2-D vector
};

// One visual element of a layer. Effect classes live in plug-ins or in the
// program and are created through their class descriptor.
class EffectC : public EditableC
{
public:
	EffectC();
	explicit EffectC(EditableC* pSnapshotSource);
	~EffectC() override;

	using EditableC::create;

	virtual void set_name(const char* szName);
	virtual const char* get_name() const;
	virtual int32_t get_gizmo_count() const = 0;
	virtual GizmoC* get_gizmo(int32_t i) const = 0;
	virtual void set_flags(int32_t i32Flags);
	virtual void add_flags(int32_t i32Flags);
	virtual void clear_flags(int32_t i32Flags);
	virtual void toggle_flags(int32_t i32Flags);
	virtual int32_t get_flags() const;
	virtual TimeSegmentC* get_time_segment() const;
	virtual SuperClassIdC get_super_class_id() const;
	virtual ClassIdC get_class_id() const = 0;
	virtual const char* get_class_name() const = 0;
	// The file dropped to create the effect.
	virtual void set_default_file(int32_t i32Time, FileHandleC* pFile) = 0;
	virtual ParamC* get_default_param(int32_t i32Kind) const = 0;
	// Called whenever a parameter changed.
	virtual int32_t update_notify(int32_t i32GizmoId, int32_t i32ParamId, int32_t i32Time);
	// The point in layout units lies on the effect as last drawn.
	virtual bool hit_test(const Vector2C* pPoint) = 0;
	virtual void initialize(uint32_t ui32Reason, DeviceContextC* pDevice, TimeContextC* pTime) = 0;
	// Computes the state at local time t and draws it.
	virtual void render(int32_t i32Time, DeviceContextC* pDevice, TimeContextC* pTime) = 0;
	virtual BBox2C get_bbox() const = 0;
	virtual Matrix2C& get_transform_matrix() = 0;

	void set_layer(LayerC* pLayer);
	LayerC* get_layer() const;

	// Whether the effect takes part at scene time t: its layer's segment is
	// active at t and its own at t - layer start.
	bool is_active(int32_t i32SceneTime) const;
	// The time it is drawn at: scene time - layer start - effect start.
	int32_t get_local_time(int32_t i32SceneTime) const;

protected:
	// Name and flags; copy_base duplicates the time segment, restore_base
	// shares it.
	void copy_base(const EffectC* pSource);
	void restore_base(const EffectC* pSource);
	// Name, flags and time segment, written into the chunk the derived
	// class opened.
	uint32_t save_base(SaveC* pSave);
	uint32_t load_base(LoadC* pLoad);

	std::string m_sName;
	int32_t m_i32Flags;
	TimeSegmentC* m_pTimeSegment;
	LayerC* m_pLayer;
};
