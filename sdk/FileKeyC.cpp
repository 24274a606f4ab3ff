/*
 * A file controller key: KeyC's time and flags, plus a handle it does not own, a time offset and a
 * time scale. copy and restore take the same values, the handle pointer included. A key is stored
 * as a versioned record. Loading fills the handle in later through the stream's fix-up.
 */
#include "sdk/FileKeyC.h"

#include "sdk/FileHandleC.h"
#include "sdk/ChunkLoop.h"
#include "sdk/LoadC.h"
#include "sdk/SaveC.h"

FileKeyC::FileKeyC() : m_i32TimeOffset(0), m_fTimeScale(1.0f), m_pFile(nullptr)
{
	// Both constructors mark the flags as a file key.
	m_i32Flags = FileKey;
}

FileKeyC::FileKeyC(EditableC* pSnapshotSource)
	: KeyC(pSnapshotSource), m_i32TimeOffset(0), m_fTimeScale(1.0f), m_pFile(nullptr)
{
	m_i32Flags = FileKey;
}

FileKeyC::~FileKeyC()
{
}

DataBlockC* FileKeyC::create()
{
	return new FileKeyC;
}

EditableC* FileKeyC::create(EditableC* pSource)
{
	return new FileKeyC(pSource);
}

void FileKeyC::copy(EditableC* pSource)
{
	FileKeyC* pKey = static_cast<FileKeyC*>(pSource);
	m_i32Time = pKey->m_i32Time;
	m_i32Flags = pKey->m_i32Flags;
	m_pFile = pKey->m_pFile;
	m_i32TimeOffset = pKey->m_i32TimeOffset;
	m_fTimeScale = pKey->m_fTimeScale;
}

void FileKeyC::restore(EditableC* pSource)
{
	FileKeyC::copy(pSource);
}

uint32_t FileKeyC::save(SaveC* pSave)
{
	// Record layout: version byte 2, time, the low byte of the flags, offset, scale, then the
	// handle's id or -1.
	pSave->write_u8(2);
	pSave->write_i32(m_i32Time);
	// The lowest flag bit is cleared in the written byte.
	pSave->write_u8((uint8_t)(m_i32Flags & 0xFE));
	pSave->write_i32(m_i32TimeOffset);
	pSave->write_f32(m_fTimeScale);
	pSave->write_i32(m_pFile ? m_pFile->get_id() : -1);
	return pSave->get_error();
}

uint32_t FileKeyC::load(LoadC* pLoad)
{
	uint8_t ui8Version = 0;
	uint32_t ui32Result = pLoad->read_u8(ui8Version);
	// A read error is returned as is.
	if (ui32Result)
		return ui32Result;
	// Any other version is passed over, leaving the key unchanged.
	if (ui8Version != 2)
		return pass_over_unknown(pLoad);
	int32_t i32Time = 0;
	uint8_t ui8Flags = 0;
	int32_t i32Offset = 0;
	float fScale = 1.0f;
	int32_t i32FileIndex = -1;
	// Fields are read into locals first, so a read that fails partway leaves the key's values as
	// they were.
	if ((ui32Result = pLoad->read_i32(i32Time)) != 0 || (ui32Result = pLoad->read_u8(ui8Flags)) != 0 ||
		(ui32Result = pLoad->read_i32(i32Offset)) != 0 || (ui32Result = pLoad->read_f32(fScale)) != 0 ||
		(ui32Result = pLoad->read_i32(i32FileIndex)) != 0)
		return ui32Result;
	m_i32Time = i32Time;
	// Never selected when loaded, and always marked as a file key.
	m_i32Flags = (ui8Flags & ~Selected) | FileKey;
	m_i32TimeOffset = i32Offset;
	m_fTimeScale = fScale;
	// The document points the key at its handle once the file list is read.
	// Only a whole key registers, so its owner may drop a broken one.
	m_pFile = nullptr;
	pLoad->add_file_handle_patch(&m_pFile, i32FileIndex);
	return 0;
}

void FileKeyC::set_file(FileHandleC* pFile)
{
	m_pFile = pFile;
}

FileHandleC* FileKeyC::get_file() const
{
	return m_pFile;
}

void FileKeyC::set_time_scale(float fScale)
{
	m_fTimeScale = fScale;
}

float FileKeyC::get_time_scale() const
{
	return m_fTimeScale;
}

void FileKeyC::set_time_offset(int32_t i32Offset)
{
	m_i32TimeOffset = i32Offset;
}

int32_t FileKeyC::get_time_offset() const
{
	return m_i32TimeOffset;
}
