/*
 * Stores a key's time and flags, copied together by copy and restore. Saving writes layout 2: a
 * version byte, the time as i32 and the flags as one byte. Loading accepts layout 1, whose extra
 * floats are read and dropped, as well as layout 2.
 */
#include "sdk/KeyC.h"

#include "sdk/ChunkLoop.h"
#include "sdk/LoadC.h"
#include "sdk/SaveC.h"

KeyC::KeyC() : m_i32Flags(0), m_i32Time(0)
{
}

KeyC::KeyC(EditableC* pSnapshotSource) : EditableC(pSnapshotSource), m_i32Flags(0), m_i32Time(0)
{
}

KeyC::~KeyC()
{
}

DataBlockC* KeyC::create()
{
	return new KeyC;
}

EditableC* KeyC::create(EditableC* pSource)
{
	return new KeyC(pSource);
}

void KeyC::copy(EditableC* pSource)
{
	KeyC* pKey = static_cast<KeyC*>(pSource);
	m_i32Time = pKey->m_i32Time;
	m_i32Flags = pKey->m_i32Flags;
}

void KeyC::restore(EditableC* pSource)
{
	// Calls KeyC's own copy by name, so a derived class's copy is not reached from here.
	KeyC::copy(pSource);
}

uint32_t KeyC::save(SaveC* pSave)
{
	pSave->write_u8(2);
	pSave->write_i32(m_i32Time);
	// Keeps bits 1 to 7 only: flags 0x13 are written as 0x12, dropping Selected and anything above
	// the byte.
	pSave->write_u8((uint8_t)(m_i32Flags & 0xFE));
	return pSave->get_error();
}

uint32_t KeyC::load(LoadC* pLoad)
{
	uint8_t ui8Version = 0;
	uint32_t ui32Result = pLoad->read_u8(ui8Version);
	if (ui32Result)
		return ui32Result;
	if (ui8Version == 1) {
		// The first layout carried values a plain key has no use for.
		uint8_t ui8Count = 0;
		ui32Result = pLoad->read_u8(ui8Count);
		// Layout 1 stores a count byte and that many floats: a count of 3 skips 12 bytes.
		for (uint32_t i = 0; !ui32Result && i < ui8Count; i++) {
			float fDropped = 0.0f;
			ui32Result = pLoad->read_f32(fDropped);
		}
		if (ui32Result)
			return ui32Result;
	} else if (ui8Version != 2) {
		// The key keeps what it had; the change it stored is lost.
		return pass_over_unknown(pLoad);
	}
	int32_t i32Time = 0;
	uint8_t ui8Flags = 0;
	// Time and flags are assigned only after both were read, so a short read leaves the key
	// unchanged.
	if ((ui32Result = pLoad->read_i32(i32Time)) != 0 || (ui32Result = pLoad->read_u8(ui8Flags)) != 0)
		return ui32Result;
	m_i32Time = i32Time;
	// A loaded key is never selected.
	m_i32Flags = ui8Flags & ~Selected;
	return 0;
}

int32_t KeyC::get_time() const
{
	return m_i32Time;
}

void KeyC::set_time(int32_t i32Time)
{
	m_i32Time = i32Time;
}

void KeyC::set_flags(int32_t i32Flags)
{
	m_i32Flags = i32Flags;
}

void KeyC::add_flags(int32_t i32Flags)
{
	m_i32Flags |= i32Flags;
}

void KeyC::clear_flags(int32_t i32Flags)
{
	m_i32Flags &= ~i32Flags;
}

void KeyC::toggle_flags(int32_t i32Flags)
{
	m_i32Flags ^= i32Flags;
}

int32_t KeyC::get_flags() const
{
	return m_i32Flags;
}
