#pragma once
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "sdk/SafeFileWriter.h"

// Stream status codes shared by SaveC and LoadC. Plain constants rather than
// an enum, so `code == IO_END ? IO_OK : code` mixes no types.
constexpr uint32_t IO_OK = 0;
constexpr uint32_t IO_END = 1;          // no further chunk in the enclosing chunk; sticky: whole file read
constexpr uint32_t IO_EOF = 2;          // end of file while looking for a chunk header
constexpr uint32_t IO_NOTOPEN = 3;      // not open, no chunk open, or cannot open
constexpr uint32_t IO_WRITEERROR = 4;   // a write failed, or a chunk ended that was never begun
constexpr uint32_t IO_READERROR = 5;    // short read or malformed header
constexpr uint32_t IO_BADSIGNATURE = 6; // the file does not begin with the signature

// Writes the chunked binary container: a signature, then nested sized chunks
// with 12-byte little-endian headers whose size counts the header.
// Writes go through a SafeFileWriter: close() puts the file in place only
// when everything succeeded, so a failed save never destroys the previous file.
class SaveC
{
public:
	SaveC();
	virtual ~SaveC();

	virtual uint32_t open(const char* szPath, const uint8_t* pSignature, uint32_t ui32SignatureLen);
	virtual uint32_t close();
	virtual uint32_t begin_chunk(uint32_t ui32Id, uint32_t ui32Version);
	virtual uint32_t end_chunk();
	virtual uint32_t write(const void* pBuffer, uint32_t ui32Len);
	virtual uint32_t write_str(const char* szText);
	virtual uint32_t get_error() const;

	// Little-endian field helpers: into the buffer while it has room,
	// through write() otherwise.
	uint32_t write_u8(uint8_t v) { return put_field((uint64_t)v, 1); }
	uint32_t write_u16(uint16_t v) { return put_field((uint64_t)v, 2); }
	uint32_t write_u32(uint32_t v) { return put_field((uint64_t)v, 4); }
	uint32_t write_i32(int32_t v) { return put_field((uint64_t)(uint32_t)v, 4); }
	uint32_t write_f32(float v)
	{
		uint32_t u;
		static_assert(sizeof(u) == sizeof(v), "f32 is 32 bits");
		memcpy(&u, &v, sizeof(u));
		return put_field((uint64_t)u, 4);
	}
	uint32_t write_f64(double v)
	{
		uint64_t u;
		static_assert(sizeof(u) == sizeof(v), "f64 is 64 bits");
		memcpy(&u, &v, sizeof(u));
		return put_field(u, 8);
	}

private:
	SaveC(const SaveC&) = delete;
	SaveC& operator=(const SaveC&) = delete;

	// The low uBytes bytes of v, least significant first. A field is the
	// most frequent write by far: it costs a copy, not a call per byte.
	uint32_t put_field(uint64_t v, size_t uBytes)
	{
		if ((size_t)(m_pLimit - m_pCursor) < uBytes)
			return write_field(v, uBytes);
		for (size_t i = 0; i < uBytes; i++)
			m_pCursor[i] = (uint8_t)(v >> (8 * i));
		m_pCursor += uBytes;
		return IO_OK;
	}
	uint32_t write_field(uint64_t v, size_t uBytes);
	uint32_t fail(uint32_t ui32Error);
	bool flush_buffer();
	int64_t get_position() const { return m_i64BufferPos + (m_pCursor - m_pBuffer.get()); }

	SafeFileWriter m_rFile;
	uint32_t m_ui32Error;
	long m_i32ChunkStart;
	long m_i32ChunkEnd;
	std::vector<long> m_rPosStack;
	int32_t m_i32Depth;
	// Bytes not yet handed to the file, so sizes of recent chunks are
	// patched in memory instead of in the file. Writes copy to m_pCursor
	// while it is below m_pLimit; both are the same while no file is open
	// or after a failure, so every write takes the checked way then.
	std::unique_ptr<uint8_t[]> m_pBuffer;
	uint8_t* m_pCursor;
	uint8_t* m_pLimit;
	// File offset of the buffer's first byte.
	int64_t m_i64BufferPos;
};
