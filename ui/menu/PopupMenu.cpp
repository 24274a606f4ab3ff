/*
 * Shows a MenuModel as a wx popup and maps the user's pick back to the model's command id.
 * WxPopupMenu mirrors the model into a wxMenu, gives each non-separator item a fresh wx id from
 * 1000 upward, and keeps a table from leaf ids to model ids. A MenuChooserScope swaps in a chooser
 * for its lifetime and restores the previous one afterwards, so scopes nest. While a chooser is
 * set, ShowPopupMenu asks it and shows no window.
 */
#include "ui/menu/PopupMenu.h"

#include <wx/imaglist.h>
#include <wx/menu.h>
#include <wx/window.h>

namespace {

MenuChooser& chooser()
{
	// One chooser is shared by every scope and call.
	static MenuChooser s_fChooser;
	return s_fChooser;
}

// Clear of wx's stock ids and of the small ids wx gives meanings to.
const int kFirstWxId = 1000;

}

MenuChooserScope::MenuChooserScope(MenuChooser fChooser) : m_fPrevious(chooser())
{
	chooser() = fChooser;
}

MenuChooserScope::~MenuChooserScope()
{
	chooser() = m_fPrevious;
}

WxPopupMenu::WxPopupMenu(const MenuModel& rModel, const wxImageList* pIcons)
	: m_pMenu(new wxMenu), m_iNextId(kFirstWxId)
{
	fill(*m_pMenu, rModel, pIcons);
}

WxPopupMenu::~WxPopupMenu() = default;

void WxPopupMenu::fill(wxMenu& rMenu, const MenuModel& rModel, const wxImageList* pIcons)
{
	for (const MenuItemS& rItem : rModel.GetItems()) {
		if (rItem.IsSeparator()) {
			rMenu.AppendSeparator();
			continue;
		}
		const bool bEnabled = rItem.IsSelectable();
		// Submenu items use up an id too, but they get no entry in m_rIds, so ModelId maps them to
		// 0.
		const int iWxId = m_iNextId++;
		wxMenuItem* pItem;
		if (rItem.m_pSubmenu) {
			wxMenu* pSub = new wxMenu;
			fill(*pSub, *rItem.m_pSubmenu, pIcons);
			pItem = new wxMenuItem(&rMenu, iWxId, wxString::FromUTF8(rItem.m_sText), wxString(), wxITEM_NORMAL, pSub);
		} else {
			m_rIds[iWxId] = rItem.m_i32Id;
			const bool bBold = (rItem.m_ui32Flags & MENU_BOLD) != 0;
			// A bold item becomes a check item, and it is checked once appended below.
			pItem = new wxMenuItem(&rMenu, iWxId, wxString::FromUTF8(rItem.m_sText), wxString(),
				bBold ? wxITEM_CHECK : wxITEM_NORMAL);
		}
		// GTK gives only plain items a picture.
		if (pIcons && pItem->GetKind() == wxITEM_NORMAL && rItem.m_i32Icon >= 0
			&& rItem.m_i32Icon < pIcons->GetImageCount())
			pItem->SetBitmap(pIcons->GetBitmap(rItem.m_i32Icon));
		rMenu.Append(pItem);
		if (pItem->IsCheckable())
			pItem->Check(true);
		if (!bEnabled)
			pItem->Enable(false);
	}
}

int32_t WxPopupMenu::ModelId(int iWxId) const
{
	auto it = m_rIds.find(iWxId);
	// Unknown ids map to 0, which includes the wxID_NONE returned when the popup is dismissed.
	return it == m_rIds.end() ? 0 : it->second;
}

int32_t ShowPopupMenu(const MenuModel& rModel, wxWindow* pWindow, const wxPoint& rPoint, const wxImageList* pIcons)
{
	if (chooser()) {
		const int32_t i32Id = chooser()(rModel, rPoint);
		// The chooser's answer is filtered like a real pick: an id that is greyed, or that sits
		// inside a greyed submenu, yields 0, as a dismissal would.
		return i32Id != 0 && rModel.CanChoose(i32Id) ? i32Id : 0;
	}
	if (!pWindow || rModel.IsEmpty())
		return 0;
	WxPopupMenu rMenu(rModel, pIcons);
	return rMenu.ModelId(pWindow->GetPopupMenuSelectionFromUser(rMenu.GetMenu(), rPoint));
}
