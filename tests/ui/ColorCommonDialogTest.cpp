// The colour dialog object lent to importables, and the colour combo box.
#include <gtest/gtest.h>
#include <wx/dcmemory.h>
#include <wx/frame.h>
#include <wx/settings.h>

#include "ColorDialogPluginSide.h"
#include "DialogTestSupport.h"
#include "UiTestSupport.h"
#include "sdk/ImportInterfaceC.h"
#include "sdk/TimeContextC.h"
#include "ui/color/CColorPickerDlg.h"
#include "ui/color/ColorCommonDialog.h"
#include "ui/controls/CColorComboBox.h"

namespace {

// Reads one image pixel as a ColorRef, so it compares directly with the drawing code's colour
// values.
ColorRef pixel(const wxImage& rImage, const wxPoint& p)
{
	return MakeColorRef(rImage.GetRed(p.x, p.y), rImage.GetGreen(p.x, p.y), rImage.GetBlue(p.x, p.y));
}

// Only gives these tests ViewDocTest's document setup.
class ColorDialogTest : public ViewDocTest
{
};

}

TEST_F(ColorDialogTest, APluginRunsThePickerThroughTheSdkSlots)
{
	ColorCommonDialogC* pDialog = CreateColorCommonDialog();
	EXPECT_EQ(CLASS_COLOR_COMMON_DIALOG, pDialog->get_class_id());
	const ColorC rStart(0.2f, 0.4f, 0.6f, 1.0f);
	ColorC rResult(0, 0, 0, 0);

	ScriptedDialogsC rDialogs;
	// Each Expect answers the next modal dialog with that title. The start colour 0.2, 0.4, 0.6
	// times 255 shows as 51, 102 and 153. The lambda then types alpha 128 and presses OK.
	rDialogs.Expect("Pick", [](wxDialog* p) {
		EXPECT_EQ(nullptr, p->GetParent());
		EXPECT_EQ("51", text(p, CColorPickerDlg::IDC_EDIT_1));
		EXPECT_EQ("102", text(p, CColorPickerDlg::IDC_EDIT_2));
		EXPECT_EQ("153", text(p, CColorPickerDlg::IDC_EDIT_3));
		type_into(static_cast<wxTextCtrl*>(p->FindWindow(CColorPickerDlg::IDC_EDIT_ALPHA)), "128");
		return press(p, wxID_OK);
	});
	ASSERT_TRUE(PluginPicksColor(pDialog, rStart, rResult));
	// The typed alpha gives 128/255, while the untouched channels come back as they were set.
	EXPECT_FLOAT_EQ(128.0f / 255.0f, rResult.m_fA);
	EXPECT_FLOAT_EQ(0.2f, rResult.m_fR);
	EXPECT_FLOAT_EQ(0.6f, rResult.m_fB);

	// Cancelled: false, and the colour stays as it was set.
	rDialogs.Expect("Pick", wxID_CANCEL);
	EXPECT_FALSE(PluginPicksColor(pDialog, rStart, rResult));
	// rResult is read even after a cancel, so it holds the start colour given to set_color.
	EXPECT_EQ(0.2f, rResult.m_fR);
	EXPECT_EQ(1.0f, rResult.m_fA);

	// An empty caption keeps the picker's own title.
	rDialogs.Expect("Color Picker", wxID_CANCEL);
	// After the earlier "Pick" caption, an empty one brings back the title "Color Picker" that the
	// script expects.
	pDialog->set_caption("");
	EXPECT_FALSE(pDialog->do_modal());

	// A copy made through the create slot starts afresh.
	DataBlockC* pCopy = pDialog->create();
	// The copy starts with red 0 and alpha 1 instead of the dialog's last colour.
	EXPECT_EQ(0.0f, static_cast<ColorCommonDialogC*>(pCopy)->get_color()->m_fR);
	EXPECT_EQ(1.0f, static_cast<ColorCommonDialogC*>(pCopy)->get_color()->m_fA);
	// Both objects are freed through release.
	pCopy->release();
	pDialog->release();
}

TEST_F(ColorDialogTest, TheDocumentsImportInterfaceHoldsTheColourDialog)
{
	// The host hook supplies the colour dialog. Once SetupImportInterface has run, the interface
	// hands it out for the class id asked for.
	m_rHost.m_fColorDialog = []() -> CommonDialogC* { return CreateColorCommonDialog(); };
	TimeContextC rTime(120, 4, 2);
	ImportInterfaceC rInterface(m_pDoc->GetDeviceContext(), &rTime, m_pDoc->GetFileList(), &m_rRegistry, nullptr);
	m_pDoc->SetupImportInterface(&rInterface);
	CommonDialogC* pDialog = rInterface.get_common_dialog(ClassIdC(0, 1000));
	ASSERT_NE(nullptr, pDialog);
	EXPECT_NE(nullptr, dynamic_cast<PickerColorDialogC*>(pDialog));
}

TEST(ColorCombo, ItemsAreDrawnWithTheirSwatchAndTextInTheStateColours)
{
	// For a 120x18 item at the origin, the swatch is 28x14 at (2,4) and the text starts at (32,2).
	const wxRect rItem(0, 0, 120, 18);
	const wxRect rSwatch = ColorItemSwatchRect(rItem);
	EXPECT_EQ(wxRect(2, 4, 28, 14), rSwatch);
	EXPECT_EQ(wxPoint(32, 2), ColorItemTextPoint(rItem));

	const ColorRef cWindow = ToColorRef(wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOW));
	const ColorRef cHighlight = ToColorRef(wxSystemSettings::GetColour(wxSYS_COLOUR_HIGHLIGHT));
	const ColorRef cInactive = ToColorRef(wxSystemSettings::GetColour(wxSYS_COLOUR_INACTIVECAPTIONTEXT));
	// Each case gives the item index, the state flags, the expected background, and the swatch
	// colour to find at the swatch centre. Item -1 draws only the background.
	const struct
	{
		int m_iItem;
		ColorItemStateS m_rState;
		ColorRef m_cBack;
		ColorRef m_cSwatch;  // kColorNone: no swatch drawn
	} aCases[] = {
		{ 0, { false, false, false }, cWindow, 0x0000FF },
		{ 0, { true, false, false }, cHighlight, 0x0000FF },
		{ 0, { true, false, true }, cHighlight, 0x0000FF },
		{ 0, { false, true, false }, cWindow, cInactive },
		{ -1, { false, false, false }, cWindow, kColorNone },
		{ -1, { true, false, false }, cHighlight, kColorNone },
		{ -1, { false, false, true }, cWindow, kColorNone },
	};
	for (const auto& c : aCases) {
		wxBitmap rBitmap(rItem.width, rItem.height, 24);
		{
			wxMemoryDC dc(rBitmap);
			// The bitmap is cleared to an unusual colour, so pixels left undrawn differ from
			// anything drawn.
			dc.SetBackground(wxBrush(wxColour(1, 2, 3)));
			dc.Clear();
			DrawColorItem(dc, rItem, c.m_iItem, "Red", 0x0000FF, c.m_rState);
		}
		const wxImage rImage = rBitmap.ConvertToImage();
		// A pixel near the bottom-right corner shows only the background.
		EXPECT_EQ(c.m_cBack, pixel(rImage, wxPoint(rItem.width - 2, rItem.height - 2))) << c.m_iItem;
		// The focus rectangle dots the item's top edge right of the swatch.
		bool bDotted = false;
		// Scans the top row from the middle rightwards. Any pixel that is not background counts as
		// the focus dots.
		for (int x = rItem.width / 2; x < rItem.width - 2; x++)
			bDotted = bDotted || pixel(rImage, wxPoint(x, 0)) != c.m_cBack;
		EXPECT_EQ(c.m_rState.m_bFocused, bDotted) << c.m_iItem;
		const wxPoint rInside(rSwatch.x + rSwatch.width / 2, rSwatch.y + rSwatch.height / 2);
		if (c.m_cSwatch == kColorNone) {
			EXPECT_EQ(c.m_cBack, pixel(rImage, rInside));
			continue;
		}
		EXPECT_EQ(c.m_cSwatch, pixel(rImage, rInside));
		// The swatch's left edge and bottom edge are drawn black.
		EXPECT_EQ(0u, pixel(rImage, wxPoint(rSwatch.x, rInside.y)));
		EXPECT_EQ(0u, pixel(rImage, wxPoint(rInside.x, rSwatch.GetBottom())));
	}
}

TEST(ColorCombo, AddedColoursKeepTheirValueAndOrder)
{
	wxFrame* pFrame = new wxFrame(nullptr, wxID_ANY, "combo");
	CColorComboBox* pCombo = new CColorComboBox(pFrame, wxID_ANY, wxDefaultPosition, wxSize(120, -1));
	// AddColor returns the new item's index, which follows the order of insertion.
	for (int i = 0; i < 16; i++)
		EXPECT_EQ(i, pCombo->AddColor(kaNamedColors[i].m_szName, kaNamedColors[i].m_cColor));
	EXPECT_EQ("Fushcia", std::string(pCombo->GetString(13).utf8_str()));
	// GetColor gives back the value passed to AddColor at that index.
	EXPECT_EQ(0xFF00FFu, pCombo->GetColor(13));
	EXPECT_EQ(0x800000u, pCombo->GetColor(4));
	pFrame->Destroy();
}
