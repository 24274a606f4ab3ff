/*
 * Reads and writes whole files in binary mode, and appends little-endian fields to a byte vector.
 * Each wider put is built from two narrower ones, so the low half always comes first. Strings
 * carry a 16-bit length prefix, and a chunk carries a 12-byte header whose size counts that header
 * too.
 */
#include "common/ByteIO.h"

#include <cstring>
#include <fstream>
#include <iterator>

ByteVec read_file(const std::string& sPath)
{
	std::ifstream f(sPath, std::ios::binary);
	// A file that cannot be opened gives an empty range, so the result is an empty vector and no
	// error is reported.
	return ByteVec(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
}

std::string read_file_text(const std::string& sPath)
{
	std::ifstream f(sPath, std::ios::binary);
	return std::string(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
}

void write_file(const std::string& sPath, const void* pData, size_t uiSize)
{
	// trunc replaces any earlier content; a failed open or write is not reported to the caller.
	std::ofstream f(sPath, std::ios::binary | std::ios::trunc);
	f.write(static_cast<const char*>(pData), (std::streamsize)uiSize);
}

void write_file(const std::string& sPath, const ByteVec& rBytes)
{
	write_file(sPath, rBytes.data(), rBytes.size());
}

void write_file(const std::string& sPath, const std::string& sBytes)
{
	write_file(sPath, sBytes.data(), sBytes.size());
}

void put_u8(ByteVec& r, uint8_t v)
{
	r.push_back(v);
}

void put_u16(ByteVec& r, uint16_t v)
{
	// Low byte first: 0x1234 is appended as 34 12.
	put_u8(r, (uint8_t)v);
	put_u8(r, (uint8_t)(v >> 8));
}

void put_u32(ByteVec& r, uint32_t v)
{
	put_u16(r, (uint16_t)v);
	put_u16(r, (uint16_t)(v >> 16));
}

void put_i32(ByteVec& r, int32_t v)
{
	put_u32(r, (uint32_t)v);
}

void put_f32(ByteVec& r, float f)
{
	uint32_t u;
	static_assert(sizeof(u) == sizeof(f), "f32");
	// memcpy takes the float's bit pattern without breaking aliasing rules: 1.0f is appended as 00
	// 00 80 3F.
	std::memcpy(&u, &f, sizeof(u));
	put_u32(r, u);
}

void put_f64(ByteVec& r, double d)
{
	uint64_t u;
	static_assert(sizeof(u) == sizeof(d), "f64");
	std::memcpy(&u, &d, sizeof(u));
	put_u32(r, (uint32_t)u);
	put_u32(r, (uint32_t)(u >> 32));
}

void put_str(ByteVec& r, const std::string& s)
{
	put_u16(r, (uint16_t)s.size());
	r.insert(r.end(), s.begin(), s.end());
}

void put_header(ByteVec& r, uint32_t ui32Id, uint32_t ui32Version, uint32_t ui32Size)
{
	put_u32(r, ui32Id);
	put_u32(r, ui32Version);
	put_u32(r, ui32Size);
}

void put_chunk(ByteVec& r, uint32_t ui32Id, uint32_t ui32Version, const ByteVec& rPayload)
{
	// The size counts the header: a 4-byte payload gives a size of 16.
	put_header(r, ui32Id, ui32Version, (uint32_t)(12 + rPayload.size()));
	r.insert(r.end(), rPayload.begin(), rPayload.end());
}
