#include "sdk/SaveC.h"

#include <climits>
#include <cstring>

namespace {

// Large enough that chunk sizes are nearly always patched in memory and the
// file sees few, large writes.
const size_t kBufferSize = 256 * 1024;
const size_t kMaxText = 65535;

// The buffer of the last save on this thread: the next save fills memory
// that is mapped already instead of faulting in fresh pages.
thread_local std::unique_ptr<uint8_t[]> t_pSpareBuffer;

void put_u32(uint8_t* p, uint32_t v)
{
	p[0] = (uint8_t)v;
	p[1] = (uint8_t)(v >> 8);
	p[2] = (uint8_t)(v >> 16);
	p[3] = (uint8_t)(v >> 24);
}

}

SaveC::SaveC()
	: m_ui32Error(IO_OK), m_i32ChunkStart(0), m_i32ChunkEnd(0), m_i32Depth(0), m_pCursor(nullptr),
	  m_pLimit(nullptr), m_i64BufferPos(0)
{
}

SaveC::~SaveC()
{
	close();
}

uint32_t SaveC::fail(uint32_t ui32Error)
{
	m_ui32Error = ui32Error;
	m_pLimit = m_pCursor;
	return ui32Error;
}

uint32_t SaveC::open(const char* szPath, const uint8_t* pSignature, uint32_t ui32SignatureLen)
{
	if (m_rFile.is_open() || !szPath || !szPath[0] || m_rFile.open(szPath) != SafeFileWriter::RESULT_OK)
		return fail(IO_NOTOPEN);
	m_rPosStack.clear();
	m_i32Depth = 0;
	m_pBuffer = t_pSpareBuffer ? std::move(t_pSpareBuffer) : std::unique_ptr<uint8_t[]>(new uint8_t[kBufferSize]);
	m_pCursor = m_pBuffer.get();
	m_pLimit = m_ui32Error == IO_OK ? m_pCursor + kBufferSize : m_pCursor;
	m_i64BufferPos = 0;

	if (ui32SignatureLen && pSignature) {
		if (m_rFile.write(pSignature, ui32SignatureLen) != SafeFileWriter::RESULT_OK)
			return fail(IO_WRITEERROR);
		m_i64BufferPos = m_rFile.get_size();
	}
	return IO_OK;
}

uint32_t SaveC::close()
{
	if (!m_rFile.is_open())
		return m_ui32Error;

	bool bOk = m_ui32Error == IO_OK && flush_buffer();
	t_pSpareBuffer = std::move(m_pBuffer);
	m_pCursor = m_pLimit = nullptr;
	if (bOk)
		bOk = m_rFile.commit() == SafeFileWriter::RESULT_OK;
	else
		m_rFile.abort();
	if (!bOk) {
		if (m_ui32Error == IO_OK)
			m_ui32Error = IO_WRITEERROR;
		return m_ui32Error;
	}
	return IO_OK;
}

bool SaveC::flush_buffer()
{
	const size_t uUsed = (size_t)(m_pCursor - m_pBuffer.get());
	if (!uUsed)
		return true;
	const bool bOk = m_rFile.write(m_pBuffer.get(), uUsed) == SafeFileWriter::RESULT_OK;
	m_i64BufferPos = m_rFile.get_size();
	m_pCursor = m_pBuffer.get();
	return bOk;
}

uint32_t SaveC::begin_chunk(uint32_t ui32Id, uint32_t ui32Version)
{
	if (m_ui32Error)
		return m_ui32Error;
	if (!m_rFile.is_open())
		return fail(IO_NOTOPEN);
	const int64_t i64Pos = get_position();
	if (m_pLimit - m_pCursor >= 12) {
		put_u32(m_pCursor, ui32Id);
		put_u32(m_pCursor + 4, ui32Version);
		put_u32(m_pCursor + 8, 0);
		m_pCursor += 12;
	} else {
		uint8_t rHeader[12];
		put_u32(rHeader, ui32Id);
		put_u32(rHeader + 4, ui32Version);
		put_u32(rHeader + 8, 0);
		const uint32_t ui32Result = write(rHeader, sizeof(rHeader));
		if (ui32Result)
			return ui32Result;
	}
	m_rPosStack.push_back((long)i64Pos);
	m_i32Depth++;
	return IO_OK;
}

uint32_t SaveC::end_chunk()
{
	if (m_ui32Error)
		return m_ui32Error;
	if (!m_rFile.is_open())
		return fail(IO_NOTOPEN);
	if (m_i32Depth <= 0 || m_rPosStack.empty())
		return fail(IO_WRITEERROR);
	m_i32ChunkStart = m_rPosStack.back();
	m_rPosStack.pop_back();
	m_i32Depth--;
	m_i32ChunkEnd = (long)get_position();
	const int64_t i64Size = (int64_t)m_i32ChunkEnd - (int64_t)m_i32ChunkStart;
	// A size that does not fit its field would make the file unreadable.
	if (i64Size > (int64_t)UINT32_MAX)
		return fail(IO_WRITEERROR);
	const int64_t i64Field = (int64_t)m_i32ChunkStart + 8;
	if (i64Field >= m_i64BufferPos) {
		put_u32(m_pBuffer.get() + (i64Field - m_i64BufferPos), (uint32_t)i64Size);
		return IO_OK;
	}
	// The header already went to the file: patch it there.
	uint8_t rSize[4];
	put_u32(rSize, (uint32_t)i64Size);
	if (m_rFile.write_at(i64Field, rSize, 4) != SafeFileWriter::RESULT_OK)
		return fail(IO_WRITEERROR);
	return IO_OK;
}

uint32_t SaveC::write(const void* pBuffer, uint32_t ui32Len)
{
	if (m_ui32Error)
		return m_ui32Error;
	if (!m_rFile.is_open())
		return fail(IO_NOTOPEN);
	if (!ui32Len)
		return IO_OK;
	if ((size_t)(m_pLimit - m_pCursor) < ui32Len) {
		if (!flush_buffer())
			return fail(IO_WRITEERROR);
		// What would fill the buffer goes to the file as it is.
		if (ui32Len >= kBufferSize) {
			if (m_rFile.write(pBuffer, ui32Len) != SafeFileWriter::RESULT_OK)
				return fail(IO_WRITEERROR);
			m_i64BufferPos = m_rFile.get_size();
			return IO_OK;
		}
	}
	// Most writes are a few bytes: a loop costs less than the call.
	const uint8_t* pBytes = static_cast<const uint8_t*>(pBuffer);
	if (ui32Len <= 16) {
		for (uint32_t i = 0; i < ui32Len; i++)
			m_pCursor[i] = pBytes[i];
	} else {
		memcpy(m_pCursor, pBytes, ui32Len);
	}
	m_pCursor += ui32Len;
	return IO_OK;
}

uint32_t SaveC::write_field(uint64_t v, size_t uBytes)
{
	uint8_t p[8];
	for (size_t i = 0; i < uBytes; i++)
		p[i] = (uint8_t)(v >> (8 * i));
	return write(p, (uint32_t)uBytes);
}

uint32_t SaveC::write_str(const char* szText)
{
	if (m_ui32Error)
		return m_ui32Error;
	if (!m_rFile.is_open())
		return fail(IO_NOTOPEN);
	size_t uLen = szText ? strlen(szText) : 0;
	// The length field is 16 bits: a longer text is cut rather than wrapped.
	if (uLen > kMaxText)
		uLen = kMaxText;
	const uint32_t ui32Result = write_u16((uint16_t)uLen);
	if (ui32Result || !uLen)
		return ui32Result;
	return write(szText, (uint32_t)uLen);
}

uint32_t SaveC::get_error() const
{
	return m_ui32Error;
}
