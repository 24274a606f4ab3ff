/*
 * Keeps an integer parameter's static value, increment, bounds and labels sorted by value. When
 * PARAM_CLAMPED is set, which set_min_max does whenever the bounds differ, values written through
 * set_val and read from keys pass through clamp. set_val stores the static value and, for an
 * animated parameter, also writes a key. Saving writes the base, one 0x2000 chunk with value,
 * increment, min and max, then one 0x2001 chunk per label; loading takes these chunks back through
 * read_chunks.
 */
#include "sdk/IntParamC.h"

#include "sdk/ChunkLoop.h"
#include "sdk/ControllerC.h"
#include "sdk/LoadC.h"
#include "sdk/MathUtil.h"
#include "sdk/SaveC.h"
#include "sdk/TextCut.h"

IntParamC::IntParamC()
	: m_i32Value(0), m_i32Increment(1), m_i32Min(0), m_i32Max(0)
{
	// Only the plain constructor makes a controller; a snapshot gets its source's through restore.
	m_pController = ControllerC::create(ControllerC::TYPE_INT);
}

IntParamC::IntParamC(EditableC* pSnapshotSource)
	: TypedParamC(pSnapshotSource), m_i32Value(0), m_i32Increment(1), m_i32Min(0), m_i32Max(0)
{
}

IntParamC::~IntParamC()
{
}

IntParamC* IntParamC::create(GizmoC* pGizmo, const char* szName, int32_t i32Value, int32_t i32Id,
	int32_t i32Style, bool bAnimatable, int32_t i32Min, int32_t i32Max, float fIncrement)
{
	IntParamC* pParam = new IntParamC;
	pParam->set_up(pGizmo, szName, i32Id, i32Style, bAnimatable);
	pParam->m_i32Value = i32Value;
	pParam->set_increment(fIncrement);
	// The bounds go in before clamping because they set the flag clamp depends on: value 15 with
	// 0..10 becomes 10, while 0..0 leaves 15 unclamped.
	pParam->set_min_max(i32Min, i32Max);
	if (pParam->m_i32Flags & PARAM_CLAMPED)
		pParam->m_i32Value = pParam->clamp(pParam->m_i32Value);
	return pParam;
}

void IntParamC::take_values(const IntParamC* pSource)
{
	copy_base(pSource);
	m_i32Value = pSource->m_i32Value;
	m_i32Increment = pSource->m_i32Increment;
	m_i32Min = pSource->m_i32Min;
	m_i32Max = pSource->m_i32Max;
	m_rLabels = pSource->m_rLabels;
}

void IntParamC::copy(EditableC* pSource)
{
	// The source must be an IntParamC; the cast is not checked.
	const IntParamC* pParam = static_cast<const IntParamC*>(pSource);
	take_values(pParam);
	copy_controller(pParam);
}

void IntParamC::restore(EditableC* pSource)
{
	const IntParamC* pParam = static_cast<const IntParamC*>(pSource);
	take_values(pParam);
	// Restore takes the source's controller pointer itself, so both objects then use the same
	// controller.
	m_pController = pParam->m_pController;
}

uint32_t IntParamC::save(SaveC* pSave)
{
	save_base(pSave);

	pSave->begin_chunk(0x2000, 1);
	pSave->write_i32(m_i32Value);
	pSave->write_i32(m_i32Increment);
	pSave->write_i32(m_i32Min);
	pSave->write_i32(m_i32Max);
	// r holds the latest end_chunk result, so with labels the last label chunk's result is
	// returned.
	uint32_t r = pSave->end_chunk();

	for (const LabelS& rLabel : m_rLabels) {
		pSave->begin_chunk(0x2001, 1);
		write_name(pSave, rLabel.m_sText.c_str());
		pSave->write_i32(rLabel.m_i32Value);
		r = pSave->end_chunk();
	}
	return r;
}

uint32_t IntParamC::load(LoadC* pLoad)
{
	return read_chunks(pLoad, [&](uint32_t ui32Id, uint32_t ui32Version) {
		uint32_t r = IO_OK;
		if (ui32Id == 0x1000 && ui32Version == 1) {
			r = load_base(pLoad);
		} else if (ui32Id == 0x2000 && ui32Version == 1) {
			int32_t i32Value = 0, i32Increment = 0, i32Min = 0, i32Max = 0;
			r = pLoad->read_i32(i32Value);
			if (r == IO_OK)
				r = pLoad->read_i32(i32Increment);
			if (r == IO_OK)
				r = pLoad->read_i32(i32Min);
			if (r == IO_OK)
				r = pLoad->read_i32(i32Max);
			// The four values are assigned only when all were read, so a short chunk leaves the
			// parameter as it was.
			if (r == IO_OK) {
				// The stored flags keep their clamp bit as read.
				m_i32Value = i32Value;
				m_i32Increment = i32Increment;
				m_i32Min = i32Min;
				m_i32Max = i32Max;
			}
		} else if (ui32Id == 0x2001 && ui32Version == 1) {
			char szText[256];
			int32_t i32Value = 0;
			// read_str keeps at most 255 characters and skips the rest of the text, so a longer
			// label is cut without losing the stream position.
			r = pLoad->read_str(szText, sizeof(szText));
			if (r == IO_OK)
				r = pLoad->read_i32(i32Value);
			if (r == IO_OK)
				add_label(i32Value, szText);
		} else {
			r = pass_over_unknown(pLoad);
		}
		return r;
	});
}

void IntParamC::set_increment(float fIncrement)
{
	m_i32Increment = trunc_to_i32(fIncrement);
}

float IntParamC::get_increment() const
{
	return (float)m_i32Increment;
}

bool IntParamC::get_min_max(float* pMin, float* pMax) const
{
	if (pMin)
		pMin[0] = (float)m_i32Min;
	if (pMax)
		pMax[0] = (float)m_i32Max;
	// The bounds are written out even when the parameter does not clamp.
	return (m_i32Flags & PARAM_CLAMPED) != 0;
}

void IntParamC::set_min_max(int32_t i32Min, int32_t i32Max)
{
	m_i32Min = i32Min;
	m_i32Max = i32Max;
	// Equal bounds switch clamping off: set_min_max(5, 5) leaves any value as set.
	if (i32Min != i32Max)
		m_i32Flags |= PARAM_CLAMPED;
	else
		m_i32Flags &= ~PARAM_CLAMPED;
}

int32_t IntParamC::get_min() const
{
	return m_i32Min;
}

int32_t IntParamC::get_max() const
{
	return m_i32Max;
}

void IntParamC::clear_labels()
{
	m_rLabels.clear();
}

void IntParamC::add_label(int32_t i32Value, const std::string& sText)
{
	add_label(i32Value, sText.c_str());
}

void IntParamC::add_label(int32_t i32Value, const char* szText)
{
	std::vector<LabelS>::iterator it = m_rLabels.begin();
	// Stops at the first label whose value is not below the new one: with labels 1 and 5, adding 3
	// goes between them, adding 5 replaces that label's text.
	while (it != m_rLabels.end() && it->m_i32Value < i32Value)
		++it;
	if (it != m_rLabels.end() && it->m_i32Value == i32Value)
		it->m_sText = szText ? szText : "";
	else
		m_rLabels.insert(it, LabelS{ i32Value, szText ? szText : "" });
}

int32_t IntParamC::get_label_count() const
{
	return (int32_t)m_rLabels.size();
}

const char* IntParamC::get_label_name(int32_t i) const
{
	return m_rLabels[i].m_sText.c_str();
}

int32_t IntParamC::get_label_value(int32_t i) const
{
	return m_rLabels[i].m_i32Value;
}

void IntParamC::remove_label(int32_t i32Value)
{
	// Values are unique, so at most one label is removed; a value with no label changes nothing.
	for (std::vector<LabelS>::iterator it = m_rLabels.begin(); it != m_rLabels.end(); ++it) {
		if (it->m_i32Value == i32Value) {
			m_rLabels.erase(it);
			return;
		}
	}
}

int32_t IntParamC::clamp(int32_t i32Value) const
{
	if (i32Value < m_i32Min)
		return m_i32Min;
	if (i32Value > m_i32Max)
		return m_i32Max;
	return i32Value;
}

int32_t IntParamC::set_val(int32_t i32Time, const int32_t* pValue)
{
	// pValue must not be null.
	int32_t i32Value = *pValue;
	if (m_i32Flags & PARAM_CLAMPED)
		i32Value = clamp(i32Value);
	m_i32Value = i32Value;
	if (m_i32Flags & PARAM_ANIMATED) {
		// The value goes into channel 0 of a key at i32Time; the other channels are zero.
		float rValues[ControllerC::MAX_CHANNELS] = { (float)i32Value, 0, 0, 0 };
		set_key_values(i32Time, rValues);
	}
	return notify_gizmo(i32Time);
}

void IntParamC::get_val(int32_t i32Time, int32_t* pValue) const
{
	// With keys the controller's value is used, clamped again when the parameter clamps; otherwise
	// the stored value is returned as is.
	if (is_animated_with_keys()) {
		int32_t i32Value = 0;
		m_pController->get_int_value(&i32Value, i32Time);
		*pValue = (m_i32Flags & PARAM_CLAMPED) ? clamp(i32Value) : i32Value;
		return;
	}
	*pValue = m_i32Value;
}
