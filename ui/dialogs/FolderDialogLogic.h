#pragma once
// What the folder and file dialogs decide without their windows: the
// folder chooser's shortened status text, the folder colours and their
// swatches, the rows of "Choose Importer" and the values of "Merge
// Options".
#include <cstdint>
#include <string>
#include <vector>

#include "ui/paint/ColorRef.h"

// Texts longer than 35 characters become their first 35 and "...".
std::string ShortenFolderText(const std::string& sText);

// The eight folder colours in list order: index i is stored in a folder's
// flags as 0x10 << i.
struct FolderColorS
{
	const char* m_szName;
	ColorRef m_cColor;
};
extern const FolderColorS kaFolderColors[8];
// The colour's swatch: a quarter of it over the button face.
ColorRef FolderSwatchColor(int i, ColorRef cFace);

// The candidates of "Choose Importer", each a text and the number the
// caller gets back for it.
class ImporterRows
{
public:
	void AddItem(const std::string& sText, int32_t i32Data);
	int32_t GetItemCount() const { return (int32_t)m_rRows.size(); }
	// -1 when i names no row.
	int32_t GetItemData(int32_t i) const;
	std::string GetItemText(int32_t i) const;

private:
	struct RowS
	{
		std::string m_sText;
		int32_t m_i32Data;
	};
	std::vector<RowS> m_rRows;
};

// "Merge Options": how a merged document's files are placed. Placement 0
// puts them in the selected folder, 1 in a new folder of the given name.
struct MergeOptionsS
{
	int32_t m_i32MergeAsNewScene = 0;
	std::string m_sNewFolderName;
	int32_t m_i32Placement = -1;
	int32_t m_i32UseExistingFiles = 0;
};
// The folder name is typed only for a new folder.
inline bool MergeFolderNameEnabled(int32_t i32Placement)
{
	return i32Placement == 1;
}
