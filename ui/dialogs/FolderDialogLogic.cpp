/*
 * Window-free helpers for the folder and file dialogs: cutting a status text, mixing a folder
 * colour's swatch into the button face, and keeping the Choose Importer rows.
 */
#include "ui/dialogs/FolderDialogLogic.h"

namespace {

const size_t kShortenedLength = 35;
const int kSwatchWeight = 64;

}

std::string ShortenFolderText(const std::string& sText)
{
	if (sText.size() <= kShortenedLength)
		return sText;
	// A 40-character text becomes its first 35 characters and "...", 38 in all.
	return sText.substr(0, kShortenedLength) + "...";
}

const FolderColorS kaFolderColors[8] = {
	{ "White", 0xFFFFFF },
	{ "Red", 0x0000FF },
	{ "Yellow", 0x00FFFF },
	{ "Green", 0x00FF00 },
	{ "Cyan", 0xFFFF00 },
	{ "Blue", 0xFF0000 },
	{ "Magenta", 0xFF00FF },
	{ "Black", 0x000000 },
};

ColorRef FolderSwatchColor(int i, ColorRef cFace)
{
	// An index outside the eight colours gives the bare face.
	if (i < 0 || i >= 8)
		return cFace;
	return BlendColor(kaFolderColors[i].m_cColor, cFace, kSwatchWeight);
}

void ImporterRows::AddItem(const std::string& sText, int32_t i32Data)
{
	m_rRows.push_back(RowS{ sText, i32Data });
}

int32_t ImporterRows::GetItemData(int32_t i) const
{
	return i >= 0 && i < GetItemCount() ? m_rRows[(size_t)i].m_i32Data : -1;
}

std::string ImporterRows::GetItemText(int32_t i) const
{
	return i >= 0 && i < GetItemCount() ? m_rRows[(size_t)i].m_sText : std::string();
}
