#pragma once
#include <string>
#include <vector>

#include "sdk/ClassIdC.h"

class PluginClassRegistryC;
namespace PluginClass
{
	class ClassDescC;
}

// The import dialog's filters: one per importer class (class type 2) in
// registry order, then "All Formats" (every importer's extensions) and
// "All Files". The text is in the dialog's classic form, closed by "||".
struct ImportFilterS
{
	std::string m_sText;
	// The registry index each class filter stands for, in filter order.
	std::vector<int> m_rClassIndices;
	// Class filters plus the two "All" filters.
	int FilterCount() const { return (int)m_rClassIndices.size() + 2; }
};

ImportFilterS BuildImportFilter(PluginClassRegistryC* pRegistry);
// "Name(*.a;*.b)|*.a;*.b|" for every registered class with this id: the
// filter the "Replace With" dialog offers.
std::string BuildReplaceFilter(PluginClassRegistryC* pRegistry, const ClassIdC& rClass);
// The classic filter text as a wx file dialog takes it: without the closing
// "||", "*.*" as "*", and each "*.ext" with its upper-case spelling too (GTK
// matches patterns with case).
std::string ToWxFilter(const std::string& sText);
// The registry indices of the importer classes that claim the file's
// extension, compared without case.
std::vector<int> FindImporters(PluginClassRegistryC* pRegistry, const std::string& sPath);
// "Name (*.a, *.b)": a row of the "Choose Importer" dialog.
std::string ImporterRowText(PluginClass::ClassDescC* pDesc);
// The dialog's filter index (from 0) for the remembered "LastImportExt"
// (from 1); a stale value is clamped into the filters there are.
int ImportFilterIndex(long lLastImportExt, const ImportFilterS& rFilter);
