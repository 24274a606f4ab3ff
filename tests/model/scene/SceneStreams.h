#pragma once
// Saving model objects to scratch files and reading them back.
#include <cstring>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "sdk/EditableC.h"
#include "sdk/LoadC.h"
#include "sdk/PluginClassRegistryC.h"
#include "sdk/SaveC.h"

typedef std::vector<uint8_t> Bytes;

const uint8_t kSceneSig[4] = { 'V', 'K', 'S', 'T' };

inline Bytes read_file(const std::string& sPath)
{
	std::ifstream f(sPath, std::ios::binary);
	return Bytes(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
}

// Writes a file through the stream; the writer's code is returned.
inline uint32_t write_stream(const std::string& sPath, const std::function<void(SaveC&)>& rWriter)
{
	SaveC rSave;
	if (rSave.open(sPath.c_str(), kSceneSig, sizeof(kSceneSig)) != IO_OK)
		return rSave.get_error();
	rWriter(rSave);
	const uint32_t r = rSave.get_error();
	rSave.close();
	return r;
}

// An object saved at the top level of a file.
inline uint32_t save_object(const std::string& sPath, EditableC& rObject)
{
	uint32_t ui32Result = IO_OK;
	const uint32_t r = write_stream(sPath, [&](SaveC& rSave) { ui32Result = rObject.save(&rSave); });
	return r != IO_OK ? r : ui32Result;
}

// The file's bytes after the signature.
inline Bytes payload(const std::string& sPath)
{
	Bytes rAll = read_file(sPath);
	if (rAll.size() < sizeof(kSceneSig))
		return Bytes();
	return Bytes(rAll.begin() + sizeof(kSceneSig), rAll.end());
}

// A load stream opened on a file, for objects read at the top level.
inline std::unique_ptr<LoadC> open_stream(const std::string& sPath, PluginClassRegistryC* pRegistry)
{
	std::unique_ptr<LoadC> pLoad(new LoadC(pRegistry));
	if (pLoad->open(sPath.c_str(), kSceneSig, sizeof(kSceneSig)) != IO_OK)
		return nullptr;
	return pLoad;
}

// Little-endian byte builders for expected files.
inline void put_u16(Bytes& r, uint16_t v)
{
	r.push_back((uint8_t)v);
	r.push_back((uint8_t)(v >> 8));
}
inline void put_u32(Bytes& r, uint32_t v)
{
	for (int i = 0; i < 4; i++)
		r.push_back((uint8_t)(v >> (8 * i)));
}
inline void put_f32(Bytes& r, float f)
{
	uint32_t v;
	static_assert(sizeof(v) == sizeof(f), "f32");
	memcpy(&v, &f, sizeof(v));
	put_u32(r, v);
}
inline void put_str(Bytes& r, const char* sz)
{
	const size_t n = strlen(sz);
	put_u16(r, (uint16_t)n);
	r.insert(r.end(), sz, sz + n);
}
inline void put_header(Bytes& r, uint32_t ui32Id, uint32_t ui32Version, uint32_t ui32Size)
{
	put_u32(r, ui32Id);
	put_u32(r, ui32Version);
	put_u32(r, ui32Size);
}
