#pragma once
#include <cstdint>

#include "sdk/TransformEffectC.h"

class FileParamC;
class IntParamC;
class Vector2ParamC;

// The built-in effect "Scene Effect": draws a scene of the file list inside
// a box that is moved and scaled like any effect. The nested scene is drawn
// at the time its file parameter gives, with the viewport remapped so that
// its layout fills the box, and the viewport put back afterwards.
class SceneEffectC : public TransformEffectC
{
public:
	enum
	{
		PARAM_POSITION = 0,
		PARAM_SCALE = 1
	};  // in Transform
	enum
	{
		PARAM_SCENE = 0,
		PARAM_CLEAR_LAYOUT = 1
	};  // in Attributes

	SceneEffectC();
	explicit SceneEffectC(EditableC* pSnapshotSource);

	DataBlockC* create() override;
	EditableC* create(EditableC* pSource) override;

	ClassIdC get_class_id() const override;
	const char* get_class_name() const override;
	void set_default_file(int32_t i32Time, FileHandleC* pFile) override;
	ParamC* get_default_param(int32_t i32Kind) const override;
	void initialize(uint32_t ui32Reason, DeviceContextC* pDevice, TimeContextC* pTime) override;
	void render(int32_t i32Time, DeviceContextC* pDevice, TimeContextC* pTime) override;

	Vector2ParamC* get_position_param() const;
	Vector2ParamC* get_scale_param() const;
	FileParamC* get_scene_param() const;
	IntParamC* get_clear_layout_param() const;

private:
	// Set while the nested scene draws, so a scene that shows itself (a
	// cycle the editor refuses, but a file can hold) is drawn once.
	bool m_bRendering;
};
