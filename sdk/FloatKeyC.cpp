/*
 * Keeps each key's channels in one array of 3 x n floats, laid out as the n values, then the n in
 * tangents, then the n out tangents, beside five interpolation settings. The channel-count
 * constructor caps n and zeroes the array, while the default and snapshot constructors start
 * empty. copy and restore both go through take_values, which resizes the array to the source's
 * count before copying it. save writes a version byte, the count, the values, the time, the flags
 * and the five settings, and load reads them back in that order while keeping the key's own n.
 */
#include "sdk/FloatKeyC.h"

#include <cstring>

#include "sdk/ChunkLoop.h"
#include "sdk/LoadC.h"
#include "sdk/SaveC.h"

namespace {

// Null for zero or fewer channels; for 2 channels it allocates 6 floats, all set to 0.
float* new_channel_data(int32_t i32Channels)
{
	if (i32Channels <= 0)
		return nullptr;
	float* pData = new float[3 * i32Channels];
	for (int32_t i = 0; i < 3 * i32Channels; i++)
		pData[i] = 0.0f;
	return pData;
}

// Caps the count to 0..MAX_CHANNELS: 7 gives 4 and -3 gives 0.
int32_t fit_channels(int32_t i32Channels)
{
	if (i32Channels < 0)
		return 0;
	return i32Channels > FloatKeyC::MAX_CHANNELS ? (int32_t)FloatKeyC::MAX_CHANNELS : i32Channels;
}

}

FloatKeyC::FloatKeyC()
	: m_pData(nullptr), m_i32Channels(0), m_fEaseIn(0.0f), m_fEaseOut(0.0f), m_fTension(0.0f), m_fCont(0.0f),
	  m_fBias(0.0f)
{
	// Set in the body because m_i32Flags belongs to the base class and cannot appear in this
	// initializer list.
	m_i32Flags = Linear;
}

FloatKeyC::FloatKeyC(int32_t i32Channels) : FloatKeyC()
{
	// More channels than an evaluation buffer holds would let a key write
	// past its caller's buffer.
	m_i32Channels = fit_channels(i32Channels);
	m_pData = new_channel_data(m_i32Channels);
}

// Starts with no array; a later restore or copy gives it one sized to its source.
FloatKeyC::FloatKeyC(EditableC* pSnapshotSource)
	: KeyC(pSnapshotSource), m_pData(nullptr), m_i32Channels(0), m_fEaseIn(0.0f), m_fEaseOut(0.0f),
	  m_fTension(0.0f), m_fCont(0.0f), m_fBias(0.0f)
{
	m_i32Flags = Linear;
}

FloatKeyC::~FloatKeyC()
{
	// Snapshots own a private copy of the array too.
	delete[] m_pData;
}

FloatKeyC* FloatKeyC::create(int32_t i32Channels)
{
	return new FloatKeyC(i32Channels);
}

DataBlockC* FloatKeyC::create()
{
	return new FloatKeyC;
}

EditableC* FloatKeyC::create(EditableC* pSource)
{
	return new FloatKeyC(pSource);
}

void FloatKeyC::take_values(const FloatKeyC* pSource)
{
	// Self-copy returns early so the array is never freed while still being read.
	if (pSource == this)
		return;
	m_i32Time = pSource->m_i32Time;
	m_i32Flags = pSource->m_i32Flags;
	// The array is reallocated only when the counts differ: a 1-channel key copying a 3-channel
	// source frees its 3 floats and allocates 9, while equal counts reuse the buffer.
	if (m_i32Channels != pSource->m_i32Channels) {
		delete[] m_pData;
		m_i32Channels = pSource->m_i32Channels;
		m_pData = new_channel_data(m_i32Channels);
	}
	// At 0 channels both arrays are null, so memcpy is skipped.
	if (m_i32Channels > 0)
		memcpy(m_pData, pSource->m_pData, sizeof(float) * 3 * m_i32Channels);
	m_fEaseIn = pSource->m_fEaseIn;
	m_fEaseOut = pSource->m_fEaseOut;
	m_fTension = pSource->m_fTension;
	m_fCont = pSource->m_fCont;
	m_fBias = pSource->m_fBias;
}

void FloatKeyC::copy(EditableC* pSource)
{
	take_values(static_cast<FloatKeyC*>(pSource));
}

void FloatKeyC::restore(EditableC* pSource)
{
	take_values(static_cast<FloatKeyC*>(pSource));
}

uint32_t FloatKeyC::save(SaveC* pSave)
{
	// The count fits one byte because the constructors cap it at MAX_CHANNELS; only the first n
	// floats of the array, the values, follow it.
	pSave->write_u8(2);
	pSave->write_u8((uint8_t)m_i32Channels);
	for (int32_t i = 0; i < m_i32Channels; i++)
		pSave->write_f32(m_pData[i]);
	pSave->write_i32(m_i32Time);
	pSave->write_u8((uint8_t)(m_i32Flags & 0xFE));
	pSave->write_f32(m_fEaseIn);
	pSave->write_f32(m_fEaseOut);
	pSave->write_f32(m_fTension);
	pSave->write_f32(m_fCont);
	pSave->write_f32(m_fBias);
	return pSave->get_error();
}

uint32_t FloatKeyC::load(LoadC* pLoad)
{
	uint8_t ui8Version = 0;
	uint32_t ui32Result = pLoad->read_u8(ui8Version);
	if (ui32Result)
		return ui32Result;
	// Versions newer than 2 are skipped as a whole.
	if (ui8Version > 2)
		return pass_over_unknown(pLoad);
	uint8_t ui8Stored = 0;
	if ((ui32Result = pLoad->read_u8(ui8Stored)) != 0)
		return ui32Result;
	// The key keeps its own channel count: extra stored values are read
	// and dropped, missing ones stay 0.
	for (int32_t i = 0; i < (int32_t)ui8Stored; i++) {
		float fValue = 0.0f;
		if ((ui32Result = pLoad->read_f32(fValue)) != 0)
			return ui32Result;
		// A 2-channel key loading 3 stored values reads the third and drops it; loading 1 leaves
		// the second as it was.
		if (i < m_i32Channels)
			m_pData[i] = fValue;
	}
	int32_t i32Time = 0;
	uint8_t ui8Flags = 0;
	// The || stops at the first failed read and returns that read's code.
	if ((ui32Result = pLoad->read_i32(i32Time)) != 0 || (ui32Result = pLoad->read_u8(ui8Flags)) != 0)
		return ui32Result;
	m_i32Time = i32Time;
	// Never selected when loaded, and never marked as a file key.
	m_i32Flags = ui8Flags & ~(Selected | FileKey);
	// Read in the order save writes them; a failed read leaves the earlier settings already
	// changed.
	float* rTargets[5] = { &m_fEaseIn, &m_fEaseOut, &m_fTension, &m_fCont, &m_fBias };
	for (float* pTarget : rTargets) {
		if ((ui32Result = pLoad->read_f32(*pTarget)) != 0)
			return ui32Result;
	}
	return 0;
}

float FloatKeyC::get_ease_in() const
{
	return m_fEaseIn;
}

float FloatKeyC::get_ease_out() const
{
	return m_fEaseOut;
}

float FloatKeyC::get_tension() const
{
	return m_fTension;
}

float FloatKeyC::get_cont() const
{
	return m_fCont;
}

float FloatKeyC::get_bias() const
{
	return m_fBias;
}

void FloatKeyC::set_ease_in(float fValue)
{
	m_fEaseIn = fValue;
}

void FloatKeyC::set_ease_out(float fValue)
{
	m_fEaseOut = fValue;
}

void FloatKeyC::set_tension(float fValue)
{
	m_fTension = fValue;
}

void FloatKeyC::set_cont(float fValue)
{
	m_fCont = fValue;
}

void FloatKeyC::set_bias(float fValue)
{
	m_fBias = fValue;
}

void FloatKeyC::get_value(float* pValues) const
{
	// pValues must hold at least n floats; n never exceeds MAX_CHANNELS.
	for (int32_t i = 0; i < m_i32Channels; i++)
		pValues[i] = m_pData[i];
}

void FloatKeyC::set_value(const float* pValues)
{
	for (int32_t i = 0; i < m_i32Channels; i++)
		m_pData[i] = pValues[i];
}

void FloatKeyC::get_in_tan(float* pValues) const
{
	// In tangents start at offset n: with 3 channels they are entries 3 to 5.
	for (int32_t i = 0; i < m_i32Channels; i++)
		pValues[i] = m_pData[m_i32Channels + i];
}

void FloatKeyC::set_in_tan(const float* pValues)
{
	for (int32_t i = 0; i < m_i32Channels; i++)
		m_pData[m_i32Channels + i] = pValues[i];
}

void FloatKeyC::get_out_tan(float* pValues) const
{
	// Out tangents start at offset 2n: with 3 channels they are entries 6 to 8.
	for (int32_t i = 0; i < m_i32Channels; i++)
		pValues[i] = m_pData[2 * m_i32Channels + i];
}

void FloatKeyC::set_out_tan(const float* pValues)
{
	for (int32_t i = 0; i < m_i32Channels; i++)
		m_pData[2 * m_i32Channels + i] = pValues[i];
}
