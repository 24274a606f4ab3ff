/*
 * Animates a parameter from a time-sorted key list. Float keys of one to four channels are
 * interpolated, and file keys pick a file and a local time inside it. Outside the key range,
 * Constant holds the end key, while Repeat and Loop wrap the time over the range. Whenever keys
 * are added or loaded, sort_keys runs before compute_tangents, which derives smooth keys' Hermite
 * tangents from neighbours, tension, continuity and bias. A snapshot shares its source's key list
 * and never releases it.
 */
#include "sdk/ControllerC.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "sdk/ChunkLoop.h"
#include "sdk/ColorC.h"
#include "sdk/FileKeyC.h"
#include "sdk/FloatKeyC.h"
#include "sdk/LoadC.h"
#include "sdk/MathUtil.h"
#include "sdk/SaveC.h"
#include "sdk/UndoC.h"
#include "sdk/Vector2C.h"
#include "sdk/Vector3C.h"

namespace {

const uint32_t CHUNK_CONTROLLER = 0x1000;
const uint32_t CHUNK_FLOAT_KEY = 0x2000;
const uint32_t CHUNK_FILE_KEY = 0x3000;

enum { KIND_NONE, KIND_FLOAT, KIND_FILE };

// Types 1 to 5 take float keys and type 6 takes file keys; type 0 and any unknown value take none.
int32_t key_kind(int32_t i32Type)
{
	if (i32Type >= ControllerC::TYPE_INT && i32Type <= ControllerC::TYPE_COLOR)
		return KIND_FLOAT;
	return i32Type == ControllerC::TYPE_FILE ? KIND_FILE : KIND_NONE;
}

// Any other mode, Constant included, holds the end key.
bool wraps(int32_t i32Mode)
{
	return i32Mode == ControllerC::Repeat || i32Mode == ControllerC::Loop;
}

// The key whose setting holds at t: the first key up to its time, the last
// key from its time on, else the last key at or before t.
size_t key_in_effect(const std::vector<KeyC*>& rKeys, int64_t i64Time)
{
	// The list must not be empty. For keys at 0, 10 and 20 and t = 15, the scan stops at index 1.
	if (i64Time <= rKeys.front()->get_time())
		return 0;
	if (i64Time >= rKeys.back()->get_time())
		return rKeys.size() - 1;
	size_t i = 0;
	while (i + 1 < rKeys.size() && rKeys[i + 1]->get_time() <= i64Time)
		i++;
	return i;
}

// Eases the key-to-key fraction u by the ease out of the key before (a)
// and the ease in of the key after (b).
float ease(float u, float a, float b)
{
	if (u == 0.0f || u == 1.0f)
		return u;
	// Works as a constant-acceleration ramp: speed rises over the first a of the span, holds, then
	// falls over the last b, and k makes the total reach 1. When a + b exceeds 1, both are scaled
	// to sum to 1. For a = b = 0.2 and u = 0.5, k = 1 / 1.6 = 0.625 and the middle branch gives
	// 0.625 * (1 - 0.2) = 0.5.
	const float s = a + b;
	if (s == 0.0f)
		return u;
	if (s > 1.0f) {
		a = a / s;
		b = b / s;
	}
	const float k = 1.0f / (2.0f - a - b);
	if (u < a)
		return (k / a) * u * u;
	if (u < 1.0f - b)
		return k * (2.0f * u - a);
	return 1.0f - (k / b) * (1.0f - u) * (1.0f - u);
}

void hermite_basis(float e, float* pH)
{
	// Cubic Hermite weights for start value, end value, start out tangent and end in tangent; the
	// first two always sum to 1.
	const float e2 = e * e;
	const float e3 = e2 * e;
	pH[0] = 2.0f * e3 - 3.0f * e2 + 1.0f;
	pH[1] = 3.0f * e2 - 2.0f * e3;
	pH[2] = e3 - 2.0f * e2 + e;
	pH[3] = e3 - e2;
}

}

ControllerC::ControllerC() : m_i32StartOrt(Constant), m_i32EndOrt(Constant), m_i32ChannelCount(0), m_i32Type(TYPE_NONE)
{
}

ControllerC::ControllerC(EditableC* pSnapshotSource)
	: EditableC(pSnapshotSource), m_i32StartOrt(Constant), m_i32EndOrt(Constant), m_i32ChannelCount(0),
	  m_i32Type(TYPE_NONE)
{
}

ControllerC::~ControllerC()
{
	release_keys();
}

void ControllerC::release_keys()
{
	// A snapshot shares the keys of its source.
	if (!get_snapshot_source())
		m_rKeys.release_all();
	// The list is emptied for snapshots too, so no pointer to the source's keys stays behind.
	m_rKeys.clear();
}

ControllerC* ControllerC::create(int32_t i32Type)
{
	// On a fresh controller set_type always applies, since no keys can block it.
	ControllerC* pController = new ControllerC;
	pController->set_type(i32Type);
	return pController;
}

DataBlockC* ControllerC::create()
{
	return new ControllerC;
}

EditableC* ControllerC::create(EditableC* pSource)
{
	return new ControllerC(pSource);
}

void ControllerC::copy(EditableC* pSource)
{
	ControllerC* pController = static_cast<ControllerC*>(pSource);
	// Copying onto itself would release the keys before reading them.
	if (pController == this)
		return;
	m_i32StartOrt = pController->m_i32StartOrt;
	m_i32EndOrt = pController->m_i32EndOrt;
	m_i32ChannelCount = pController->m_i32ChannelCount;
	m_i32Type = pController->m_i32Type;
	release_keys();
	m_rKeys.copy_from(pController->m_rKeys);
}

void ControllerC::restore(EditableC* pSource)
{
	ControllerC* pController = static_cast<ControllerC*>(pSource);
	m_i32StartOrt = pController->m_i32StartOrt;
	m_i32EndOrt = pController->m_i32EndOrt;
	m_i32Type = pController->m_i32Type;
	// The count goes with the type, so the restored keys fit it.
	m_i32ChannelCount = pController->m_i32ChannelCount;
	// Shares the source's key list rather than copying it.
	m_rKeys.share(pController->m_rKeys);
}

uint32_t ControllerC::save(SaveC* pSave)
{
	pSave->begin_chunk(CHUNK_CONTROLLER, 1);
	// Each field goes out as one byte, keeping only its low eight bits.
	pSave->write_u8((uint8_t)m_i32ChannelCount);
	pSave->write_u8((uint8_t)m_i32Type);
	pSave->write_u8((uint8_t)m_i32StartOrt);
	pSave->write_u8((uint8_t)m_i32EndOrt);
	pSave->end_chunk();
	for (KeyC* pKey : m_rKeys) {
		// The chunk id follows each key's FileKey flag, which load then matches against the
		// controller's type.
		pSave->begin_chunk((pKey->get_flags() & KeyC::FileKey) ? CHUNK_FILE_KEY : CHUNK_FLOAT_KEY, 1);
		pKey->save(pSave);
		pSave->end_chunk();
	}
	return pSave->get_error();
}

uint32_t ControllerC::load(LoadC* pLoad)
{
	const uint32_t ui32Result = read_chunks(pLoad, [&](uint32_t ui32Id, uint32_t ui32Version) {
		uint32_t r = IO_OK;
		if (ui32Id == CHUNK_CONTROLLER && ui32Version == 1) {
			uint8_t ui8Channels = 0;
			uint8_t ui8Type = 0;
			uint8_t ui8StartOrt = 0;
			uint8_t ui8EndOrt = 0;
			if ((r = pLoad->read_u8(ui8Channels)) == IO_OK && (r = pLoad->read_u8(ui8Type)) == IO_OK &&
				(r = pLoad->read_u8(ui8StartOrt)) == IO_OK && (r = pLoad->read_u8(ui8EndOrt)) == IO_OK) {
				// The channel count follows from the type; a stored count
				// that disagrees could overrun the evaluation buffers. A type
				// no type matches leaves the controller as its parameter made
				// it, so what is saved again does not depend on load order.
				if (ui8Type <= TYPE_FILE) {
					// ui8Type is unsigned, so this accepts types 0 to 6. set_type still refuses a
					// type that does not fit keys already read, keeping the earlier type.
					set_type(ui8Type);
				} else {
					char szText[96];
					snprintf(szText, sizeof(szText), "Load Controller: Unknown controller type %u was passed over.",
						(unsigned)ui8Type);
					pLoad->add_damage(szText);
				}
				m_i32StartOrt = ui8StartOrt;
				m_i32EndOrt = ui8EndOrt;
			}
		} else if (ui32Version == 1 && ((ui32Id == CHUNK_FLOAT_KEY && key_kind(m_i32Type) == KIND_FLOAT) ||
										  (ui32Id == CHUNK_FILE_KEY && key_kind(m_i32Type) == KIND_FILE))) {
			// Key chunks of the other kind are passed over: a controller
			// holds only keys of its own class.
			KeyC* pKey;
			// A key chunk's kind is judged by the type at the moment it is read, so a header chunk
			// read earlier decides which keys are kept. Float keys get the current channel count.
			if (ui32Id == CHUNK_FLOAT_KEY)
				pKey = FloatKeyC::create(m_i32ChannelCount);
			else
				pKey = new FileKeyC;
			r = pKey->load(pLoad);
			// A key cut short is not taken.
			if (r == IO_OK || r == IO_END)
				m_rKeys.push_back(pKey);
			else
				release_block(pKey);
		} else {
			// Key chunks of the other kind included: a controller holds only
			// keys of its own class, so such a key is lost.
			r = pass_over_unknown(pLoad);
		}
		return r;
	});
	// The keys read before a failure stay, in order and with their tangents.
	sort_keys();
	compute_tangents();
	return ui32Result;
}

int32_t ControllerC::get_key_count() const
{
	return m_rKeys.count();
}

KeyC* ControllerC::get_key(int32_t i) const
{
	return m_rKeys.get(i);
}

void ControllerC::remove_key(int32_t i)
{
	m_rKeys.remove(i, m_pUndo);
}

KeyC* ControllerC::get_key_at(int32_t i32Time) const
{
	for (KeyC* pKey : m_rKeys) {
		// The first key at exactly that time, or null when none matches.
		if (pKey->get_time() == i32Time)
			return pKey;
	}
	return nullptr;
}

KeyC* ControllerC::add_key(int32_t i32Time)
{
	KeyC* pKey = nullptr;
	const int32_t i32Kind = key_kind(m_i32Type);
	if (i32Kind == KIND_FILE) {
		FileKeyC* pFileKey = new FileKeyC;
		if (!m_rKeys.empty()) {
			// The new file key continues the file and time scale in effect at its time; its offset
			// starts at 0.
			const FileKeyC* pInEffect = static_cast<const FileKeyC*>(m_rKeys[key_in_effect(m_rKeys.items(), i32Time)]);
			pFileKey->m_pFile = pInEffect->m_pFile;
			pFileKey->m_fTimeScale = pInEffect->m_fTimeScale;
		}
		pFileKey->m_i32TimeOffset = 0;
		pFileKey->m_i32Flags = KeyC::FileKey;
		pKey = pFileKey;
	} else if (i32Kind == KIND_FLOAT) {
		FloatKeyC* pFloatKey = FloatKeyC::create(m_i32ChannelCount);
		float rValues[MAX_CHANNELS] = { 0.0f, 0.0f, 0.0f, 0.0f };
		// Evaluated before the key is inserted, so the new key takes the value the curve had at
		// that time.
		evaluate(rValues, i32Time);
		pFloatKey->set_value(rValues);
		// Int controllers get Hold keys, so values step rather than blend; the other float types
		// get Smooth keys.
		pFloatKey->m_i32Flags = m_i32Type == TYPE_INT ? KeyC::Hold : KeyC::Smooth;
		pKey = pFloatKey;
	} else {
		// Nothing to animate: a key here would fit no evaluation.
		return nullptr;
	}
	pKey->m_i32Time = i32Time;
	m_rKeys.push_back(pKey);
	sort_keys();
	compute_tangents();
	if (m_pUndo)
		m_pUndo->add_discardable_data(pKey, UndoC::DISCARD_ADDED);
	return pKey;
}

void ControllerC::set_start_ort(int32_t i32Mode)
{
	m_i32StartOrt = i32Mode;
}

void ControllerC::set_end_ort(int32_t i32Mode)
{
	m_i32EndOrt = i32Mode;
}

int32_t ControllerC::get_start_ort() const
{
	return m_i32StartOrt;
}

int32_t ControllerC::get_end_ort() const
{
	return m_i32EndOrt;
}

void ControllerC::sort_keys()
{
	std::sort(m_rKeys.begin(), m_rKeys.end(), [](const KeyC* pA, const KeyC* pB) { return pA->m_i32Time < pB->m_i32Time; });
}

void ControllerC::compute_tangents()
{
	const size_t n = m_rKeys.size();
	// File controllers and lists under two keys have no tangents.
	if (key_kind(m_i32Type) != KIND_FLOAT || n < 2)
		return;
	if (m_pUndo) {
		for (KeyC* pKey : m_rKeys) {
			// Each key's state goes to the undo record before the passes below overwrite its
			// tangents.
			UndoC* pPrevious = pKey->begin_edit(m_pUndo);
			pKey->set_undo(pPrevious);
		}
	}

	const int32_t i32Channels = std::min<int32_t>(m_i32ChannelCount, MAX_CHANNELS);
	// 64 bits, since the difference of two 32-bit times can overflow; a neighbour across the loop
	// seam moves by this much.
	const int64_t i64Range = (int64_t)m_rKeys.back()->m_i32Time - m_rKeys.front()->m_i32Time;
	auto key = [this](size_t i) { return static_cast<FloatKeyC*>(m_rKeys[i]); };
	auto smooth = [this](size_t i) { return (m_rKeys[i]->m_i32Flags & KeyC::Smooth) != 0; };
	// Channel access that stays inside a key whose count disagrees.
	auto value = [](const FloatKeyC* k, int32_t c) { return c < k->m_i32Channels ? k->m_pData[c] : 0.0f; };
	auto in_tan = [](const FloatKeyC* k, int32_t c) {
		return c < k->m_i32Channels ? k->m_pData[k->m_i32Channels + c] : 0.0f;
	};
	auto out_tan = [](const FloatKeyC* k, int32_t c) {
		return c < k->m_i32Channels ? k->m_pData[2 * k->m_i32Channels + c] : 0.0f;
	};
	auto set_in_tan = [](FloatKeyC* k, int32_t c, float f) {
		if (c < k->m_i32Channels)
			k->m_pData[k->m_i32Channels + c] = f;
	};
	auto set_out_tan = [](FloatKeyC* k, int32_t c, float f) {
		if (c < k->m_i32Channels)
			k->m_pData[2 * k->m_i32Channels + c] = f;
	};
	auto start_out = [&](size_t i, size_t j) {
		FloatKeyC* pI = key(i);
		FloatKeyC* pJ = key(j);
		for (int32_t c = 0; c < i32Channels; c++)
			set_out_tan(pI, c, ((1.0f - pI->m_fTension) / 2.0f) * (3.0f * (value(pJ, c) - value(pI, c)) - in_tan(pJ, c)));
	};
	auto end_in = [&](size_t i, size_t j) {
		FloatKeyC* pI = key(i);
		FloatKeyC* pJ = key(j);
		for (int32_t c = 0; c < i32Channels; c++)
			set_in_tan(pJ, c, ((1.0f - pJ->m_fTension) / 2.0f) * (3.0f * (value(pJ, c) - value(pI, c)) - out_tan(pI, c)));
	};
	auto tcb = [&](size_t k, size_t p, size_t q) {
		FloatKeyC* pK = key(k);
		FloatKeyC* pP = key(p);
		FloatKeyC* pN = key(q);
		int64_t tp = pP->m_i32Time;
		const int64_t tk = pK->m_i32Time;
		int64_t tn = pN->m_i32Time;
		// Across the seam the neighbours move by one key range.
		if (tn <= tp)
			tn += i64Range;
		if (tp >= tk)
			tp -= i64Range;
		if (tn == tp) {
			// Keys at one time have no slope to follow.
			for (int32_t c = 0; c < i32Channels; c++) {
				set_in_tan(pK, c, 0.0f);
				set_out_tan(pK, c, 0.0f);
			}
			return;
		}
		// fp and fn compare each neighbour gap with their mean. For keys at 0, 10 and 30, d = 15,
		// fp = 10/15 and fn = 20/15; evenly spaced keys give 1 for both.
		const float d = (float)(tn - tp) / 2.0f;
		float fp = (float)(tk - tp) / d;
		float fn = (float)(tn - tk) / d;
		const float C = pK->m_fCont;
		const float B = pK->m_fBias;
		const float c = std::fabs(C);
		// A nonzero continuity pulls both factors toward 1, and with |C| = 1 each is exactly 1
		// whatever the spacing.
		fp = fp + c - c * fp;
		fn = fn + c - c * fn;
		const float m = (1.0f - pK->m_fTension) / 2.0f;
		for (int32_t ch = 0; ch < i32Channels; ch++) {
			const float dp = value(pK, ch) - value(pP, ch);
			const float dn = value(pN, ch) - value(pK, ch);
			// Continuity and bias weight the incoming and outgoing differences. With C = B = 0,
			// each tangent is the mean of the two differences times (1 - tension) and fp or fn.
			set_in_tan(pK, ch, fp * m * ((1.0f - C) * (1.0f + B) * dp + (1.0f + C) * (1.0f - B) * dn));
			set_out_tan(pK, ch, fn * m * ((1.0f + C) * (1.0f + B) * dp + (1.0f - C) * (1.0f - B) * dn));
		}
	};

	// With two smooth keys, both tangents equal the chord times (1 - tension). For values 0 and 10
	// at tension 0, both are 10 and the Hermite sum reduces to 10 * e, a straight line.
	if (n == 2 && smooth(0) && smooth(1)) {
		FloatKeyC* p0 = key(0);
		FloatKeyC* p1 = key(1);
		for (int32_t c = 0; c < i32Channels; c++) {
			const float d = value(p1, c) - value(p0, c);
			set_out_tan(p0, c, (1.0f - p0->m_fTension) * d);
			set_in_tan(p1, c, (1.0f - p1->m_fTension) * d);
		}
		return;
	}
	// The passes run in this order because start_out reads in tangents and end_in reads out
	// tangents that earlier passes have set.
	for (size_t i = 1; i + 1 < n; i++) {
		if (smooth(i))
			tcb(i, i - 1, i + 1);
	}
	for (size_t i = 0; i + 1 < n; i++) {
		if (!smooth(i) && smooth(i + 1))
			start_out(i, i + 1);
	}
	if (smooth(0)) {
		// On a loop the key before the first is the one before the last,
		// as the last coincides with the first.
		if (m_i32StartOrt == Loop)
			tcb(0, n - 2, 1);
		else
			start_out(0, 1);
	}
	for (size_t i = 1; i < n; i++) {
		if (!smooth(i) && smooth(i - 1))
			end_in(i - 1, i);
	}
	if (smooth(n - 1)) {
		// This mirrors the start: key 1 follows the last key, and tcb moves its time one range
		// later.
		if (m_i32EndOrt == Loop)
			tcb(n - 1, n - 2, 1);
		else
			end_in(n - 2, n - 1);
	}
}

void ControllerC::get_file_at(FileHandleC** pFile, int32_t* pLocalTime, int32_t i32Time) const
{
	FileHandleC* pResult = nullptr;
	int32_t i32Local = 0;
	// Non-file controllers and empty lists yield a null file and local time 0.
	if (key_kind(m_i32Type) == KIND_FILE && !m_rKeys.empty()) {
		int64_t t = i32Time;
		size_t i = 0;
		if (m_rKeys.size() > 1) {
			const int64_t i64Min = m_rKeys.front()->m_i32Time;
			const int64_t i64Max = m_rKeys.back()->m_i32Time;
			bool bPicked = false;
			if (t < i64Min) {
				// Wraps as evaluate does. Without wrapping, a time before the first key keeps
				// index 0 and the time as given.
				if (wraps(m_i32StartOrt) && i64Max > i64Min)
					t = i64Max + (t - i64Min) % (i64Max - i64Min);
				else
					bPicked = true;
			}
			if (!bPicked && t >= i64Max) {
				if (wraps(m_i32EndOrt) && i64Max > i64Min) {
					t = i64Min + (t - i64Min) % (i64Max - i64Min);
				} else {
					i = m_rKeys.size() - 1;
					bPicked = true;
				}
			}
			if (!bPicked)
				i = key_in_effect(m_rKeys.items(), t);
		}
		const FileKeyC* pKey = static_cast<const FileKeyC*>(m_rKeys[i]);
		pResult = pKey->m_pFile;
		// The local time is the time since the key plus its offset, times its scale: a key at 100
		// with offset 0 and scale 2 gives 60 at t = 130. Before the first key on Constant, the
		// span is negative.
		const float fSpan = (float)(t - pKey->m_i32Time + pKey->m_i32TimeOffset);
		i32Local = trunc_to_i32(pKey->m_fTimeScale * fSpan);
	}
	if (pFile)
		*pFile = pResult;
	if (pLocalTime)
		*pLocalTime = i32Local;
}

void ControllerC::get_color_value(ColorC* pOut, int32_t i32Time) const
{
	// Zeroed to MAX_CHANNELS, so channels the type lacks read as 0; a float controller leaves G, B
	// and A at 0.
	float rValues[MAX_CHANNELS] = { 0.0f, 0.0f, 0.0f, 0.0f };
	evaluate(rValues, i32Time);
	pOut->m_fR = rValues[0];
	pOut->m_fG = rValues[1];
	pOut->m_fB = rValues[2];
	pOut->m_fA = rValues[3];
}

void ControllerC::get_vector3_value(Vector3C* pOut, int32_t i32Time) const
{
	float rValues[MAX_CHANNELS] = { 0.0f, 0.0f, 0.0f, 0.0f };
	evaluate(rValues, i32Time);
	pOut->x = rValues[0];
	pOut->y = rValues[1];
	pOut->z = rValues[2];
}

void ControllerC::get_vector2_value(Vector2C* pOut, int32_t i32Time) const
{
	float rValues[MAX_CHANNELS] = { 0.0f, 0.0f, 0.0f, 0.0f };
	evaluate(rValues, i32Time);
	pOut->x = rValues[0];
	pOut->y = rValues[1];
}

void ControllerC::get_float_value(float* pOut, int32_t i32Time) const
{
	float rValues[MAX_CHANNELS] = { 0.0f, 0.0f, 0.0f, 0.0f };
	evaluate(rValues, i32Time);
	*pOut = rValues[0];
}

void ControllerC::get_int_value(int32_t* pOut, int32_t i32Time) const
{
	float rValues[MAX_CHANNELS] = { 0.0f, 0.0f, 0.0f, 0.0f };
	evaluate(rValues, i32Time);
	*pOut = trunc_to_i32(rValues[0]);
}

void ControllerC::evaluate(float* pOut, int32_t i32Time) const
{
	// Capped at MAX_CHANNELS, so a buffer of that size, as in the getters above, is never overrun.
	const int32_t i32Channels = std::min<int32_t>(m_i32ChannelCount, MAX_CHANNELS);
	const size_t n = m_rKeys.size();
	// Copies a key's values; channels the key lacks read as 0.
	auto take = [pOut, i32Channels](const KeyC* pKey) {
		const FloatKeyC* pFloat = static_cast<const FloatKeyC*>(pKey);
		const int32_t i32Have = std::min(pFloat->m_i32Channels, i32Channels);
		int32_t c = 0;
		for (; c < i32Have; c++)
			pOut[c] = pFloat->m_pData[c];
		for (; c < i32Channels; c++)
			pOut[c] = 0.0f;
	};
	if (n == 0 || key_kind(m_i32Type) != KIND_FLOAT) {
		for (int32_t c = 0; c < i32Channels; c++)
			pOut[c] = 0.0f;
		return;
	}
	// A single key holds its value at every time.
	if (n == 1) {
		take(m_rKeys[0]);
		return;
	}

	// Wide arithmetic: a time far outside the keys must not overflow.
	int64_t t = i32Time;
	const int64_t i64Min = m_rKeys.front()->m_i32Time;
	const int64_t i64Max = m_rKeys.back()->m_i32Time;
	// For keys at 0 and 100 with Repeat at both ends, t = -30 becomes 100 + (-30 % 100) = 70, and
	// t = 250 becomes 0 + 250 % 100 = 50.
	if (t < i64Min) {
		if (!wraps(m_i32StartOrt) || i64Max <= i64Min) {
			take(m_rKeys.front());
			return;
		}
		// The remainder follows the dividend: t lands in (min, max].
		t = i64Max + (t - i64Min) % (i64Max - i64Min);
	}
	if (t >= i64Max) {
		if (!wraps(m_i32EndOrt) || i64Max <= i64Min) {
			take(m_rKeys.back());
			return;
		}
		t = i64Min + (t - i64Min) % (i64Max - i64Min);
	}
	// A time wrapped onto the first key, as t = -100 becomes 100 and then 0 with both ends
	// wrapping, takes the first key here.
	if (t <= i64Min) {
		take(m_rKeys.front());
		return;
	}

	// The first key later than t.
	size_t i = std::upper_bound(m_rKeys.begin(), m_rKeys.end(), t,
				   [](int64_t v, const KeyC* pKey) { return v < pKey->m_i32Time; }) -
		m_rKeys.begin();
	// With min < t < max the index already lies in 1 to n - 1; the clamp guards the two reads
	// below.
	if (i < 1)
		i = 1;
	else if (i > n - 1)
		i = n - 1;
	const FloatKeyC* pPrev = static_cast<const FloatKeyC*>(m_rKeys[i - 1]);
	const FloatKeyC* pNext = static_cast<const FloatKeyC*>(m_rKeys[i]);
	const int64_t i64Span = (int64_t)pNext->m_i32Time - pPrev->m_i32Time;
	// A Hold key, or two keys at one time, gives a step to the earlier key's values.
	if ((pPrev->m_i32Flags & KeyC::Hold) || i64Span <= 0) {
		take(pPrev);
		return;
	}
	// For keys at 10 and 30 and t = 15, u = 5 / 20 = 0.25 before easing.
	const float u = (float)(t - pPrev->m_i32Time) / (float)i64Span;
	const float e = ease(u, pPrev->m_fEaseOut, pNext->m_fEaseIn);
	const int32_t i32Have = std::min(std::min(pPrev->m_i32Channels, pNext->m_i32Channels), i32Channels);
	const float* p0 = pPrev->m_pData;
	const float* p1 = pNext->m_pData;
	int32_t c = 0;
	// A straight line needs the earlier key Linear and the later Linear or Hold. Every other pair
	// uses the Hermite curve with the earlier key's out tangent and the later key's in tangent.
	if ((pPrev->m_i32Flags & KeyC::Linear) && (pNext->m_i32Flags & (KeyC::Linear | KeyC::Hold))) {
		for (; c < i32Have; c++)
			pOut[c] = p0[c] + e * (p1[c] - p0[c]);
	} else {
		float h[4];
		hermite_basis(e, h);
		const float* pOutTan = p0 + 2 * pPrev->m_i32Channels;
		const float* pInTan = p1 + pNext->m_i32Channels;
		for (; c < i32Have; c++)
			pOut[c] = h[0] * p0[c] + h[1] * p1[c] + h[2] * pOutTan[c] + h[3] * pInTan[c];
	}
	// Channels missing from either key come out as 0.
	for (; c < i32Channels; c++)
		pOut[c] = 0.0f;
}

int32_t ControllerC::get_min_time() const
{
	// An empty controller reports 0 for both ends.
	return m_rKeys.empty() ? 0 : m_rKeys.front()->m_i32Time;
}

int32_t ControllerC::get_max_time() const
{
	return m_rKeys.empty() ? 0 : m_rKeys.back()->m_i32Time;
}

int32_t ControllerC::get_type() const
{
	return m_i32Type;
}

void ControllerC::set_type(int32_t i32Type)
{
	static const int32_t s_rChannels[7] = { 0, 1, 1, 2, 3, 4, 0 };
	// Channels per type, indexed by type: none and file have none and colour has four. An unknown
	// type keeps the current count.
	const int32_t i32Channels = (i32Type >= 0 && i32Type <= TYPE_FILE) ? s_rChannels[i32Type] : m_i32ChannelCount;
	// Held keys must keep fitting: a type that needs another key class or
	// channel count would have evaluation read keys as what they are not.
	if (!m_rKeys.empty() && (key_kind(i32Type) != key_kind(m_i32Type) || i32Channels != m_i32ChannelCount))
		return;
	m_i32Type = i32Type;
	m_i32ChannelCount = i32Channels;
}

int32_t ControllerC::get_channel_count() const
{
	return m_i32ChannelCount;
}
