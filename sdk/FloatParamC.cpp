/*
 * Keeps a static value, a range and an increment beside a float controller that holds keys when
 * animated. create sets up the parameter, applies the range, and then clamps the initial value if
 * the range clamps. set_val clamps, stores the value, writes a key when animated, and notifies the
 * gizmo, while get_val reads the controller only when it is animated with keys. copy copies the
 * controller too, whereas restore shares it. save writes the base data and then chunk 0x3000, and
 * load reads either chunk by id and version.
 */
#include "sdk/FloatParamC.h"

#include "sdk/ChunkLoop.h"
#include "sdk/ControllerC.h"
#include "sdk/LoadC.h"
#include "sdk/SaveC.h"

FloatParamC::FloatParamC() : m_fValue(0), m_fMin(0), m_fMax(0), m_fIncrement(0.01f)
{
	// The snapshot constructor builds no controller; restore hands it the source's one.
	m_pController = ControllerC::create(ControllerC::TYPE_FLOAT);
}

FloatParamC::FloatParamC(EditableC* pSnapshotSource)
	: TypedParamC(pSnapshotSource), m_fValue(0), m_fMin(0), m_fMax(0), m_fIncrement(0.01f)
{
}

FloatParamC::~FloatParamC()
{
}

FloatParamC* FloatParamC::create(GizmoC* pGizmo, const char* szName, float fValue, int32_t i32Id, int32_t i32Style,
	bool bAnimatable, float fMin, float fMax, float fIncrement)
{
	FloatParamC* pParam = new FloatParamC;
	pParam->set_up(pGizmo, szName, i32Id, i32Style, bAnimatable);
	pParam->m_fValue = fValue;
	pParam->m_fIncrement = fIncrement;
	pParam->set_min_max(fMin, fMax);
	// Runs after set_min_max because that call decides PARAM_CLAMPED: range 0 to 1 with value 2
	// stores 1, while range 0 to 0 leaves 2.
	if (pParam->m_i32Flags & PARAM_CLAMPED)
		pParam->m_fValue = pParam->clamp(pParam->m_fValue);
	return pParam;
}

void FloatParamC::take_values(const FloatParamC* pSource)
{
	copy_base(pSource);
	m_fValue = pSource->m_fValue;
	m_fMin = pSource->m_fMin;
	m_fMax = pSource->m_fMax;
	m_fIncrement = pSource->m_fIncrement;
}

void FloatParamC::copy(EditableC* pSource)
{
	const FloatParamC* pParam = static_cast<const FloatParamC*>(pSource);
	take_values(pParam);
	// Values first, then a separate copy of the controller, so the two parameters animate
	// independently.
	copy_controller(pParam);
}

void FloatParamC::restore(EditableC* pSource)
{
	const FloatParamC* pParam = static_cast<const FloatParamC*>(pSource);
	take_values(pParam);
	// The pointer is shared, not copied: the snapshot and the live parameter use one controller.
	m_pController = pParam->m_pController;
}

uint32_t FloatParamC::save(SaveC* pSave)
{
	save_base(pSave);

	// Field order value, increment, min, max; load reads the same order.
	pSave->begin_chunk(0x3000, 1);
	pSave->write_f32(m_fValue);
	pSave->write_f32(m_fIncrement);
	pSave->write_f32(m_fMin);
	pSave->write_f32(m_fMax);
	return pSave->end_chunk();
}

uint32_t FloatParamC::load(LoadC* pLoad)
{
	return read_chunks(pLoad, [&](uint32_t ui32Id, uint32_t ui32Version) {
		uint32_t r = IO_OK;
		if (ui32Id == 0x1000 && ui32Version == 1) {
			r = load_base(pLoad);
		} else if (ui32Id == 0x3000 && ui32Version == 1) {
			float rFields[4] = { 0, 0, 0, 0 };
			for (int i = 0; i < 4 && r == IO_OK; i++)
				r = pLoad->read_f32(rFields[i]);
			// Fields are committed only when all four reads succeed.
			if (r == IO_OK) {
				// Kept as stored: a file may hold a value outside the range.
				m_fValue = rFields[0];
				m_fIncrement = rFields[1];
				m_fMin = rFields[2];
				m_fMax = rFields[3];
			}
		} else {
			r = pass_over_unknown(pLoad);
		}
		return r;
	});
}

void FloatParamC::set_increment(float fIncrement)
{
	m_fIncrement = fIncrement;
}

float FloatParamC::get_increment() const
{
	return m_fIncrement;
}

bool FloatParamC::get_min_max(float* pMin, float* pMax) const
{
	if (pMin)
		pMin[0] = m_fMin;
	if (pMax)
		pMax[0] = m_fMax;
	return (m_i32Flags & PARAM_CLAMPED) != 0;
}

void FloatParamC::set_min_max(float fMin, float fMax)
{
	m_fMin = fMin;
	m_fMax = fMax;
	// Equal bounds mean no range, which is why the defaults 0 and 0 leave a new parameter
	// unclamped.
	if (fMin != fMax)
		m_i32Flags |= PARAM_CLAMPED;
	else
		m_i32Flags &= ~PARAM_CLAMPED;
}

float FloatParamC::get_min() const
{
	return m_fMin;
}

float FloatParamC::get_max() const
{
	return m_fMax;
}

float FloatParamC::clamp(float fValue) const
{
	// "Not >= min" so that NaN lands on min.
	if (!(fValue >= m_fMin))
		fValue = m_fMin;
	// With range 0 to 1, 1.5 becomes 1 and -2 becomes 0.
	if (fValue > m_fMax)
		fValue = m_fMax;
	return fValue;
}

int32_t FloatParamC::set_val(int32_t i32Time, const float* pValue)
{
	float fValue = *pValue;
	if (m_i32Flags & PARAM_CLAMPED)
		fValue = clamp(fValue);
	m_fValue = fValue;
	if (m_i32Flags & PARAM_ANIMATED) {
		// Channel 0 carries the value and the other channels are zero.
		float rValues[ControllerC::MAX_CHANNELS] = { fValue, 0, 0, 0 };
		set_key_values(i32Time, rValues);
	}
	return notify_gizmo(i32Time);
}

void FloatParamC::get_val(int32_t i32Time, float* pValue) const
{
	if (is_animated_with_keys()) {
		float fValue = 0;
		m_pController->get_float_value(&fValue, i32Time);
		*pValue = (m_i32Flags & PARAM_CLAMPED) ? clamp(fValue) : fValue;
		return;
	}
	*pValue = m_fValue;
}
