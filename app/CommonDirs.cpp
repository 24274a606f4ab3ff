/*
 * Keeps the common directory lines in a vector that Load fills from a wx configuration and Save
 * writes back, under one count key and one numbered key per line; Add, Change, Delete and the
 * moves change only the vector until the next Save.
 */
#include "app/CommonDirs.h"

#include <utility>

#include <wx/config.h>

namespace {

wxString dir_key(size_t i)
{
	// The index is zero-padded to three digits: index 7 gives "/CommonDirs/Dir007", and from index
	// 1000 the name grows to four digits.
	return wxString::Format("/CommonDirs/Dir%03d", (int)i);
}

const char* const kszDirCount = "/CommonDirs/DirCount";

}

void CommonDirs::Load(wxConfigBase& rConfig)
{
	m_rDirs.clear();
	const long lCount = rConfig.ReadLong(kszDirCount, 0);
	for (long i = 0; i < lCount; i++)
		m_rDirs.emplace_back(rConfig.Read(dir_key((size_t)i), wxString()).utf8_str());
}

void CommonDirs::Save(wxConfigBase& rConfig) const
{
	rConfig.Write(kszDirCount, (long)m_rDirs.size());
	for (size_t i = 0; i < m_rDirs.size(); i++)
		rConfig.Write(dir_key(i), wxString::FromUTF8(m_rDirs[i]));
}

void CommonDirs::Add(const std::string& sDir)
{
	// Inserting at the front shifts every existing line's index up by one.
	m_rDirs.insert(m_rDirs.begin(), sDir);
}

void CommonDirs::Change(int32_t i, const std::string& sDir)
{
	if (has(i))
		m_rDirs[(size_t)i] = sDir;
}

void CommonDirs::Delete(int32_t i)
{
	if (has(i))
		m_rDirs.erase(m_rDirs.begin() + i);
}

int32_t CommonDirs::MoveUp(int32_t i)
{
	if (!has(i))
		return -1;
	if (i == 0)
		return i;
	std::swap(m_rDirs[(size_t)i], m_rDirs[(size_t)i - 1]);
	return i - 1;
}

int32_t CommonDirs::MoveDown(int32_t i)
{
	if (!has(i))
		return -1;
	if (i + 1 == (int32_t)m_rDirs.size())
		return i;
	std::swap(m_rDirs[(size_t)i], m_rDirs[(size_t)i + 1]);
	return i + 1;
}
