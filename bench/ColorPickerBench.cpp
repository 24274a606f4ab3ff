// The colour picker's swatch grid: painted scrolled to the middle of 65,535
// swatches, beside painting only the visible rows' cells with the same
// calls, without the dialog.
#include <memory>

#include <benchmark/benchmark.h>
#include <wx/bitmap.h>
#include <wx/config.h>
#include <wx/dcmemory.h>
#include <wx/fileconf.h>
#include <wx/scrolbar.h>

#include "BenchDisplay.h"
#include "BenchDocument.h"
#include "app/CVilkoretDoc.h"
#include "app/ColorSwatchSet.h"
#include "common/TempDir.h"
#include "ui/color/CColorPickerDlg.h"

namespace {

// Sets up the dialog as a user would see it: a config file in a temporary folder, a swatch set
// filled to MAX_COUNT, and the grid scrolled halfway by the same thumb-track event its scroll bar
// sends.
class PickerRunC
{
public:
	bool start()
	{
		if (!StartBenchWindowSystem())
			return false;
		// Set returns the config it replaces, which is deleted here; the destructor puts null back
		// and deletes this one.
		delete wxConfigBase::Set(new wxFileConfig(wxEmptyString, wxEmptyString, m_rDir.file("vilkoret.conf"),
			wxEmptyString, wxCONFIG_USE_LOCAL_FILE));
		m_pDoc.reset(new CVilkoretDoc(&m_rHost, &m_rHost));
		ColorSwatchSet* pSet = m_pDoc->GetSwatchSet();
		pSet->Clear();
		for (int i = 0; i < ColorSwatchSet::MAX_COUNT; i++)
			pSet->Insert(ColorC((float)(i % 256) / 255.0f, (float)(i / 256 % 256) / 255.0f, 0.5f, 1.0f), -1);
		m_pDialog = new CColorPickerDlg(nullptr);
		m_pDialog->InitDialog();
		wxScrollBar* pBar = static_cast<wxScrollBar*>(m_pDialog->FindWindow(CColorPickerDlg::IDC_GRID_SCROLL));
		// The thumb position is half of ScrollMax, the middle of the grid.
		wxScrollEvent rEvent(wxEVT_SCROLL_THUMBTRACK, pBar->GetId(), m_pDialog->GetGrid().ScrollMax() / 2, wxVERTICAL);
		rEvent.SetEventObject(pBar);
		pBar->HandleWindowEvent(rEvent);
		const wxSize rSize = m_pDialog->GetClientSize();
		// The bitmap matches the dialog's client area, so the whole grid lands on it.
		m_rBitmap.Create(rSize.x, rSize.y, 24);
		return true;
	}
	~PickerRunC()
	{
		// The dialog goes before the document it shows, and the config is reset last.
		delete m_pDialog;
		m_pDoc.reset();
		delete wxConfigBase::Set(nullptr);
	}

	TempDir m_rDir;
	BenchHostC m_rHost;
	std::unique_ptr<CVilkoretDoc> m_pDoc;
	CColorPickerDlg* m_pDialog = nullptr;
	wxBitmap m_rBitmap;
};

}

static void ColorPickerSwatchGrid(benchmark::State& state)
{
	PickerRunC rRun;
	if (!rRun.start()) {
		state.SkipWithError("no display");
		return;
	}
	wxMemoryDC dc(rRun.m_rBitmap);
	for (auto _ : state)
		rRun.m_pDialog->PaintGrid(dc);
}
BENCHMARK(ColorPickerSwatchGrid)->Unit(benchmark::kMicrosecond);

// The cells of the rows in view only, framed and filled as the grid does.
static void ColorPickerSwatchGrid_ref(benchmark::State& state)
{
	PickerRunC rRun;
	if (!rRun.start()) {
		state.SkipWithError("no display");
		return;
	}
	wxMemoryDC dc(rRun.m_rBitmap);
	const wxRect rGrid = rRun.m_pDialog->GetGridRect();
	const int iPitch = rRun.m_pDialog->GetGrid().m_iPitch;
	const int iScroll = rRun.m_pDialog->GetScroll();
	// Visible rows from the scroll offset: with pitch 20, scroll 1000 and height 300, rows 50 to
	// 65, including the partly shown row at the bottom.
	const int iFirst = iScroll / iPitch;
	const int iLast = (iScroll + rGrid.height) / iPitch;
	const wxRect rInside(rGrid.x + 1, rGrid.y + 1, rGrid.width - 2, rGrid.height - 2);
	for (auto _ : state) {
		wxDCClipper rClip(dc, rInside);
		dc.SetPen(*wxTRANSPARENT_PEN);
		dc.SetBrush(*wxLIGHT_GREY_BRUSH);
		dc.DrawRectangle(rInside);
		// Sixteen cells to a row, so k covers every cell of rows iFirst to iLast.
		for (int k = iFirst * 16; k < (iLast + 1) * 16; k++) {
			dc.SetPen(*wxBLACK_PEN);
			dc.SetBrush(wxBrush(wxColour(k % 256, k / 256 % 256, 127)));
			// Each cell is pitch + 1 square so neighbours share one frame line; y is shifted up by
			// the scroll, and the clipper keeps partial rows inside the frame.
			dc.DrawRectangle(rGrid.x + iPitch * (k % 16), rGrid.y + iPitch * (k / 16) - iScroll, iPitch + 1, iPitch + 1);
		}
	}
}
BENCHMARK(ColorPickerSwatchGrid_ref)->Unit(benchmark::kMicrosecond);
