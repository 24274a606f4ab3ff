/*
 * Declares the alpha treshold effect, its parameter ids and the descriptor that registers it.
 */
#pragma once
#include <cstdint>

#include "sdk/ClassDescTable.h"
#include "sdk/ColorC.h"
#include "sdk/TransformEffectC.h"

class ColorParamC;
class FileParamC;
class FloatParamC;
class IntParamC;
class Vector2ParamC;

// Draws one image as a transformable quad tinted with a fill colour,
// keeping the texels whose alpha is at most the treshold / 255.
class AlphaTresholdEffectC : public TransformEffectC
{
public:
	// These are ids within the transform group; the attribute ids below restart at 0 because each
	// group is searched on its own.
	enum
	{
		PARAM_POSITION = 0,
		PARAM_PIVOT = 1,
		PARAM_ROTATION = 2,
		PARAM_SCALE = 3
	};
	enum
	{
		PARAM_FILL_COLOR = 0,
		PARAM_RENDER_MODE = 1,
		PARAM_FILTER_MODE = 2,
		PARAM_TRESHOLD = 3,
		PARAM_IMAGE = 4
	};

	AlphaTresholdEffectC();
	// Takes the source of a snapshot; it is explicit so that a pointer never converts to an effect
	// implicitly.
	explicit AlphaTresholdEffectC(EditableC* pSnapshotSource);

	DataBlockC* create() override;
	EditableC* create(EditableC* pSource) override;
	ClassIdC get_class_id() const override;
	const char* get_class_name() const override;
	void set_default_file(int32_t i32Time, FileHandleC* pFile) override;
	ParamC* get_default_param(int32_t i32Kind) const override;
	void initialize(uint32_t ui32Reason, DeviceContextC* pDevice, TimeContextC* pTime) override;
	void render(int32_t i32Time, DeviceContextC* pDevice, TimeContextC* pTime) override;

	Vector2ParamC* position() const;
	Vector2ParamC* pivot() const;
	FloatParamC* rotation() const;
	Vector2ParamC* scale() const;
	ColorParamC* fill_color() const;
	IntParamC* render_mode() const;
	IntParamC* filter_mode() const;
	FloatParamC* treshold() const;
	FileParamC* image() const;

private:
	// Copies of the parameter values taken at the last render; each render overwrites them before
	// using them.
	ColorC m_rFillColor;
	int32_t m_i32RenderMode;
	int32_t m_i32FilterMode;
	float m_fTreshold;
};

class AlphaTresholdDescC : public TableClassDescC
{
public:
	AlphaTresholdDescC();
};

AlphaTresholdDescC* get_alpha_treshold_desc();
