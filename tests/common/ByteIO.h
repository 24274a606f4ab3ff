#pragma once
// Bytes of files for the tests: whole files read and written, and
// little-endian fields and chunks put together by hand, as the stream
// format lays them out, for files a writer would never produce.
#include <cstdint>
#include <string>
#include <vector>

typedef std::vector<uint8_t> ByteVec;

ByteVec read_file(const std::string& sPath);
// The file's bytes as a string, for comparing whole files.
std::string read_file_text(const std::string& sPath);
void write_file(const std::string& sPath, const void* pData, size_t uiSize);
void write_file(const std::string& sPath, const ByteVec& rBytes);
void write_file(const std::string& sPath, const std::string& sBytes);

void put_u8(ByteVec& r, uint8_t v);
void put_u16(ByteVec& r, uint16_t v);
void put_u32(ByteVec& r, uint32_t v);
void put_i32(ByteVec& r, int32_t v);
void put_f32(ByteVec& r, float f);
void put_f64(ByteVec& r, double d);
// A 16-bit length and the bytes, without terminator.
void put_str(ByteVec& r, const std::string& s);
// A chunk header: id, version and a size that counts the 12-byte header.
void put_header(ByteVec& r, uint32_t ui32Id, uint32_t ui32Version, uint32_t ui32Size);
// A whole chunk: header with the true size, then the payload.
void put_chunk(ByteVec& r, uint32_t ui32Id, uint32_t ui32Version, const ByteVec& rPayload);

// The same, field by field in one expression.
class ByteBuilder
{
public:
	ByteBuilder& u8(uint8_t v) { return put(put_u8, v); }
	ByteBuilder& u16(uint16_t v) { return put(put_u16, v); }
	ByteBuilder& u32(uint32_t v) { return put(put_u32, v); }
	ByteBuilder& i32(int32_t v) { return put(put_i32, v); }
	ByteBuilder& f32(float v) { return put(put_f32, v); }
	ByteBuilder& f64(double v) { return put(put_f64, v); }
	ByteBuilder& str(const std::string& s)
	{
		put_str(m_r, s);
		return *this;
	}
	ByteBuilder& raw(const std::string& s)
	{
		m_r.insert(m_r.end(), s.begin(), s.end());
		return *this;
	}
	ByteBuilder& chunk(uint32_t ui32Id, uint32_t ui32Version, const ByteBuilder& rPayload)
	{
		put_chunk(m_r, ui32Id, ui32Version, rPayload.m_r);
		return *this;
	}
	const ByteVec& vec() const { return m_r; }
	std::string bytes() const { return std::string(m_r.begin(), m_r.end()); }

private:
	template <class T> ByteBuilder& put(void (*fPut)(ByteVec&, T), T v)
	{
		fPut(m_r, v);
		return *this;
	}

	ByteVec m_r;
};
