#include "ui/dialogs/DialogFit.h"

#include <algorithm>

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/notebook.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <gtk/gtk.h>

namespace {

int right_of(const wxRect& r)
{
	return r.x + r.width;
}

int bottom_of(const wxRect& r)
{
	return r.y + r.height;
}

struct RowS
{
	std::vector<size_t> m_aItems;
	int m_iTop;
	int m_iBottom;
};

// The controls by their places, in rows of vertical overlap, top to bottom.
std::vector<RowS> find_rows(const std::vector<FitItemS>& rItems, const std::vector<wxRect>& rOld)
{
	std::vector<size_t> aOrder;
	for (size_t i = 0; i < rItems.size(); i++)
		if (!rItems[i].m_bGroup)
			aOrder.push_back(i);
	std::stable_sort(aOrder.begin(), aOrder.end(), [&](size_t a, size_t b) { return rOld[a].y < rOld[b].y; });
	std::vector<RowS> aRows;
	for (size_t i : aOrder) {
		if (aRows.empty() || rOld[i].y >= aRows.back().m_iBottom)
			aRows.push_back(RowS{ {}, rOld[i].y, bottom_of(rOld[i]) });
		RowS& rRow = aRows.back();
		rRow.m_aItems.push_back(i);
		rRow.m_iBottom = std::max(rRow.m_iBottom, bottom_of(rOld[i]));
	}
	return aRows;
}

}

wxSize FitRects(std::vector<FitItemS>& rItems, const wxSize& rClient)
{
	std::vector<wxRect> rOld;
	for (FitItemS& r : rItems) {
		rOld.push_back(r.m_rRect);
		if (!r.m_bGroup) {
			r.m_rRect.width = std::max(r.m_rRect.width, r.m_rNeed.x);
			r.m_rRect.height = std::max(r.m_rRect.height, r.m_rNeed.y);
		}
	}
	const std::vector<RowS> aRows = find_rows(rItems, rOld);

	// Across: a control starts no nearer to the ones left of it than before.
	for (const RowS& rRow : aRows) {
		std::vector<size_t> aLeft = rRow.m_aItems;
		std::stable_sort(aLeft.begin(), aLeft.end(), [&](size_t a, size_t b) { return rOld[a].x < rOld[b].x; });
		for (size_t j = 0; j < aLeft.size(); j++)
			for (size_t i = 0; i < j; i++) {
				const size_t a = aLeft[i], b = aLeft[j];
				if (right_of(rOld[a]) <= rOld[b].x)
					rItems[b].m_rRect.x =
						std::max(rItems[b].m_rRect.x, right_of(rItems[a].m_rRect) + rOld[b].x - right_of(rOld[a]));
			}
	}

	// Down: each row as much lower as the rows above it grew.
	std::vector<std::pair<int, int>> aShiftBelow; // a row's old bottom, the shift of what is below it
	int iShift = 0;
	for (const RowS& rRow : aRows) {
		const int iHeight = rRow.m_iBottom - rRow.m_iTop;
		int iNewHeight = iHeight;
		for (size_t i : rRow.m_aItems)
			iNewHeight = std::max(iNewHeight, rOld[i].y - rRow.m_iTop + rItems[i].m_rRect.height);
		for (size_t i : rRow.m_aItems) {
			wxRect& r = rItems[i].m_rRect;
			r.y = iNewHeight > iHeight ? rRow.m_iTop + iShift + (iNewHeight - r.height) / 2 : rOld[i].y + iShift;
		}
		iShift += iNewHeight - iHeight;
		aShiftBelow.emplace_back(rRow.m_iBottom, iShift);
	}
	auto shift_at = [&](int y) {
		int iAt = 0;
		for (const auto& r : aShiftBelow)
			if (r.first <= y)
				iAt = r.second;
		return iAt;
	};

	// Group boxes round what they held, with their old margins.
	for (size_t g = 0; g < rItems.size(); g++) {
		if (!rItems[g].m_bGroup)
			continue;
		wxRect& r = rItems[g].m_rRect;
		int iRight = right_of(rOld[g]);
		int iBottom = bottom_of(rOld[g]) + shift_at(bottom_of(rOld[g]));
		r.y = rOld[g].y + shift_at(rOld[g].y);
		for (size_t i = 0; i < rItems.size(); i++) {
			if (rItems[i].m_bGroup || !rOld[g].Contains(rOld[i]))
				continue;
			iRight = std::max(iRight, right_of(rItems[i].m_rRect) + right_of(rOld[g]) - right_of(rOld[i]));
			iBottom = std::max(iBottom, bottom_of(rItems[i].m_rRect) + bottom_of(rOld[g]) - bottom_of(rOld[i]));
		}
		r.width = iRight - r.x;
		r.height = iBottom - r.y;
	}
	// Group boxes that ended in one column still do.
	for (size_t g = 0; g < rItems.size(); g++)
		for (size_t h = 0; h < rItems.size(); h++)
			if (rItems[g].m_bGroup && rItems[h].m_bGroup && right_of(rOld[g]) == right_of(rOld[h]))
				rItems[g].m_rRect.width =
					std::max(rItems[g].m_rRect.width, right_of(rItems[h].m_rRect) - rItems[g].m_rRect.x);

	wxSize rSize = rClient;
	for (size_t i = 0; i < rItems.size(); i++) {
		rSize.x = std::max(rSize.x, right_of(rItems[i].m_rRect) + std::max(0, rClient.x - right_of(rOld[i])));
		rSize.y = std::max(rSize.y, bottom_of(rItems[i].m_rRect) + std::max(0, rClient.y - bottom_of(rOld[i])));
	}
	return rSize;
}

namespace {

// The size GTK needs to show the control's text whole (a notebook's: its
// tabs); its present size for the controls that show what fits (edits,
// lists, labels that wrap, drawn windows).
wxSize needed_size(wxWindow* pWindow)
{
	const wxSize rNow = pWindow->GetSize();
	GtkWidget* pWidget = static_cast<GtkWidget*>(pWindow->GetHandle());
	if (!pWidget)
		return rNow;
	GtkRequisition rMin, rNatural;
	if (dynamic_cast<wxNotebook*>(pWindow)) {
		// Its tabs scroll when they do not fit, and it then asks for one
		// tab and the arrows: what it needs is the whole strip.
		GtkNotebook* pNotebook = GTK_NOTEBOOK(pWidget);
		const gboolean bScrollable = gtk_notebook_get_scrollable(pNotebook);
		gtk_notebook_set_scrollable(pNotebook, FALSE);
		gtk_widget_get_preferred_size(pWidget, &rMin, &rNatural);
		gtk_notebook_set_scrollable(pNotebook, bScrollable);
		return wxSize(rNatural.width, rNow.y);
	}
	gtk_widget_get_preferred_size(pWidget, &rMin, &rNatural);
	// Edits show what fits and scroll; GTK takes their size as it is.
	if (dynamic_cast<wxTextCtrl*>(pWindow))
		return rNow;
	if (dynamic_cast<wxStaticText*>(pWindow)) {
		// A label more than a line high wraps its text.
		if (rNow.y >= 2 * pWindow->GetCharHeight())
			return rNow;
		return wxSize(rNatural.width, rNatural.height);
	}
	if (dynamic_cast<wxButton*>(pWindow) || dynamic_cast<wxCheckBox*>(pWindow) || dynamic_cast<wxChoice*>(pWindow))
		return wxSize(rNatural.width, rNatural.height);
	return rNow;
}

}

wxSize FitChildren(wxWindow* pParent)
{
	std::vector<wxWindow*> aWindows;
	std::vector<FitItemS> aItems;
	for (wxWindow* pChild : pParent->GetChildren()) {
		if (!pChild->IsShown() || pChild->IsTopLevel())
			continue;
		aWindows.push_back(pChild);
		const bool bGroup = dynamic_cast<wxStaticBox*>(pChild) != nullptr;
		aItems.push_back(FitItemS{ pChild->GetRect(), bGroup ? pChild->GetSize() : needed_size(pChild), bGroup });
	}
	const wxSize rSize = FitRects(aItems, pParent->GetClientSize());
	for (size_t i = 0; i < aWindows.size(); i++)
		if (aWindows[i]->GetRect() != aItems[i].m_rRect)
			aWindows[i]->SetSize(aItems[i].m_rRect);
	return rSize;
}
