// Edits read whole: the text each must show, measured in the edit's own
// font as GTK lays it out, fits the text area GTK gives it inside the
// edit's padding and frame; the timeline's rename edit leaves nothing of the
// old name painted beside it.
#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <gtk/gtk.h>
#include <wx/textctrl.h>

#include "TimelineBarWindow.h"
#include "UiTestSupport.h"
#include "ui/color/CColorPickerDlg.h"

namespace {

// GTK has laid the edit out: it has the size wx gave it.
bool laid_out(wxTextCtrl* pEdit)
{
	GtkAllocation rGiven;
	gtk_widget_get_allocation(static_cast<GtkWidget*>(pEdit->GetHandle()), &rGiven);
	return IsMappedOnScreen(pEdit) && rGiven.width == pEdit->GetSize().x && rGiven.height == pEdit->GetSize().y;
}

class EditTextFit : public ViewDocTest
{
protected:
	~EditTextFit() override
	{
		if (m_pPicker)
			m_pPicker->Destroy();
	}

	// The picker on screen on white: every field shows 255.
	wxTextCtrl* picker_field(int iId)
	{
		if (!m_pPicker) {
			m_pPicker = new CColorPickerDlg(nullptr);
			m_pPicker->m_rColor = ColorC(1, 1, 1, 1);
			m_pPicker->Show();
		}
		return m_pPicker->GetEdit(iId);
	}

	// The rename edit opened on the first layer, named long.
	wxTextCtrl* rename_edit(const char* szName)
	{
		add_layer()->set_name(szName);
		m_pDoc->InvalidateRows();
		m_pDoc->UpdateRows();
		m_pWindow.reset(new TimelineBarWindow);
		if (!m_pWindow->m_pBar || !m_pWindow->m_bShown)
			return nullptr;
		m_pDoc->SetTimelineScroll(0);
		m_pWindow->m_pBar->BeginLabelEdit(*m_pDoc->GetRow(0));
		return m_pWindow->m_pBar->GetRenameEdit();
	}

	CColorPickerDlg* m_pPicker = nullptr;
	std::unique_ptr<TimelineBarWindow> m_pWindow;
};

}

TEST_F(EditTextFit, TheTextAFieldMustShowFitsItsTextArea)
{
	const char* const szLong = "Lead Synthesizer Arpeggio";
	struct CaseS
	{
		const char* m_szName;
		std::function<wxTextCtrl*()> m_fOpen;
		const char* m_szText;
	} aCases[] = {
		{ "picker R", [&] { return picker_field(CColorPickerDlg::IDC_EDIT_1); }, "255" },
		{ "picker G", [&] { return picker_field(CColorPickerDlg::IDC_EDIT_2); }, "255" },
		{ "picker B", [&] { return picker_field(CColorPickerDlg::IDC_EDIT_3); }, "255" },
		{ "picker A", [&] { return picker_field(CColorPickerDlg::IDC_EDIT_ALPHA); }, "255" },
		{ "layer rename", [&] { return rename_edit(szLong); }, szLong },
	};
	for (const CaseS& c : aCases) {
		SCOPED_TRACE(c.m_szName);
		wxTextCtrl* pEdit = c.m_fOpen();
		ASSERT_NE(pEdit, nullptr);
		ASSERT_EQ(pEdit->GetValue(), c.m_szText);
		ASSERT_TRUE(PumpUntil([&] { return laid_out(pEdit); }));
		// The text as the edit lays it out, in its font.
		GtkEntry* pEntry = GTK_ENTRY(pEdit->GetHandle());
		int iWidth = 0, iHeight = 0;
		pango_layout_get_pixel_size(gtk_entry_get_layout(pEntry), &iWidth, &iHeight);
		// What is left of the edit inside its padding and frame.
		GdkRectangle rArea;
		gtk_entry_get_text_area(pEntry, &rArea);
		EXPECT_LE(iWidth, rArea.width) << "the edit is " << pEdit->GetSize().x << " wide";
		EXPECT_LE(rArea.x + rArea.width, pEdit->GetSize().x);
	}

	// The renamed layer's old name is painted nowhere but under the edit.
	CTimelineBar* pBar = m_pWindow->m_pBar;
	const wxRect rEdit = pBar->GetRenameEdit()->GetRect();
	for (const PaintedName& n : PaintedRowNames(pBar, m_pDoc.get())) {
		if (n.m_sText != szLong)
			continue;
		EXPECT_GE(n.m_iTextLeft, rEdit.GetLeft());
		EXPECT_LE(std::min(n.m_iTextRight, n.m_iCellRight), rEdit.GetRight() + 1)
			<< "the old name ends right of the edit";
	}
}
