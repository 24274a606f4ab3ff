// The colour picker dialog, driven by its events and answered through the
// modal hook: painting, modes, typed values, attached parameters, swatches.
#include <deque>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <wx/dcmemory.h>
#include <wx/scrolbar.h>
#include <wx/settings.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "DialogTestSupport.h"
#include "EventPump.h"
#include "UiTestSupport.h"
#include "app/ColorSwatchSet.h"
#include "sdk/ColorParamC.h"
#include "ui/color/CColorPickerDlg.h"
#include "ui/dialogs/ParamTypeIn.h"

namespace {

// The picker with its popup menus and file dialogs answered by the test.
class ScriptedPickerC : public CColorPickerDlg
{
public:
	ScriptedPickerC() : CColorPickerDlg(nullptr) {}

	// Queued menu answers. Each TrackMenu pops one and returns 0 once the queue is empty. m_rMenus
	// records the item list of every menu shown.
	std::deque<int> m_rMenuAnswers;
	std::vector<std::vector<PickerMenuItemS>> m_rMenus;
	// Each file dialog's answer; an empty one cancels it.
	std::deque<std::string> m_rFileAnswers;
	// Each prompt is recorded as "save|title|path" or "open|title|path", with the path as it stood
	// when asked.
	std::vector<std::string> m_rFilePrompts;

protected:
	int TrackMenu(const std::vector<PickerMenuItemS>& rItems) override
	{
		m_rMenus.push_back(rItems);
		if (m_rMenuAnswers.empty())
			return 0;
		const int iId = m_rMenuAnswers.front();
		m_rMenuAnswers.pop_front();
		return iId;
	}
	bool PromptFile(bool bSave, const char* szTitle, std::string& rPath) override
	{
		m_rFilePrompts.push_back(std::string(bSave ? "save|" : "open|") + szTitle + "|" + rPath);
		// An unexpected file dialog fails the test but is still answered as cancelled.
		EXPECT_FALSE(m_rFileAnswers.empty()) << "an unexpected file dialog";
		if (m_rFileAnswers.empty())
			return false;
		const std::string sAnswer = m_rFileAnswers.front();
		m_rFileAnswers.pop_front();
		if (sAnswer.empty())
			return false;
		// Only a non-empty answer replaces rPath and confirms.
		rPath = sAnswer;
		return true;
	}
};

ColorRef pixel(const wxImage& rImage, const wxPoint& p)
{
	return MakeColorRef(rImage.GetRed(p.x, p.y), rImage.GetGreen(p.x, p.y), rImage.GetBlue(p.x, p.y));
}

// Calls Paint directly into a 24-bit bitmap of the client size, cleared to white, so pixels can be
// read without the dialog on screen.
wxImage paint(CColorPickerDlg* pDialog)
{
	const wxSize rSize = pDialog->GetClientSize();
	wxBitmap rBitmap(rSize.x, rSize.y, 24);
	{
		wxMemoryDC dc(rBitmap);
		dc.SetBackground(*wxWHITE_BRUSH);
		dc.Clear();
		pDialog->Paint(dc);
	}
	return rBitmap.ConvertToImage();
}

// Delivers a mouse event straight to the window's handlers, with the position in that window's
// coordinates.
void send_mouse(wxWindow* pWindow, wxEventType eType, const wxPoint& p)
{
	wxMouseEvent rEvent(eType);
	rEvent.SetPosition(p);
	rEvent.SetEventObject(pWindow);
	pWindow->HandleWindowEvent(rEvent);
}

// The centre of a swatch cell in dialog coordinates.
wxPoint cell_centre(const CColorPickerDlg* pDialog, int iCell)
{
	// There are 16 cells a row. With a pitch of 12, cell 17 (row 1, column 1) is at x = r.x + 12 +
	// 6 + 1 and y = r.y + 12 + 6 + 1 minus the scroll.
	const int iPitch = pDialog->GetGrid().m_iPitch;
	const wxRect r = pDialog->GetGridRect();
	return wxPoint(r.x + iPitch * (iCell % 16) + iPitch / 2 + 1, r.y + iPitch * (iCell / 16) + iPitch / 2 + 1 - pDialog->GetScroll());
}

class ColorPickerTest : public ViewDocTest
{
protected:
	ColorSwatchSet* set() { return m_pDoc->GetSwatchSet(); }
	void fill_swatches(int n)
	{
		set()->Clear();
		for (int i = 0; i < n; i++)
			set()->Insert(ColorC(((float)i + 0.5f) / 255.0f, 0.0f, 1.0f, 1.0f), -1);
	}
	ScriptedPickerC* open_picker()
	{
		// Every picker is recorded in m_rOpen and deleted in TearDown, so tests never free them.
		ScriptedPickerC* pDialog = new ScriptedPickerC;
		m_rOpen.push_back(pDialog);
		return pDialog;
	}
	void TearDown() override
	{
		for (wxDialog* p : m_rOpen)
			delete p;
	}
	std::vector<wxDialog*> m_rOpen;
};

}

TEST_F(ColorPickerTest, PaintsThePreviewTheBarStripsAndTheSwatchCells)
{
	fill_swatches(0);
	set()->Insert(ColorC(1, 0, 0, 1), -1);
	ScriptedPickerC* pDialog = open_picker();
	// Green 0.5 shows as 127 in its edit and in the preview.
	pDialog->m_rColor = ColorC(0.0f, 0.5f, 1.0f, 1.0f);
	pDialog->InitDialog();
	ASSERT_TRUE(pDialog->IsInitialised());
	EXPECT_EQ("Color Picker", std::string(pDialog->GetTitle().utf8_str()));
	EXPECT_EQ("R", label(pDialog, CColorPickerDlg::IDC_LETTER_1));
	EXPECT_EQ("127", text(pDialog, CColorPickerDlg::IDC_EDIT_2));
	EXPECT_EQ("255", text(pDialog, CColorPickerDlg::IDC_EDIT_ALPHA));

	const wxImage rImage = paint(pDialog);
	const ColorRef cColour = MakeColorRef(0, 127, 255);
	const wxRect rPreview = pDialog->GetPreviewRect();
	EXPECT_EQ(cColour, pixel(rImage, wxPoint(rPreview.x + rPreview.width / 2, rPreview.y + rPreview.height / 2)));
	// One pixel inside the preview edge is black and two pixels inside is white.
	EXPECT_EQ(MakeColorRef(0, 0, 0), pixel(rImage, wxPoint(rPreview.x + 1, rPreview.y + rPreview.height / 2)));
	EXPECT_EQ(MakeColorRef(255, 255, 255), pixel(rImage, wxPoint(rPreview.x + 2, rPreview.y + rPreview.height / 2)));

	// Bar 1 (red) runs from 0 to near 255 with green and blue kept.
	const wxRect rBar = pDialog->GetBarRect(1);
	// The bar is drawn in 4-pixel strips. Strip k starts at rBar.x + 1 + 4k, and the check reads
	// one pixel into it. The last strip's red is StripByte(count-1, count).
	const SliderStripsS rStrips = SliderStrips(rBar.width, false);
	const int y = rBar.y + rBar.height / 2;
	EXPECT_EQ(cColour, pixel(rImage, wxPoint(rBar.x + 2, y)));
	EXPECT_EQ(MakeColorRef(StripByte(rStrips.m_iCount - 1, rStrips.m_iCount), 127, 255),
		pixel(rImage, wxPoint(rBar.x + 1 + 4 * (rStrips.m_iCount - 1) + 1, y)));
	// The alpha bar is grey.
	const wxRect rAlpha = pDialog->GetBarRect(4);
	// The alpha bar's strip 5 uses the same byte in all three channels.
	EXPECT_EQ(MakeColorRef(StripByte(5, rStrips.m_iCount), StripByte(5, rStrips.m_iCount), StripByte(5, rStrips.m_iCount)),
		pixel(rImage, wxPoint(rAlpha.x + 1 + 4 * 5 + 1, rAlpha.y + rAlpha.height / 2)));

	// The swatch cell, its black frame, and the button face past it.
	const wxPoint p = cell_centre(pDialog, 0);
	EXPECT_EQ(MakeColorRef(255, 0, 0), pixel(rImage, p));
	// The black line at one pitch from the grid's left separates cells 0 and 1.
	EXPECT_EQ(MakeColorRef(0, 0, 0), pixel(rImage, wxPoint(pDialog->GetGridRect().x + pDialog->GetGrid().m_iPitch, p.y)));
	// Cell 1 has no swatch, so it shows the button face colour.
	EXPECT_EQ(ToColorRef(wxSystemSettings::GetColour(wxSYS_COLOUR_BTNFACE)), pixel(rImage, cell_centre(pDialog, 1)));

	// The spectrum strip: white at the top left.
	const wxRect rSpectrum = pDialog->GetSpectrumRect();
	EXPECT_EQ(SpectrumPixel(0, 0), pixel(rImage, rSpectrum.GetTopLeft()));
	EXPECT_EQ(SpectrumPixel(100, 8), pixel(rImage, rSpectrum.GetTopLeft() + wxPoint(100, 8)));
}

TEST_F(ColorPickerTest, TheModeIsKeptAcrossRunsCancelledOrNot)
{
	ScriptedDialogsC rDialogs;
	rDialogs.Expect("Color Picker", [](wxDialog* p) {
		CColorPickerDlg* pPicker = static_cast<CColorPickerDlg*>(p);
		EXPECT_EQ(CColorPickerDlg::MODE_RGB, pPicker->GetMode());
		// Switching to HSB relabels the edits. For this colour the hue shows 209 and the
		// saturation 255.
		pPicker->OnMenuCommand(CColorPickerDlg::MENU_HSB);
		EXPECT_EQ("H", label(p, CColorPickerDlg::IDC_LETTER_1));
		EXPECT_EQ("209", text(p, CColorPickerDlg::IDC_EDIT_1));
		EXPECT_EQ("255", text(p, CColorPickerDlg::IDC_EDIT_2));
		return press(p, wxID_CANCEL);
	});
	{
		CColorPickerDlg rPicker(nullptr);
		rPicker.m_rColor = ColorC(0.0f, 0.5f, 1.0f, 1.0f);
		// Cancel leaves the colour alone, but the mode chosen during the run is still kept: the
		// next run opens in HSB.
		EXPECT_EQ(wxID_CANCEL, rPicker.ShowModal());
		// Cancel leaves the colour as it was.
		EXPECT_EQ(0.5f, rPicker.m_rColor.m_fG);
	}
	rDialogs.Expect("Color Picker", [](wxDialog* p) {
		EXPECT_EQ(CColorPickerDlg::MODE_HSB, static_cast<CColorPickerDlg*>(p)->GetMode());
		EXPECT_EQ("S", label(p, CColorPickerDlg::IDC_LETTER_2));
		// Back to RGB: the values show as bytes again.
		static_cast<CColorPickerDlg*>(p)->OnMenuCommand(CColorPickerDlg::MENU_RGB);
		EXPECT_EQ("G", label(p, CColorPickerDlg::IDC_LETTER_2));
		EXPECT_EQ("127", text(p, CColorPickerDlg::IDC_EDIT_2));
		return press(p, wxID_CANCEL);
	});
	{
		CColorPickerDlg rPicker(nullptr);
		rPicker.m_rColor = ColorC(0.0f, 0.5f, 1.0f, 1.0f);
		rPicker.ShowModal();
	}
	// Anything stored but 1 reads as RGB.
	for (long lStored : { 1L, 0L, 2L, -1L, 7L }) {
		// Each stored value is read on InitDialog.
		wxConfigBase::Get()->Write(CColorPickerDlg::kszModeKey, lStored);
		ScriptedPickerC* pDialog = open_picker();
		pDialog->InitDialog();
		EXPECT_EQ(lStored == 1 ? CColorPickerDlg::MODE_HSB : CColorPickerDlg::MODE_RGB, pDialog->GetMode()) << lStored;
	}
}

TEST_F(ColorPickerTest, ApplyUntouchedGivesBackTheColourExactlyInEitherMode)
{
	const ColorC rStart(0.5f, 0.1f, 1.0f / 3.0f, 0.5f);
	for (long lMode : { 0L, 1L }) {
		SCOPED_TRACE(lMode);
		// Mode 0 is RGB and mode 1 is HSB.
		wxConfigBase::Get()->Write(CColorPickerDlg::kszModeKey, lMode);
		ScriptedDialogsC rDialogs;
		// OK pressed with nothing typed. Values like 0.1 and 1/3 are not multiples of 1/255, so
		// the exact comparisons fail if they pass through the byte edits.
		rDialogs.Expect("Color Picker", [](wxDialog* p) { return press(p, wxID_OK); });
		CColorPickerDlg rPicker(nullptr);
		rPicker.m_rColor = rStart;
		ASSERT_EQ(wxID_OK, rPicker.ShowModal());
		EXPECT_EQ(rStart.m_fR, rPicker.m_rColor.m_fR);
		EXPECT_EQ(rStart.m_fG, rPicker.m_rColor.m_fG);
		EXPECT_EQ(rStart.m_fB, rPicker.m_rColor.m_fB);
		EXPECT_EQ(rStart.m_fA, rPicker.m_rColor.m_fA);
	}
	// Put back to RGB for the tests that follow.
	wxConfigBase::Get()->Write(CColorPickerDlg::kszModeKey, 0L);
}

TEST_F(ColorPickerTest, TypedValuesAreLimitedAndTheCaptionReplacesTheTitle)
{
	ScriptedDialogsC rDialogs;
	rDialogs.Expect("Pick a tint", [](wxDialog* p) {
		// 300 is clamped to 255 (red 1.0) and -3 to 0 (alpha 0). Blue keeps the picker's starting
		// 0.
		type_into(edit(p, CColorPickerDlg::IDC_EDIT_1), "300");
		type_into(edit(p, CColorPickerDlg::IDC_EDIT_2), "128");
		type_into(edit(p, CColorPickerDlg::IDC_EDIT_ALPHA), "-3");
		// The edit keeps what was typed until the values are shown again.
		EXPECT_EQ("300", text(p, CColorPickerDlg::IDC_EDIT_1));
		return press(p, wxID_OK);
	});
	CColorPickerDlg rPicker(nullptr);
	// A non-empty caption becomes the title that the script waits for.
	rPicker.m_sCaption = "Pick a tint";
	ASSERT_EQ(wxID_OK, rPicker.ShowModal());
	EXPECT_EQ(1.0f, rPicker.m_rColor.m_fR);
	EXPECT_FLOAT_EQ(128.0f / 255.0f, rPicker.m_rColor.m_fG);
	EXPECT_EQ(0.0f, rPicker.m_rColor.m_fB);
	EXPECT_EQ(0.0f, rPicker.m_rColor.m_fA);
	// Showing the values again replaces the typed "300" with the clamped "255".
	rPicker.TransferDataToWindow();
	EXPECT_EQ("255", text(&rPicker, CColorPickerDlg::IDC_EDIT_1));
}

TEST_F(ColorPickerTest, AttachedEveryKeystrokeSetsTheParameterAndCancelKeepsTheLastValue)
{
	const ColorC rStart(0.0f, 0.0f, 1.0f, 1.0f);
	ColorParamC* pParam = ColorParamC::create(nullptr, "Tint", &rStart, 40, 0, true);
	ScriptedDialogsC rDialogs;
	rDialogs.Expect("Color Picker", [&](wxDialog* p) {
		EXPECT_EQ("255", text(p, CColorPickerDlg::IDC_EDIT_3));
		// Cleared so that only the hints caused by typing are counted.
		m_rHost.m_rHints.clear();
		type_into(edit(p, CColorPickerDlg::IDC_EDIT_1), "1");
		// Each typing is one change and one hint. The parameter already holds 12/255 while the
		// dialog is still open.
		type_into(edit(p, CColorPickerDlg::IDC_EDIT_1), "12");
		ColorC rNow(0, 0, 0, 0);
		pParam->get_val(0, &rNow);
		EXPECT_FLOAT_EQ(12.0f / 255.0f, rNow.m_fR);
		EXPECT_EQ(2u, m_rHost.m_rHints.size());
		type_into(edit(p, CColorPickerDlg::IDC_EDIT_ALPHA), "128");
		return press(p, wxID_CANCEL);
	});
	// The picker runs attached to the parameter. Cancel returns wxID_CANCEL, but the values typed
	// before it, red 12 and alpha 128, stay set.
	EXPECT_EQ(wxID_CANCEL, RunParamTypeIn(nullptr, pParam, 0, nullptr));
	ColorC rAfter(0, 0, 0, 0);
	pParam->get_val(0, &rAfter);
	EXPECT_FLOAT_EQ(12.0f / 255.0f, rAfter.m_fR);
	EXPECT_EQ(1.0f, rAfter.m_fB);
	EXPECT_FLOAT_EQ(128.0f / 255.0f, rAfter.m_fA);
	// Every hint recorded is HINT_REPAINT.
	for (int32_t i32Hint : m_rHost.m_rHints)
		EXPECT_EQ(HINT_REPAINT, i32Hint);
	pParam->release();
}

TEST_F(ColorPickerTest, PressesOnBarsSpectrumAndSwatchesPickColours)
{
	fill_swatches(0);
	set()->Insert(ColorC(0.2f, 0.4f, 0.6f, 1.0f), -1);
	ScriptedPickerC* pDialog = open_picker();
	// An alpha the edit shows exactly, as every change reads all four edits.
	pDialog->m_rColor = ColorC(0.0f, 0.0f, 0.0f, 128.0f / 255.0f);
	pDialog->InitDialog();
	pDialog->Show();
	// The drag below is checked through HasCapture, so the dialog is shown and events pumped until
	// it is on screen.
	ASSERT_TRUE(PumpUntil([&] { return pDialog->IsShownOnScreen(); }));

	// A press 8 pixels below bar 2, at its right end: green 255.
	const wxRect rBar = pDialog->GetBarRect(2);
	// A press below the bar still picks: its right end gives green 255.
	send_mouse(pDialog, wxEVT_LEFT_DOWN, wxPoint(rBar.GetRight(), rBar.GetBottom() + 8));
	EXPECT_EQ("255", text(pDialog, CColorPickerDlg::IDC_EDIT_2));
	EXPECT_EQ(1.0f, pDialog->m_rColor.m_fG);
	// The drag follows the pointer, even left of the bar.
	send_mouse(pDialog, wxEVT_MOTION, wxPoint(rBar.x - 30, rBar.y));
	EXPECT_EQ("0", text(pDialog, CColorPickerDlg::IDC_EDIT_2));
	send_mouse(pDialog, wxEVT_LEFT_UP, wxPoint(rBar.x - 30, rBar.y));
	EXPECT_FALSE(pDialog->HasCapture());
	// Released: moving no longer changes the value.
	send_mouse(pDialog, wxEVT_MOTION, wxPoint(rBar.GetRight(), rBar.y));
	EXPECT_EQ("0", text(pDialog, CColorPickerDlg::IDC_EDIT_2));

	// The spectrum's middle row at its left: red; alpha kept.
	const wxRect rSpectrum = pDialog->GetSpectrumRect();
	// Row 7 at the spectrum's left edge picks pure red.
	send_mouse(pDialog, wxEVT_LEFT_DOWN, rSpectrum.GetTopLeft() + wxPoint(0, 7));
	EXPECT_EQ(1.0f, pDialog->m_rColor.m_fR);
	EXPECT_EQ(0.0f, pDialog->m_rColor.m_fB);
	EXPECT_FLOAT_EQ(128.0f / 255.0f, pDialog->m_rColor.m_fA);
	// Below its picking area nothing changes.
	send_mouse(pDialog, wxEVT_LEFT_DOWN, rSpectrum.GetTopLeft() + wxPoint(50, 16));
	EXPECT_EQ(1.0f, pDialog->m_rColor.m_fR);

	// The swatch, then the free cell, which picks nothing.
	send_mouse(pDialog, wxEVT_LEFT_DOWN, cell_centre(pDialog, 0));
	EXPECT_EQ("51", text(pDialog, CColorPickerDlg::IDC_EDIT_1));
	EXPECT_EQ("102", text(pDialog, CColorPickerDlg::IDC_EDIT_2));
	EXPECT_EQ("153", text(pDialog, CColorPickerDlg::IDC_EDIT_3));
	send_mouse(pDialog, wxEVT_LEFT_DOWN, cell_centre(pDialog, 1));
	EXPECT_EQ("51", text(pDialog, CColorPickerDlg::IDC_EDIT_1));
}

TEST_F(ColorPickerTest, SwatchesAreAddedSavedClearedAndLoaded)
{
	// Twenty swatches fill cells 0 to 19, so cell 25 holds no swatch.
	fill_swatches(20);
	const std::string sFile = m_rDir.file("set.aco");
	ScriptedPickerC* pDialog = open_picker();
	pDialog->m_rColor = ColorC(1.0f, 1.0f, 0.0f, 1.0f);
	pDialog->InitDialog();

	// The free cell's menu offers only Add, which appends.
	pDialog->m_rMenuAnswers = { CColorPickerDlg::MENU_ADD_SWATCH };
	send_mouse(pDialog, wxEVT_RIGHT_DOWN, cell_centre(pDialog, 25));
	ASSERT_EQ(1u, pDialog->m_rMenus.size());
	const std::vector<PickerMenuItemS>& rItems = pDialog->m_rMenus[0];
	ASSERT_EQ(3u, rItems.size());
	EXPECT_EQ("Add Swatch", rItems[0].m_sText);
	EXPECT_EQ(0, rItems[0].m_iFlags);
	EXPECT_EQ(PickerMenuItemS::GREY, rItems[1].m_iFlags);
	EXPECT_EQ(PickerMenuItemS::GREY, rItems[2].m_iFlags);
	ASSERT_EQ(21, set()->GetCount());
	// Add appends at index 20 with the dialog's colour (1, 1, 0).
	EXPECT_EQ(1.0f, set()->GetItem(20).m_rColor.m_fG);
	// On a swatch all three can be chosen; Delete removes it.
	pDialog->m_rMenuAnswers = { CColorPickerDlg::MENU_DELETE_SWATCH };
	// Deleting cell 0 leaves 20 swatches, and the old swatch 1 (red 1.5/255) moves to the front.
	send_mouse(pDialog, wxEVT_RIGHT_DOWN, cell_centre(pDialog, 0));
	EXPECT_EQ(0, pDialog->m_rMenus[1][1].m_iFlags);
	EXPECT_EQ(20, set()->GetCount());
	EXPECT_NEAR(1.5f / 255.0f, set()->GetItem(0).m_rColor.m_fR, 1e-4);
	// Adding through OnSwatchCommand brings the count back to 21.
	pDialog->OnSwatchCommand(CColorPickerDlg::MENU_ADD_SWATCH, 0);
	ASSERT_EQ(21, set()->GetCount());

	// Save starts at the remembered path and remembers the new one.
	m_rHost.m_sSwatchPath = "/remembered.aco";
	pDialog->m_rFileAnswers = { sFile };
	pDialog->OnMenuCommand(CColorPickerDlg::MENU_SAVE);
	// The save prompt has an empty title and starts at the remembered path. After saving, the set
	// reads unmodified and the new path is remembered.
	EXPECT_EQ("save||/remembered.aco", pDialog->m_rFilePrompts.back());
	EXPECT_EQ(sFile, m_rHost.m_sSwatchPath);
	EXPECT_FALSE(set()->IsModified());

	pDialog->OnMenuCommand(CColorPickerDlg::MENU_CLEAR);
	EXPECT_EQ(0, set()->GetCount());
	// With no swatches, the scroll maximum is two pitches plus 2; for example, 26 with a pitch of
	// 12.
	EXPECT_EQ(2 * pDialog->GetGrid().m_iPitch + 2, pDialog->GetGrid().ScrollMax());

	// Cleared is changed: the prompt comes first; No loads without saving.
	ScriptedDialogsC rDialogs;
	rDialogs.Expect("Color Swatches not saved", wxID_NO);
	m_rHost.m_sSwatchPath.clear();
	pDialog->m_rFileAnswers = { sFile };
	pDialog->OnMenuCommand(CColorPickerDlg::MENU_LOAD);
	// Load asks with the title "Merge". The path is empty because the remembered one was cleared.
	EXPECT_EQ("open|Merge|", pDialog->m_rFilePrompts.back());
	EXPECT_EQ(21, set()->GetCount());
	// 21 swatches make one full row of 16.
	EXPECT_EQ(21 / 16, pDialog->GetGrid().m_iFullRows);
	EXPECT_EQ(sFile, m_rHost.m_sSwatchPath);

	// Append adds the file again and remembers nothing.
	m_rHost.m_sSwatchPath.clear();
	pDialog->m_rFileAnswers = { sFile };
	pDialog->OnMenuCommand(CColorPickerDlg::MENU_APPEND);
	// Append asks with an empty title.
	EXPECT_EQ("open||", pDialog->m_rFilePrompts.back());
	EXPECT_EQ(42, set()->GetCount());
	EXPECT_EQ("", m_rHost.m_sSwatchPath);
}

TEST_F(ColorPickerTest, ALoadThatCannotKeepTheChangedSwatchesLoadsNothing)
{
	const std::string sGood = m_rDir.file("good.aco");
	fill_swatches(3);
	// The good file holds 3 swatches. The set is then refilled with 5 and is modified.
	ASSERT_TRUE(set()->Save(sGood.c_str()));
	fill_swatches(5);
	ASSERT_TRUE(set()->IsModified());
	ScriptedPickerC* pDialog = open_picker();
	pDialog->InitDialog();
	ScriptedDialogsC rDialogs;

	// Cancel in the prompt.
	rDialogs.Expect("Color Swatches not saved", wxID_CANCEL);
	pDialog->OnMenuCommand(CColorPickerDlg::MENU_LOAD);
	// Yes, then the save dialog cancelled.
	rDialogs.Expect("Color Swatches not saved", wxID_YES);
	pDialog->m_rFileAnswers = { "" };
	pDialog->OnMenuCommand(CColorPickerDlg::MENU_LOAD);
	// Yes, then a save that fails: its error is shown.
	rDialogs.Expect("Color Swatches not saved", wxID_YES);
	// The failed save's error box uses the same title as the prompt.
	rDialogs.Expect("Color Swatches not saved", wxID_OK);
	pDialog->m_rFileAnswers = { m_rDir.file("no/such/folder/x.aco") };
	pDialog->OnMenuCommand(CColorPickerDlg::MENU_LOAD);
	EXPECT_EQ(5, set()->GetCount());
	// Three prompts plus one error box. The fourth message equals the set's last error.
	ASSERT_EQ(4u, rDialogs.m_rShown.size());
	EXPECT_EQ(set()->GetLastError(), rDialogs.m_rShown[3].m_sMessage);
	EXPECT_FALSE(set()->GetLastError().empty());
	// rfind at position 0 tests the prefix, so every recorded file prompt was a save.
	for (const std::string& s : pDialog->m_rFilePrompts)
		EXPECT_EQ(0u, s.rfind("save", 0)) << "no open dialog was to be shown: " << s;

	// A file that is refused: the error, the set kept, no path remembered.
	const std::string sBad = m_rDir.file("bad.aco");
	// Writes text that is not a swatch file.
	std::ofstream(sBad) << "not swatches";
	m_rHost.m_sSwatchPath = "/kept.aco";
	// The refusal is reported in a box titled "Color Picker".
	rDialogs.Expect("Color Picker", wxID_OK);
	pDialog->m_rFileAnswers = { sBad };
	pDialog->OnMenuCommand(CColorPickerDlg::MENU_APPEND);
	EXPECT_EQ(5, set()->GetCount());
	EXPECT_EQ("/kept.aco", m_rHost.m_sSwatchPath);
}

TEST_F(ColorPickerTest, TheGridScrollsWithinItsRange)
{
	// 640 swatches make 40 full rows.
	fill_swatches(16 * 40);
	ScriptedPickerC* pDialog = open_picker();
	pDialog->InitDialog();
	wxScrollBar* pBar = static_cast<wxScrollBar*>(pDialog->FindWindow(CColorPickerDlg::IDC_GRID_SCROLL));
	const int iPage = pDialog->GetGridRect().height;
	const int iMax = pDialog->GetGrid().ScrollMax();
	// Sends a scroll event of the given type and position to the grid's scroll bar and returns the
	// dialog's resulting offset.
	auto scroll = [&](wxEventType eType, int iPos) {
		wxScrollEvent rEvent(eType, pBar->GetId(), iPos, wxVERTICAL);
		rEvent.SetEventObject(pBar);
		pBar->HandleWindowEvent(rEvent);
		return pDialog->GetScroll();
	};
	// Line up at the top stays at 0. A line is 4 pixels and a page is the grid's height. Bottom
	// gives max minus page, and a further line down stays there. Thumb-track sets the position
	// directly.
	EXPECT_EQ(0, scroll(wxEVT_SCROLL_LINEUP, 0));
	EXPECT_EQ(4, scroll(wxEVT_SCROLL_LINEDOWN, 0));
	EXPECT_EQ(4 + iPage, scroll(wxEVT_SCROLL_PAGEDOWN, 0));
	EXPECT_EQ(iMax - iPage, scroll(wxEVT_SCROLL_BOTTOM, 0));
	EXPECT_EQ(iMax - iPage, scroll(wxEVT_SCROLL_LINEDOWN, 0));
	EXPECT_EQ(100, scroll(wxEVT_SCROLL_THUMBTRACK, 100));
	EXPECT_EQ(0, scroll(wxEVT_SCROLL_TOP, 0));
	// Scrolled one row down, the first cell shown is swatch 16.
	scroll(wxEVT_SCROLL_THUMBTRACK, pDialog->GetGrid().m_iPitch);
	send_mouse(pDialog, wxEVT_LEFT_DOWN, pDialog->GetGridRect().GetTopLeft() + wxPoint(2, 2));
	// Swatch 16's red is 16.5/255, yet exactly 16/255 is picked, because the value passes through
	// the byte edits.
	EXPECT_EQ(16.0f / 255.0f, pDialog->m_rColor.m_fR);
}
