#pragma once
// Byte building, saving and loading through real files for the animation
// tests.
#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "common/TempDir.h"
#include "sdk/EditableC.h"
#include "sdk/LoadC.h"
#include "sdk/SaveC.h"

namespace anim_test {

typedef std::vector<uint8_t> Bytes;

const uint8_t kSig[4] = { 'A', 'N', 'I', 'M' };

inline void put_u8(Bytes& r, uint8_t v)
{
	r.push_back(v);
}

inline void put_u32(Bytes& r, uint32_t v)
{
	for (int i = 0; i < 4; i++)
		r.push_back((uint8_t)(v >> (8 * i)));
}

inline void put_i32(Bytes& r, int32_t v)
{
	put_u32(r, (uint32_t)v);
}

inline void put_f32(Bytes& r, float f)
{
	uint32_t u;
	std::memcpy(&u, &f, 4);
	put_u32(r, u);
}

// A whole chunk: header (size counts the header) and payload.
inline void put_chunk(Bytes& r, uint32_t ui32Id, uint32_t ui32Version, const Bytes& rPayload)
{
	put_u32(r, ui32Id);
	put_u32(r, ui32Version);
	put_u32(r, (uint32_t)(12 + rPayload.size()));
	r.insert(r.end(), rPayload.begin(), rPayload.end());
}

// Saves the object at the top level of a file; returns the bytes after the
// signature.
inline Bytes save_bytes(EditableC* pObject, uint32_t* pResult = nullptr)
{
	TempDir rDir;
	const std::string sPath = rDir.file("out.bin");
	SaveC rSave;
	rSave.open(sPath.c_str(), kSig, 4);
	const uint32_t ui32Result = pObject->save(&rSave);
	rSave.close();
	if (pResult)
		*pResult = ui32Result;
	std::ifstream f(sPath, std::ios::binary);
	Bytes rAll((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
	if (rAll.size() < 4)
		return Bytes();
	return Bytes(rAll.begin() + 4, rAll.end());
}

// Loads the object from a file holding the signature and the bytes. The
// stream stays open so its fix-ups can be looked at.
class Loader
{
public:
	explicit Loader(const Bytes& rBytes) : m_rLoad(nullptr)
	{
		const std::string sPath = m_rDir.file("in.bin");
		std::ofstream f(sPath, std::ios::binary | std::ios::trunc);
		f.write(reinterpret_cast<const char*>(kSig), 4);
		f.write(reinterpret_cast<const char*>(rBytes.data()), (std::streamsize)rBytes.size());
		f.close();
		m_ui32Open = m_rLoad.open(sPath.c_str(), kSig, 4);
	}
	uint32_t load(EditableC* pObject) { return m_ui32Open ? m_ui32Open : pObject->load(&m_rLoad); }
	LoadC& stream() { return m_rLoad; }

private:
	TempDir m_rDir;
	LoadC m_rLoad;
	uint32_t m_ui32Open;
};

}
