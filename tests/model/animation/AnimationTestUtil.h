#pragma once
// Byte building, saving and loading through real files for the animation
// tests.
#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "common/ByteIO.h"
#include "common/TempDir.h"
#include "sdk/EditableC.h"
#include "sdk/LoadC.h"
#include "sdk/SaveC.h"

namespace anim_test {

typedef ByteVec Bytes;

const uint8_t kSig[4] = { 'A', 'N', 'I', 'M' };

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
	const Bytes rAll = read_file(sPath);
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
		std::string sFile(reinterpret_cast<const char*>(kSig), sizeof(kSig));
		sFile.append(rBytes.begin(), rBytes.end());
		write_file(sPath, sFile);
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
