#pragma once
// Saving model objects to scratch files and reading them back.
#include <cstring>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "common/ByteIO.h"
#include "sdk/EditableC.h"
#include "sdk/LoadC.h"
#include "sdk/PluginClassRegistryC.h"
#include "sdk/SaveC.h"

typedef ByteVec Bytes;

const uint8_t kSceneSig[4] = { 'V', 'K', 'S', 'T' };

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

