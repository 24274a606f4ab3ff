/*
 * Shows the chain of references behind a recursion as a tree in which every added line is a child
 * of the one before, each with a small picture of its kind. Callers set m_sMessage and add the
 * lines with AddStackItem before the dialog is shown. OnInitDialog then draws the pictures and
 * builds the tree.
 */
#include "ui/dialogs/CRecursionErrorDlg.h"

#include <wx/artprov.h>
#include <wx/dcmemory.h>
#include <wx/statbmp.h>
#include <wx/stattext.h>
#include <wx/treectrl.h>

namespace {

// The pictures of the reference kinds: scene, effect, parameter, file and
// a file inside a Scene to Image, each a small shape of its own colour;
// -1 gives the warning sign.
wxBitmap kind_image(int iKind)
{
	// Indexed by kinds 0 to 4; kinds 0 and 4 share the plain square and differ only in colour.
	static const wxColour kaColors[] = { wxColour(40, 90, 200), wxColour(40, 150, 60), wxColour(220, 130, 30),
		wxColour(120, 120, 120), wxColour(140, 60, 170) };
	wxBitmap rBitmap(16, 16, 24);
	wxMemoryDC rDc(rBitmap);
	rDc.SetBackground(*wxWHITE_BRUSH);
	rDc.Clear();
	rDc.SetPen(wxPen(*wxBLACK));
	rDc.SetBrush(wxBrush(iKind >= 0 ? kaColors[iKind] : wxColour(250, 210, 0)));
	switch (iKind) {
	case -1: {
		const wxPoint aTriangle[] = { wxPoint(8, 1), wxPoint(15, 14), wxPoint(1, 14) };
		rDc.DrawPolygon(3, aTriangle);
		rDc.DrawLine(8, 5, 8, 10);
		rDc.DrawPoint(8, 12);
		break;
	}
	case 1:
		rDc.DrawEllipse(2, 2, 12, 12);
		break;
	case 2: {
		const wxPoint aDiamond[] = { wxPoint(8, 1), wxPoint(15, 8), wxPoint(8, 15), wxPoint(1, 8) };
		rDc.DrawPolygon(4, aDiamond);
		break;
	}
	case 3:
		rDc.DrawRectangle(4, 1, 9, 14);
		break;
	default:
		rDc.DrawRectangle(2, 2, 12, 12);
		break;
	}
	// The bitmap is released from the DC before it is returned.
	rDc.SelectObject(wxNullBitmap);
	return rBitmap;
}

}

CRecursionErrorDlg::CRecursionErrorDlg(wxWindow* pParent)
	: CFormDialog(pParent, "Recursion Error", 186, 185), m_rImages(16, 16, true, 6)
{
	AddIcon(wxART_ERROR, 10, 13);
	m_pMessage = AddStatic(IDC_MESSAGE, "", 40, 10, 135, 50);
	AddStatic(wxID_ANY, "Stack:", 10, 64, 50, 8);
	m_pTree = new wxTreeCtrl(this, IDC_STACK, ConvertDialogToPixels(wxPoint(10, 74)),
		ConvertDialogToPixels(wxSize(166, 86)), wxTR_HAS_BUTTONS | wxTR_LINES_AT_ROOT | wxTR_HIDE_ROOT | wxBORDER_SUNKEN);
	AddButton(wxID_OK, "OK", 68, 166, 50, 14, true);
}

void CRecursionErrorDlg::AddStackItem(const char* szText, int32_t i32Kind)
{
	m_rLines.push_back(LineS{ szText ? szText : "", i32Kind });
}

int CRecursionErrorDlg::ImageOfKind(int32_t i32Kind)
{
	// Kind 3 gives image 4; kind 7 or -2 gives the warning sign.
	return i32Kind >= 0 && i32Kind < KIND_IMAGES ? i32Kind + 1 : IMAGE_WARNING;
}

void CRecursionErrorDlg::DoDataExchange(DataExchange& rDx)
{
	if (!rDx.IsReading())
		m_pMessage->SetLabel(wxString::FromUTF8(m_sMessage));
}

bool CRecursionErrorDlg::OnInitDialog()
{
	// Starting at -1 adds the warning sign first, so the indices match ImageOfKind.
	for (int i = -1; i < KIND_IMAGES; i++)
		m_rImages.Add(kind_image(i));
	m_pTree->SetImageList(&m_rImages);
	wxTreeItemId rParent = m_pTree->AddRoot(wxEmptyString);
	for (const LineS& rLine : m_rLines) {
		const int iImage = ImageOfKind(rLine.m_i32Kind);
		const wxTreeItemId rItem = m_pTree->AppendItem(rParent, wxString::FromUTF8(rLine.m_sText), iImage, iImage);
		// The hidden root is not expanded; every later parent is, so the whole chain shows.
		if (rParent != m_pTree->GetRootItem())
			m_pTree->Expand(rParent);
		m_pTree->EnsureVisible(rItem);
		rParent = rItem;
	}
	return true;
}
