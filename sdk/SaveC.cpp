#include "sdk/SaveC.h"

#include <climits>
#include <cstring>

namespace {

const size_t kBufferSize = 64 * 1024;
const size_t kMaxText = 65535;

void put_u32(uint8_t* p, uint32_t v)
{
	p[0] = (uint8_t)v;
	p[1] = (uint8_t)(v >> 8);
	p[2] = (uint8_t)(v >> 16);
	p[3] = (uint8_t)(v >> 24);
}

}

SaveC::SaveC()
	: m_ui32Error(IO_OK), m_i32ChunkStart(0), m_i32ChunkEnd(0), m_i32Depth(0),
	  m_i64BufferPos(0)
{
}

SaveC::~SaveC()
{
	close();
}

uint32_t SaveC::open(const char* szPath, const uint8_t* pSignature, uint32_t ui32SignatureLen)
{
	if (m_rFile.is_open() || !szPath || !szPath[0] || m_rFile.open(szPath) != SafeFileWriter::RESULT_OK) {
		m_ui32Error = IO_NOTOPEN;
		return IO_NOTOPEN;
	}
	m_rPosStack.clear();
	m_i32Depth = 0;
	m_rBuffer.clear();
	m_rBuffer.reserve(kBufferSize);
	m_i64BufferPos = 0;

	if (ui32SignatureLen && pSignature) {
		m_rBuffer.insert(m_rBuffer.end(), pSignature, pSignature + ui32SignatureLen);
		if (!flush_buffer()) {
			m_ui32Error = IO_WRITEERROR;
			return IO_WRITEERROR;
		}
	}
	return IO_OK;
}

uint32_t SaveC::close()
{
	if (!m_rFile.is_open())
		return m_ui32Error;

	bool bOk = m_ui32Error == IO_OK && flush_buffer();
	m_rBuffer.clear();
	m_rBuffer.shrink_to_fit();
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
	if (m_rBuffer.empty())
		return true;
	const bool bOk = m_rFile.write(m_rBuffer.data(), m_rBuffer.size()) == SafeFileWriter::RESULT_OK;
	m_i64BufferPos = m_rFile.get_size();
	m_rBuffer.clear();
	return bOk;
}

uint32_t SaveC::begin_chunk(uint32_t ui32Id, uint32_t ui32Version)
{
	if (m_ui32Error)
		return m_ui32Error;
	if (!m_rFile.is_open()) {
		m_ui32Error = IO_NOTOPEN;
		return IO_NOTOPEN;
	}
	const int64_t i64Pos = get_position();
	uint8_t rHeader[12];
	put_u32(rHeader, ui32Id);
	put_u32(rHeader + 4, ui32Version);
	put_u32(rHeader + 8, 0);
	const uint32_t ui32Result = write(rHeader, sizeof(rHeader));
	if (ui32Result)
		return ui32Result;
	m_rPosStack.push_back((long)i64Pos);
	m_i32Depth++;
	return IO_OK;
}

uint32_t SaveC::end_chunk()
{
	if (m_ui32Error)
		return m_ui32Error;
	if (!m_rFile.is_open()) {
		m_ui32Error = IO_NOTOPEN;
		return IO_NOTOPEN;
	}
	if (m_i32Depth <= 0 || m_rPosStack.empty()) {
		m_ui32Error = IO_WRITEERROR;
		return IO_WRITEERROR;
	}
	m_i32ChunkStart = m_rPosStack.back();
	m_rPosStack.pop_back();
	m_i32Depth--;
	m_i32ChunkEnd = (long)get_position();
	const int64_t i64Size = (int64_t)m_i32ChunkEnd - (int64_t)m_i32ChunkStart;
	// A size that does not fit its field would make the file unreadable.
	if (i64Size > (int64_t)UINT32_MAX) {
		m_ui32Error = IO_WRITEERROR;
		return IO_WRITEERROR;
	}
	const int64_t i64Field = (int64_t)m_i32ChunkStart + 8;
	if (i64Field >= m_i64BufferPos) {
		put_u32(&m_rBuffer[(size_t)(i64Field - m_i64BufferPos)], (uint32_t)i64Size);
		return IO_OK;
	}
	// The header already went to the file: patch it there.
	uint8_t rSize[4];
	put_u32(rSize, (uint32_t)i64Size);
	if (m_rFile.write_at(i64Field, rSize, 4) != SafeFileWriter::RESULT_OK) {
		m_ui32Error = IO_WRITEERROR;
		return IO_WRITEERROR;
	}
	return IO_OK;
}

uint32_t SaveC::write(const void* pBuffer, uint32_t ui32Len)
{
	if (m_ui32Error)
		return m_ui32Error;
	if (!m_rFile.is_open()) {
		m_ui32Error = IO_NOTOPEN;
		return IO_NOTOPEN;
	}
	if (!ui32Len)
		return IO_OK;
	const uint8_t* pBytes = static_cast<const uint8_t*>(pBuffer);
	m_rBuffer.insert(m_rBuffer.end(), pBytes, pBytes + ui32Len);
	if (m_rBuffer.size() >= kBufferSize && !flush_buffer()) {
		m_ui32Error = IO_WRITEERROR;
		return IO_WRITEERROR;
	}
	return IO_OK;
}

uint32_t SaveC::write_str(const char* szText)
{
	if (m_ui32Error)
		return m_ui32Error;
	if (!m_rFile.is_open()) {
		m_ui32Error = IO_NOTOPEN;
		return IO_NOTOPEN;
	}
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

uint32_t SaveC::write_u8(uint8_t v)
{
	return write(&v, 1);
}

uint32_t SaveC::write_u16(uint16_t v)
{
	const uint8_t p[2] = { (uint8_t)v, (uint8_t)(v >> 8) };
	return write(p, 2);
}

uint32_t SaveC::write_u32(uint32_t v)
{
	uint8_t p[4];
	put_u32(p, v);
	return write(p, 4);
}

uint32_t SaveC::write_i32(int32_t v)
{
	return write_u32((uint32_t)v);
}

uint32_t SaveC::write_f32(float v)
{
	uint32_t u;
	static_assert(sizeof(u) == sizeof(v), "f32 is 32 bits");
	memcpy(&u, &v, sizeof(u));
	return write_u32(u);
}

uint32_t SaveC::write_f64(double v)
{
	uint64_t u;
	static_assert(sizeof(u) == sizeof(v), "f64 is 64 bits");
	memcpy(&u, &v, sizeof(u));
	uint8_t p[8];
	put_u32(p, (uint32_t)u);
	put_u32(p + 4, (uint32_t)(u >> 32));
	return write(p, 8);
}
