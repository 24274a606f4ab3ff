#pragma once
// A timeline bar on the active document, shown in a frame of its own with
// its client laid out at 800 x 400, for tests that send it real messages;
// the row names its list paints.
#include <set>
#include <string>
#include <vector>

#include <wx/dcmemory.h>
#include <wx/frame.h>

#include "EventPump.h"
#include "common/ShownOnScreen.h"

#include "app/CVilkoretDoc.h"
#include "ui/dock/DockTypes.h"
#include "ui/paint/RecordingPainter.h"
#include "ui/timeline/CTimelineBar.h"
#include "ui/timeline/TimelinePaint.h"

class TimelineBarWindow
{
public:
	// Built on the document as it is now; the bar is null when it could
	// not be made.
	TimelineBarWindow()
	{
		m_pFrame = new wxFrame(nullptr, wxID_ANY, "timeline", wxPoint(0, 0), wxSize(900, 500));
		m_pBar = new CTimelineBar;
		if (!m_pBar->Create("Timeline", m_pFrame, wxSize(600, 300), true, ID_TIMELINE_BAR,
				WS_CHILD | WS_VISIBLE | CBRS_TOP)) {
			delete m_pBar;
			m_pBar = nullptr;
			return;
		}
		m_pFrame->Show();
		// Mapped before the tests capture the mouse.
		m_bShown = PumpUntil([this] { return IsMappedOnScreen(m_pFrame); });
		m_pBar->GetClientWindow()->SetSize(0, 0, 800, 400);
		m_pBar->LayoutChildren();
	}
	~TimelineBarWindow()
	{
		if (m_pBar)
			m_pBar->Destroy();
		m_pFrame->Destroy();
	}

	wxFrame* m_pFrame;
	CTimelineBar* m_pBar = nullptr;
	bool m_bShown = false;
};

// A painted row name: where its text starts and ends and where the cell it
// was clipped to ends, in the client's pixels.
struct PaintedName
{
	std::string m_sText;
	int m_iTextLeft;
	int m_iTextRight;
	int m_iCellRight;
};

// Every row name the list paints, the bar scrolled to its top and every
// row shown.
inline std::vector<PaintedName> PaintedRowNames(CTimelineBar* pBar, CVilkoretDoc* pDoc)
{
	std::set<std::string> rNames;
	for (int32_t i = 0; i < pDoc->GetRowCount(); i++)
		rNames.insert(pBar->GetRowName(*pDoc->GetRow(i)));
	RecordingPainter rPainter;
	pBar->SetVScrollPos(0);
	pBar->UpdateVisibleRows();
	TimelinePaintState s = pBar->GetPaintState();
	s.m_i32LastVisibleRow = pDoc->GetRowCount();
	DrawLayerList(rPainter, s);

	std::vector<PaintedName> r;
	std::vector<int> rClipRights;
	wxBitmap rBitmap(1, 1);
	wxMemoryDC rDC(rBitmap);
	// The rows are painted between the two origin moves; the header before
	// them has a "Scene" of its own.
	int iOrigins = 0;
	for (const PaintOp& rOp : rPainter.GetOps()) {
		if (rOp.m_eKind == PaintOp::SET_ORIGIN)
			iOrigins++;
		else if (iOrigins != 1)
			continue;
		else if (rOp.m_eKind == PaintOp::PUSH_CLIP)
			rClipRights.push_back(rOp.m_rRect.right + rOp.m_rOrigin.x);
		else if (rOp.m_eKind == PaintOp::POP_CLIP && !rClipRights.empty())
			rClipRights.pop_back();
		else if (rOp.m_eKind == PaintOp::TEXT && rNames.count(std::string(rOp.m_sText.utf8_str()))) {
			rDC.SetFont(rOp.m_rFont);
			const int iLeft = rOp.m_rPoints[0].x + rOp.m_rOrigin.x;
			r.push_back(PaintedName{ std::string(rOp.m_sText.utf8_str()), iLeft,
				iLeft + rDC.GetTextExtent(rOp.m_sText).GetWidth(), rClipRights.empty() ? iLeft : rClipRights.back() });
		}
	}
	return r;
}
