#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "sdk/ClassDescTable.h"
#include "sdk/ColorC.h"
#include "sdk/TransformEffectC.h"

class ColorParamC;
class FileParamC;
class FloatParamC;
class IntParamC;
class Vector2ParamC;

// Samples what lies beneath its box on a jittered grid and draws a small
// tinted square wherever a sample is bright enough.
class GlowEffectC : public TransformEffectC
{
public:
	enum
	{
		PARAM_POSITION = 0,
		PARAM_PIVOT = 1,
		PARAM_SCALE = 2
	};
	enum
	{
		PARAM_SAMPLE_COUNT = 0,
		PARAM_TRESHOLD = 1,
		PARAM_RANDOMNESS = 2,
		PARAM_GLOW_SIZE = 3,
		PARAM_RENDER_MODE = 4,
		PARAM_COLOR = 5,
		PARAM_IMAGE = 6
	};
	// The largest grid side; a box far taller than wide or a stored sample
	// count beyond its range would otherwise ask for millions of samples.
	enum { MAX_GRID_SIDE = 640 };

	GlowEffectC();
	explicit GlowEffectC(EditableC* pSnapshotSource);

	DataBlockC* create() override;
	EditableC* create(EditableC* pSource) override;
	ClassIdC get_class_id() const override;
	const char* get_class_name() const override;
	void set_default_file(int32_t i32Time, FileHandleC* pFile) override;
	ParamC* get_default_param(int32_t i32Kind) const override;
	void initialize(uint32_t ui32Reason, DeviceContextC* pDevice, TimeContextC* pTime) override;
	void render(int32_t i32Time, DeviceContextC* pDevice, TimeContextC* pTime) override;

	// Columns and rows for a box and a sample count.
	static void grid_size(float fBoxWidth, float fBoxHeight, float fSampleCount, size_t* pColumns, size_t* pRows);
	// The module-wide jitter state.
	static uint32_t& jitter_state();

	Vector2ParamC* position() const;
	Vector2ParamC* pivot() const;
	Vector2ParamC* scale() const;
	FloatParamC* sample_count() const;
	FloatParamC* treshold() const;
	FloatParamC* randomness() const;
	FloatParamC* glow_size() const;
	IntParamC* render_mode() const;
	ColorParamC* color() const;
	FileParamC* image() const;

	size_t get_sample_capacity() const { return m_rSamples.size(); }

private:
	float m_fSampleCount;
	float m_fTreshold;
	float m_fGlowSize;
	float m_fRandomness;
	int32_t m_i32RenderMode;
	ColorC m_rColor;
	std::vector<ColorC> m_rSamples;
};

class GlowEffectDescC : public TableClassDescC
{
public:
	GlowEffectDescC();
};

GlowEffectDescC* get_glow_effect_desc();
