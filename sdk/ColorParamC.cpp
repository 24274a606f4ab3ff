/*
 * Keeps an RGBA colour parameter either as one stored colour or, once it is animated with keys,
 * through its colour controller. set_val clamps every channel to 0..1, and so do keyed reads. copy
 * takes the values and calls copy_controller, while restore takes the source's controller pointer
 * itself. save writes the base data and then a 0x6000 chunk of four floats. load reads that chunk
 * back, with chunk 0x1000 as the base.
 */
#include "sdk/ColorParamC.h"

#include "sdk/ChunkLoop.h"
#include "sdk/ControllerC.h"
#include "sdk/LoadC.h"
#include "sdk/SaveC.h"

namespace {

float unit_clamp(float f)
{
	// "Not >= 0" so that NaN lands on 0.
	if (!(f >= 0.0f))
		return 0.0f;
	return f > 1.0f ? 1.0f : f;
}

// Clamps each channel on its own: (1.5, -0.2, 0.5, NaN) becomes (1, 0, 0.5, 0).
ColorC unit_clamp(const ColorC& rColor)
{
	return ColorC(unit_clamp(rColor.m_fR), unit_clamp(rColor.m_fG), unit_clamp(rColor.m_fB), unit_clamp(rColor.m_fA));
}

}

ColorParamC::ColorParamC() : m_rColor(0, 0, 0, 1)
{
	m_pController = ControllerC::create(ControllerC::TYPE_COLOR);
}

ColorParamC::ColorParamC(EditableC* pSnapshotSource) : TypedParamC(pSnapshotSource), m_rColor(0, 0, 0, 1)
{
}

ColorParamC::~ColorParamC()
{
}

ColorParamC* ColorParamC::create(
	GizmoC* pGizmo, const char* szName, const ColorC* pColor, int32_t i32Id, int32_t i32Style, bool bAnimatable)
{
	ColorParamC* pParam = new ColorParamC;
	pParam->set_up(pGizmo, szName, i32Id, i32Style, bAnimatable);
	if (pColor)
		pParam->m_rColor = *pColor;
	return pParam;
}

void ColorParamC::take_values(const ColorParamC* pSource)
{
	copy_base(pSource);
	m_rColor = pSource->m_rColor;
}

void ColorParamC::copy(EditableC* pSource)
{
	const ColorParamC* pParam = static_cast<const ColorParamC*>(pSource);
	take_values(pParam);
	copy_controller(pParam);
}

void ColorParamC::restore(EditableC* pSource)
{
	const ColorParamC* pParam = static_cast<const ColorParamC*>(pSource);
	take_values(pParam);
	// Shares the source's controller instead of copying it, unlike copy.
	m_pController = pParam->m_pController;
}

uint32_t ColorParamC::save(SaveC* pSave)
{
	save_base(pSave);

	pSave->begin_chunk(0x6000, 1);
	pSave->write_f32(m_rColor.m_fR);
	pSave->write_f32(m_rColor.m_fG);
	pSave->write_f32(m_rColor.m_fB);
	pSave->write_f32(m_rColor.m_fA);
	return pSave->end_chunk();
}

uint32_t ColorParamC::load(LoadC* pLoad)
{
	return read_chunks(pLoad, [&](uint32_t ui32Id, uint32_t ui32Version) {
		uint32_t r = IO_OK;
		if (ui32Id == 0x1000 && ui32Version == 1) {
			r = load_base(pLoad);
		} else if (ui32Id == 0x6000 && ui32Version == 1) {
			float rFields[4] = { 0, 0, 0, 0 };
			// Reading stops at the first failed float, and the colour is replaced only when all
			// four were read.
			for (int i = 0; i < 4 && r == IO_OK; i++)
				r = pLoad->read_f32(rFields[i]);
			// Kept as stored, unclamped, until the next set_val.
			if (r == IO_OK)
				m_rColor = ColorC(rFields[0], rFields[1], rFields[2], rFields[3]);
		} else {
			r = pass_over_unknown(pLoad);
		}
		return r;
	});
}

void ColorParamC::set_increment(float)
{
}

float ColorParamC::get_increment() const
{
	return 0.00390625f;
}

bool ColorParamC::get_min_max(float* pMin, float* pMax) const
{
	for (int i = 0; i < 4; i++) {
		if (pMin)
			pMin[i] = 0.0f;
		if (pMax)
			pMax[i] = 1.0f;
	}
	return true;
}

int32_t ColorParamC::set_val(int32_t i32Time, const ColorC* pValue)
{
	m_rColor = unit_clamp(*pValue);
	// Keys are written only on an animated parameter, and they take the clamped values, not the
	// caller's.
	if (m_i32Flags & PARAM_ANIMATED) {
		float rValues[ControllerC::MAX_CHANNELS] = { m_rColor.m_fR, m_rColor.m_fG, m_rColor.m_fB, m_rColor.m_fA };
		set_key_values(i32Time, rValues);
	}
	return notify_gizmo(i32Time);
}

void ColorParamC::get_val(int32_t i32Time, ColorC* pValue) const
{
	// Without keys the stored colour comes back unclamped, so after load it may lie outside 0..1.
	if (is_animated_with_keys()) {
		ColorC rColor(0, 0, 0, 1);
		m_pController->get_color_value(&rColor, i32Time);
		*pValue = unit_clamp(rColor);
		return;
	}
	*pValue = m_rColor;
}
