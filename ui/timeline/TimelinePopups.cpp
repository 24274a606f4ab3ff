/*
 * Builds the timeline's pop-up menus for an integer parameter's labels and a file parameter's
 * files, and applies the chosen id to the document at a given time. Each Show function checks the
 * parameter's type, asks the host for a menu one pixel below y, and passes the returned id to its
 * Apply function. It returns that id, or 0 when nothing was applied. Label and file entries use
 * their index plus one as the menu id.
 */
#include "ui/timeline/TimelinePopups.h"

#include "app/CVilkoretDoc.h"
#include "sdk/FileListC.h"
#include "sdk/FileParamC.h"
#include "sdk/IntParamC.h"
#include "ui/dialogs/ParamTypeInDlgs.h"
#include "ui/timeline/TimelineInput.h"

MenuModel IntLabelPopupMenu(const IntParamC& rParam)
{
	MenuModel rMenu;
	for (int32_t i = 0; i < rParam.get_label_count(); i++)
		rMenu.AddItem(0, MenuLiteral(rParam.get_label_name(i)), i + 1);
	return rMenu;
}

bool ApplyIntLabelChoice(CVilkoretDoc& rDoc, IntParamC& rParam, int32_t i32Time, int32_t i32Id)
{
	const int32_t i = i32Id - 1;
	// Rejects an id of 0 and any id past the labels; for example, id 3 with two labels gives i =
	// 2, which fails.
	if (i < 0 || i >= rParam.get_label_count())
		return false;
	const int32_t i32Value = rParam.get_label_value(i);
	rDoc.OnParamChanged(rParam.set_val(i32Time, &i32Value));
	return true;
}

MenuModel FileParamPopupMenu(const FileParamC& rParam, FileListC* pList)
{
	MenuModel rMenu;
	rMenu.AddItem(0, "<Empty>", FILE_POPUP_EMPTY);
	for (const FileChoiceS& rChoice : FileParamChoices(&rParam, pList))
		rMenu.AddItem(0, MenuLiteral(rChoice.m_sName), rChoice.m_i32Index + 1);
	return rMenu;
}

bool ApplyFileParamChoice(CVilkoretDoc& rDoc, FileParamC& rParam, int32_t i32Time, int32_t i32Id)
{
	FileHandleC* pFile = nullptr;
	if (i32Id != FILE_POPUP_EMPTY) {
		// Only an entry the menu could have offered.
		bool bOffered = false;
		// The document's file list is checked here, whatever list the menu was built from.
		for (const FileChoiceS& rChoice : FileParamChoices(&rParam, rDoc.GetFileList()))
			bOffered = bOffered || rChoice.m_i32Index + 1 == i32Id;
		if (!bOffered)
			return false;
		// With the empty entry, pFile stays null and the parameter is set to no file.
		pFile = rDoc.GetFileList()->get_file(i32Id - 1);
	}
	SetParamFileChecked(&rDoc, &rParam, i32Time, pFile);
	return true;
}

int32_t ShowIntLabelPopup(CVilkoretDoc& rDoc, TimelineInputHostC& rHost, int32_t x, int32_t y, ParamC* pParam,
	int32_t i32Time)
{
	if (!pParam || pParam->get_type() != PARAM_TYPE_INT)
		return 0;
	IntParamC& rParam = *static_cast<IntParamC*>(pParam);
	const int32_t i32Id = rHost.ShowMenu(IntLabelPopupMenu(rParam), x, y + 1, 0);
	return ApplyIntLabelChoice(rDoc, rParam, i32Time, i32Id) ? i32Id : 0;
}

int32_t ShowFileParamPopup(CVilkoretDoc& rDoc, TimelineInputHostC& rHost, int32_t x, int32_t y, ParamC* pParam,
	int32_t i32Time)
{
	if (!pParam || pParam->get_type() != PARAM_TYPE_FILE)
		return 0;
	FileParamC& rParam = *static_cast<FileParamC*>(pParam);
	const int32_t i32Id = rHost.ShowMenu(FileParamPopupMenu(rParam, rDoc.GetFileList()), x, y + 1, 0);
	// A dismissed menu returns 0 before anything is applied.
	if (i32Id == 0)
		return 0;
	return ApplyFileParamChoice(rDoc, rParam, i32Time, i32Id) ? i32Id : 0;
}
