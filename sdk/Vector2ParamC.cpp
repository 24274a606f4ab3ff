/*
 * Implements a two-float parameter holding a value, a min/max box and a step increment.
 * set_min_max turns clamping on unless both corners are exactly equal, and set_val and get_val
 * clamp through that flag. create runs set_up before set_min_max and clamps the starting value
 * only afterwards. copy and restore both use take_values but handle the controller differently:
 * copy goes through copy_controller, while restore takes the source's pointer. save writes one
 * chunk after the base data, and load reads it back in the same order.
 */
#include "sdk/Vector2ParamC.h"

#include "sdk/ChunkLoop.h"
#include "sdk/ControllerC.h"
#include "sdk/LoadC.h"
#include "sdk/SaveC.h"

Vector2ParamC::Vector2ParamC()
	: m_fIncrement(0.01f)
{
	m_pController = ControllerC::create(ControllerC::TYPE_VECTOR2);
}

// Builds no controller of its own, unlike the default constructor.
Vector2ParamC::Vector2ParamC(EditableC* pSnapshotSource)
	: TypedParamC(pSnapshotSource), m_fIncrement(0.01f)
{
}

Vector2ParamC::~Vector2ParamC()
{
}

Vector2ParamC* Vector2ParamC::create(GizmoC* pGizmo, const char* szName, const Vector2C& rValue, int32_t i32Id,
	int32_t i32Style, bool bAnimatable, const Vector2C& rMin, const Vector2C& rMax, float fIncrement)
{
	Vector2ParamC* pParam = new Vector2ParamC;
	pParam->set_up(pGizmo, szName, i32Id, i32Style, bAnimatable);
	pParam->m_rValue = rValue;
	pParam->m_fIncrement = fIncrement;
	pParam->set_min_max(rMin, rMax);
	// Example: value (5,5) with min (0,0) and max (1,2) starts as (1,2).
	if (pParam->m_i32Flags & PARAM_CLAMPED)
		pParam->m_rValue = pParam->clamp(pParam->m_rValue);
	return pParam;
}

void Vector2ParamC::take_values(const Vector2ParamC* pSource)
{
	copy_base(pSource);
	m_rValue = pSource->m_rValue;
	m_rMin = pSource->m_rMin;
	m_rMax = pSource->m_rMax;
	m_fIncrement = pSource->m_fIncrement;
}

void Vector2ParamC::copy(EditableC* pSource)
{
	const Vector2ParamC* pParam = static_cast<const Vector2ParamC*>(pSource);
	take_values(pParam);
	copy_controller(pParam);
}

void Vector2ParamC::restore(EditableC* pSource)
{
	const Vector2ParamC* pParam = static_cast<const Vector2ParamC*>(pSource);
	take_values(pParam);
	// After this, both objects point at the same controller.
	m_pController = pParam->m_pController;
}

uint32_t Vector2ParamC::save(SaveC* pSave)
{
	save_base(pSave);

	// Seven floats follow the base data, in the order load reads them: value x and y, increment,
	// min x and y, max x and y.
	pSave->begin_chunk(0x4000, 1);
	pSave->write_f32(m_rValue.x);
	pSave->write_f32(m_rValue.y);
	pSave->write_f32(m_fIncrement);
	pSave->write_f32(m_rMin.x);
	pSave->write_f32(m_rMin.y);
	pSave->write_f32(m_rMax.x);
	pSave->write_f32(m_rMax.y);
	return pSave->end_chunk();
}

uint32_t Vector2ParamC::load(LoadC* pLoad)
{
	return read_chunks(pLoad, [&](uint32_t ui32Id, uint32_t ui32Version) {
		uint32_t r = IO_OK;
		if (ui32Id == 0x1000 && ui32Version == 1) {
			r = load_base(pLoad);
		} else if (ui32Id == 0x4000 && ui32Version == 1) {
			// All seven are read before any field is set, so a chunk cut short leaves the
			// parameter as it was.
			float rFields[7] = { 0, 0, 0, 0, 0, 0, 0 };
			for (int i = 0; i < 7 && r == IO_OK; i++)
				r = pLoad->read_f32(rFields[i]);
			if (r == IO_OK) {
				// These assignments bypass set_min_max, so PARAM_CLAMPED stays as it was before
				// this chunk.
				m_rValue = Vector2C(rFields[0], rFields[1]);
				m_fIncrement = rFields[2];
				m_rMin = Vector2C(rFields[3], rFields[4]);
				m_rMax = Vector2C(rFields[5], rFields[6]);
			}
		} else {
			r = pass_over_unknown(pLoad);
		}
		return r;
	});
}

void Vector2ParamC::set_increment(float fIncrement)
{
	m_fIncrement = fIncrement;
}

float Vector2ParamC::get_increment() const
{
	return m_fIncrement;
}

bool Vector2ParamC::get_min_max(float* pMin, float* pMax) const
{
	if (pMin) {
		pMin[0] = m_rMin.x;
		pMin[1] = m_rMin.y;
	}
	if (pMax) {
		pMax[0] = m_rMax.x;
		pMax[1] = m_rMax.y;
	}
	// Either pointer may be null to skip it; the result tells whether clamping is on.
	return (m_i32Flags & PARAM_CLAMPED) != 0;
}

void Vector2ParamC::set_min_max(const Vector2C& rMin, const Vector2C& rMax)
{
	m_rMin = rMin;
	m_rMax = rMax;
	if (rMin == rMax)
		m_i32Flags &= ~PARAM_CLAMPED;
	else
		m_i32Flags |= PARAM_CLAMPED;
}

Vector2C Vector2ParamC::get_min() const
{
	return m_rMin;
}

Vector2C Vector2ParamC::get_max() const
{
	return m_rMax;
}

Vector2C Vector2ParamC::clamp(const Vector2C& rValue) const
{
	Vector2C rOut(rValue);
	// "Not >= min" so that NaN lands on min.
	if (!(rOut.x >= m_rMin.x))
		rOut.x = m_rMin.x;
	// The max test comes second, so when min exceeds max the result is max: x 4 with min 5 and max
	// 3 becomes 5, then 3.
	if (rOut.x > m_rMax.x)
		rOut.x = m_rMax.x;
	if (!(rOut.y >= m_rMin.y))
		rOut.y = m_rMin.y;
	if (rOut.y > m_rMax.y)
		rOut.y = m_rMax.y;
	return rOut;
}

int32_t Vector2ParamC::set_val(int32_t i32Time, const Vector2C* pValue)
{
	Vector2C rValue(*pValue);
	if (m_i32Flags & PARAM_CLAMPED)
		rValue = clamp(rValue);
	m_rValue = rValue;
	// The stored value changes even when animated; the key gets x and y in the first two channels
	// and zeros after them.
	if (m_i32Flags & PARAM_ANIMATED) {
		float rValues[ControllerC::MAX_CHANNELS] = { rValue.x, rValue.y, 0, 0 };
		set_key_values(i32Time, rValues);
	}
	return notify_gizmo(i32Time);
}

void Vector2ParamC::get_val(int32_t i32Time, Vector2C* pValue) const
{
	// Keyed values are clamped on the way out when clamping is on; otherwise m_rValue is returned
	// unchanged.
	if (is_animated_with_keys()) {
		Vector2C rValue;
		m_pController->get_vector2_value(&rValue, i32Time);
		*pValue = (m_i32Flags & PARAM_CLAMPED) ? clamp(rValue) : rValue;
		return;
	}
	*pValue = m_rValue;
}
