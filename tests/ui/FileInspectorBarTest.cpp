// The file inspector bar on a document under the display: its layout and
// scroll bars, its painting, presses, column resizing, the drag source,
// drops onto its folders with the drop autoscroll, the context menu and the
// buttons. Menus are answered by an injected chooser and the Folder dialog
// through the bar's prompt.
#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/dcmemory.h>
#include <wx/frame.h>
#include <wx/image.h>
#include <wx/scrolbar.h>
#include <wx/settings.h>

#include "ControlTestSupport.h"
#include "DialogTestSupport.h"
#include "EventPump.h"
#include "UiTestSupport.h"
#include "app/CUndoStack.h"
#include "common/FileEffectC.h"
#include "common/ShownOnScreen.h"
#include "common/TestImportableC.h"
#include "sdk/FileHandleC.h"
#include "sdk/FileListC.h"
#include "ui/controls/CColorComboBox.h"
#include "ui/controls/CFlatButton.h"
#include "ui/dialogs/CFolderPropertiesDlg.h"
#include "ui/dock/CWndDropTarget.h"
#include "ui/dock/DockTypes.h"
#include "ui/inspector/CFileInspectorBar.h"
#include "ui/menu/PopupMenu.h"
#include "ui/paint/ComposedPainting.h"

namespace {

const uint32_t kBarStyle = WS_CHILD | WS_VISIBLE | CBRS_TOP;

// The bytes a drag of the index carries.
DropDataView dragged(int32_t i32Index)
{
	const uint8_t a[4] = { (uint8_t)i32Index, (uint8_t)(i32Index >> 8), (uint8_t)(i32Index >> 16),
		(uint8_t)(i32Index >> 24) };
	return DropDataView::FromBytes(a, 4);
}

}

class InspectorBarTest : public ViewDocTest
{
protected:
	InspectorBarTest()
	{
		m_pFrame = new wxFrame(nullptr, wxID_ANY, "inspector", wxPoint(0, 0), wxSize(700, 600));
		m_pBar = new CFileInspectorBar;
		m_pBar->SetPalette(UiPalette::Classic());
		if (!m_pBar->Create("File Inspector", m_pFrame, wxSize(250, 350), true, ID_FILE_INSPECTOR_BAR, kBarStyle)) {
			delete m_pBar;
			m_pBar = nullptr;
		}
	}
	~InspectorBarTest() override
	{
		if (m_pBar)
			m_pBar->Destroy();
		m_pFrame->Destroy();
	}

	FileListC* list() { return m_pDoc->GetFileList(); }
	FileHandleC* file(const char* szPath, FileHandleC* pParent = nullptr)
	{
		TestImportableC* pFile = new TestImportableC;
		pFile->set_filename(szPath);
		return list()->add_file(pFile, pParent);
	}
	FileHandleC* folder(const char* szName, FileHandleC* pParent = nullptr, int32_t i32Flags = 0)
	{
		FileHandleC* pFolder = list()->add_folder(szName, pParent);
		pFolder->add_flags(i32Flags);
		return pFolder;
	}
	int32_t index_of(FileHandleC* pEntry)
	{
		for (int32_t i = 0; i < list()->get_file_count(); i++)
			if (list()->get_file(i) == pEntry)
				return i;
		return -1;
	}
	// The client window at a size whose list is iListHeight high.
	void lay_out(int iWidth, int iListHeight)
	{
		wxWindow* pClient = m_pBar->GetClientWindow();
		const int iHh = wxSystemSettings::GetMetric(wxSYS_HSCROLL_Y, pClient);
		pClient->SetSize(0, 0, iWidth, iListHeight + 46 + iHh);
		m_pBar->LayoutChildren();
		m_pBar->RefreshInspector();
	}
	int32_t row_of(FileHandleC* pEntry) { return m_pBar->GetRows().FindEntry(pEntry); }
	// A point on the row's body, past any indent and expand box.
	wxPoint on_row(FileHandleC* pEntry)
	{
		const int32_t i = row_of(pEntry);
		const PaintRect& rList = m_pBar->GetLayout().m_rList;
		return wxPoint(rList.left + 20 * m_pBar->GetRows().GetRows()[i].m_i32Depth + 60,
			rList.top + 18 * i + 9 - m_pBar->GetVScroll());
	}
	void mouse(wxEventType eType, wxPoint rAt, bool bLeft)
	{
		wxWindow* pClient = m_pBar->GetClientWindow();
		wxMouseEvent rEvent(eType);
		rEvent.SetPosition(rAt);
		rEvent.SetLeftDown(bLeft);
		rEvent.SetEventObject(pClient);
		pClient->HandleWindowEvent(rEvent);
	}
	bool open(FileHandleC* pFolder) const { return (pFolder->get_flags() & FILEHANDLE_FOLDER_OPEN) != 0; }

	wxFrame* m_pFrame;
	CFileInspectorBar* m_pBar;
};

TEST_F(InspectorBarTest, ChildrenSitAsLaidOutAndTheScrollBarsTakeTheRangesDisabledWhenAllFits)
{
	ASSERT_NE(m_pBar, nullptr);
	for (int i = 0; i < 40; i++)
		file(("/f/" + std::to_string(100 + i) + ".png").c_str());
	lay_out(250, 200);
	const FileInspectorLayout& rLayout = m_pBar->GetLayout();
	ASSERT_EQ(rLayout.m_rList.Height(), 200);
	wxScrollBar* pV = m_pBar->GetVScrollBar();
	EXPECT_EQ(pV->GetId(), ID_INSPECTOR_VSCROLL);
	EXPECT_EQ(m_pBar->GetHScrollBar()->GetId(), ID_INSPECTOR_HSCROLL);
	// Positions 0 to 752 with a page of 200.
	EXPECT_EQ(pV->GetRange(), 753);
	EXPECT_EQ(pV->GetThumbSize(), 200);
	EXPECT_TRUE(pV->IsEnabled());
	EXPECT_EQ(pV->GetRect(), rLayout.m_rVScroll);
	const int32_t aiIds[5] = { ID_INSPECTOR_IMPORT, ID_INSPECTOR_CREATE_FILE, ID_INSPECTOR_CREATE_FOLDER,
		ID_INSPECTOR_CREATE_SCENE, ID_INSPECTOR_DELETE };
	for (int i = 0; i < 5; i++) {
		ASSERT_NE(m_pBar->GetButton(aiIds[i]), nullptr);
		EXPECT_EQ(m_pBar->GetButton(aiIds[i])->GetRect(), rLayout.m_arButtons[i]);
	}

	// Scrolling to the bottom and a refresh with fewer rows: the position is
	// read back and the bar stays shown, disabled.
	m_pBar->OnScroll(true, wxEVT_SCROLL_BOTTOM, 0);
	EXPECT_EQ(m_pBar->GetVScroll(), 553);
	while (list()->get_file_count() > 5)
		m_pDoc->DeleteFile(0);
	m_pBar->RefreshInspector();
	EXPECT_EQ(m_pBar->GetVScroll(), 0);
	EXPECT_FALSE(pV->IsEnabled());
	EXPECT_TRUE(pV->IsShown());
}

// A bar made too low for its vertical scroll bar hides the bar rather than
// squeeze it below what GTK draws one in; its place shows the face.
TEST_F(InspectorBarTest, AScrollBarWithoutRoomIsHiddenAndItsPlaceShowsTheFace)
{
	ASSERT_NE(m_pBar, nullptr);
	for (int i = 0; i < 40; i++)
		file(("/f/" + std::to_string(100 + i) + ".png").c_str());
	struct CaseS
	{
		int m_iListHeight;
		bool m_bShown;
	};
	for (const CaseS& c : { CaseS{ 200, true }, CaseS{ 0, false }, CaseS{ 200, true } }) {
		SCOPED_TRACE(c.m_iListHeight);
		lay_out(250, c.m_iListHeight);
		wxScrollBar* pV = m_pBar->GetVScrollBar();
		EXPECT_EQ(pV->IsShown(), c.m_bShown);
		EXPECT_TRUE(m_pBar->GetHScrollBar()->IsShown());
		if (c.m_bShown) {
			EXPECT_EQ(pV->GetRect(), m_pBar->GetLayout().m_rVScroll);
			continue;
		}
		const wxImage rImage = composed_picture(m_pBar->GetPainting(), m_pBar->GetClientWindow()->GetClientSize());
		const wxRect& r = m_pBar->GetLayout().m_rVScroll;
		ASSERT_GT(r.height, 0);
		for (const wxPoint& rAt :
			{ r.GetTopLeft(), wxPoint(r.x + r.width / 2, r.y + r.height / 2), r.GetBottomRight() })
			EXPECT_EQ(ToColorRef(pixel(rImage, rAt.x, rAt.y)), UiPalette::Classic().m_cButtonFace)
				<< rAt.x << "," << rAt.y;
	}
}

TEST_F(InspectorBarTest, ScrollingStepsByRowsPagesAndThumbWithinTheRange)
{
	ASSERT_NE(m_pBar, nullptr);
	for (int i = 0; i < 40; i++)
		file(("/f/" + std::to_string(100 + i) + ".png").c_str());
	lay_out(250, 200);
	const struct
	{
		bool m_bVertical;
		wxEventType m_eType;
		int32_t m_i32Thumb, m_i32Pos;
	} aSteps[] = {
		{ true, wxEVT_SCROLL_LINEDOWN, 0, 18 },
		{ true, wxEVT_SCROLL_PAGEDOWN, 0, 218 },
		{ true, wxEVT_SCROLL_LINEUP, 0, 200 },
		{ true, wxEVT_SCROLL_THUMBTRACK, 300, 300 },
		{ true, wxEVT_SCROLL_CHANGED, 0, 300 },  // the end of a scroll moves nothing
		{ true, wxEVT_SCROLL_BOTTOM, 0, 553 },   // the bar keeps its page inside the range
		{ true, wxEVT_SCROLL_PAGEUP, 0, 353 },
		{ true, wxEVT_SCROLL_TOP, 0, 0 },
		{ true, wxEVT_SCROLL_LINEUP, 0, 0 },
		{ false, wxEVT_SCROLL_LINEDOWN, 0, 5 },
	};
	for (const auto& s : aSteps) {
		m_pBar->OnScroll(s.m_bVertical, s.m_eType, s.m_i32Thumb);
		EXPECT_EQ(s.m_bVertical ? m_pBar->GetVScroll() : m_pBar->GetHScroll(), s.m_i32Pos);
		EXPECT_EQ((s.m_bVertical ? m_pBar->GetVScrollBar() : m_pBar->GetHScrollBar())->GetThumbPosition(), s.m_i32Pos);
	}
	// A press lands on the row shown at the point.
	m_pBar->OnScroll(true, wxEVT_SCROLL_THUMBTRACK, 36);
	m_pBar->OnPress(60, m_pBar->GetLayout().m_rList.top + 1, false);
	EXPECT_EQ(m_pBar->GetSelectedRow(), 2);
}

TEST_F(InspectorBarTest, ThePictureShowsEachFolderInItsTintAndTheSelectedRowHighlighted)
{
	ASSERT_NE(m_pBar, nullptr);
	folder("Red", nullptr, 0x20);
	folder("White");
	file("/f/a.png");
	lay_out(250, 200);
	m_pBar->SetSelectedRow(2);
	const wxImage rImage = composed_picture(m_pBar->GetPainting(), m_pBar->GetClientWindow()->GetClientSize());
	auto rgb = [&rImage](int x, int y) {
		return MakeColorRef(rImage.GetRed(x, y), rImage.GetGreen(x, y), rImage.GetBlue(x, y));
	};
	const UiPalette p = UiPalette::Classic();
	// The folder picture's light grey at (3, 6) of its image, drawn 20
	// pixels in and 2 down on its row: the colour mixed with the face.
	EXPECT_EQ(rgb(23, 23 + 8), MakeColorRef(0xCF, 0x8F, 0x8F));
	EXPECT_EQ(rgb(23, 41 + 8), ((0xC0 * 191 + 0xFF * 64) / 255) * 0x010101u);
	const int xRight = m_pBar->GetLayout().m_rList.right - 2;
	EXPECT_EQ(rgb(xRight, 59 + 8), p.m_cHighlight);
	EXPECT_EQ(rgb(xRight, 41 + 8), p.m_cWindow);
	EXPECT_EQ(rgb(xRight, 100), p.m_cWindow);
}

TEST_F(InspectorBarTest, TheExpandBoxAndADoubleClickToggleAFolderWithoutAStep)
{
	ASSERT_NE(m_pBar, nullptr);
	FileHandleC* pAlpha = folder("alpha");
	FileHandleC* pInside = file("/f/c.png", pAlpha);
	FileHandleC* pFile = file("/f/b.png");
	lay_out(250, 200);
	const PaintRect& rList = m_pBar->GetLayout().m_rList;

	// A press on the expand box opens the folder.
	mouse(wxEVT_LEFT_DOWN, wxPoint(rList.left + 6, rList.top + 5), true);
	mouse(wxEVT_LEFT_UP, wxPoint(rList.left + 6, rList.top + 5), false);
	EXPECT_TRUE(open(pAlpha));
	EXPECT_EQ(row_of(pInside), 1);
	// Left of the inside file's indent: nothing selected.
	EXPECT_TRUE(m_pBar->OnPress(rList.left + 10, rList.top + 18 + 5, false));
	EXPECT_EQ(m_pBar->GetSelectedRow(), -1);

	// wx gives a double click as down, up, double, up: one toggle.
	const wxPoint rBody = on_row(pAlpha);
	mouse(wxEVT_LEFT_DOWN, rBody, true);
	mouse(wxEVT_LEFT_UP, rBody, false);
	mouse(wxEVT_LEFT_DCLICK, rBody, true);
	mouse(wxEVT_LEFT_UP, rBody, false);
	EXPECT_FALSE(open(pAlpha));
	EXPECT_EQ(row_of(pInside), -1);
	EXPECT_EQ(m_pBar->GetSelectedRow(), 0);

	// On a file it only selects.
	const wxPoint rFile = on_row(pFile);
	mouse(wxEVT_LEFT_DOWN, rFile, true);
	mouse(wxEVT_LEFT_UP, rFile, false);
	mouse(wxEVT_LEFT_DCLICK, rFile, true);
	mouse(wxEVT_LEFT_UP, rFile, false);
	EXPECT_EQ(m_pBar->GetSelectedRow(), row_of(pFile));
	EXPECT_FALSE(m_pDoc->GetUndoStack()->CanUndo());
	EXPECT_FALSE(m_pDoc->IsModified());
}

TEST_F(InspectorBarTest, AColumnEdgeDragsItsWidthWithinLimitsFromTheWidthWithoutTheDepth)
{
	ASSERT_NE(m_pBar, nullptr);
	FileHandleC* pAlpha = folder("alpha", nullptr, FILEHANDLE_FOLDER_OPEN);
	file("/f/c.png", pAlpha);
	// Shown first (the capture needs it), then laid out at the test's size.
	m_pFrame->Show();
	ASSERT_TRUE(PumpUntil([this] { return IsMappedOnScreen(m_pFrame); }));
	lay_out(400, 200);
	// The Name edge shows at 145 with one open level; a press catches it 3
	// pixels left and 2 right.
	const int x = 1 + 145;
	EXPECT_FALSE(m_pBar->OnPress(x, 200 + 23 + 10, false));  // below the list: not handled
	ASSERT_TRUE(m_pBar->OnPress(x + 2, 10, false));
	EXPECT_EQ(m_pBar->GetResizingColumn(), 1);
	EXPECT_TRUE(m_pBar->GetClientWindow()->HasCapture());
	const struct
	{
		int dx, m_iWidth;
	} aMoves[] = { { 10, 135 }, { -200, 30 }, { 20000, 10000 }, { -5, 120 } };
	for (const auto& m : aMoves) {
		m_pBar->OnMouseMove(x + 2 + m.dx, 10);
		EXPECT_EQ(m_pBar->GetColumns().m_ai32Width[COLUMN_NAME], m.m_iWidth) << m.dx;
	}
	m_pBar->OnLButtonUp();
	EXPECT_EQ(m_pBar->GetResizingColumn(), 0);
	EXPECT_FALSE(m_pBar->GetClientWindow()->HasCapture());
	EXPECT_EQ(m_pBar->GetHScrollBar()->GetRange(), 120 + 20 + 80 + 30 + 150 + 150 + 1);
	// Over an edge the pointer shows the splitter, elsewhere the default.
	m_pBar->OnMouseMove(1 + 140, 10);
	EXPECT_TRUE(m_pBar->HasSplitCursor());
	m_pBar->OnMouseMove(60, 10);
	EXPECT_FALSE(m_pBar->HasSplitCursor());
}

TEST_F(InspectorBarTest, TheFirstMoveAfterAPressDragsTheRowsEntryIndex)
{
	ASSERT_NE(m_pBar, nullptr);
	FileHandleC* pFolder = folder("alpha");
	FileHandleC* pFile = file("/f/b.png");
	lay_out(250, 200);
	const int iPast = wxSystemSettings::GetMetric(wxSYS_DRAG_X) + 1;
	std::vector<int32_t> rDragged;
	m_pBar->SetDragRunner([&](wxWindow*, int32_t i32Index) { rDragged.push_back(i32Index); });
	for (FileHandleC* pEntry : { pFile, pFolder }) {
		const wxPoint rAt = on_row(pEntry);
		m_pBar->OnPress(rAt.x, rAt.y, false);
		EXPECT_TRUE(m_pBar->IsDragArmed());
		m_pBar->OnMouseMove(rAt.x + iPast, rAt.y);
		EXPECT_FALSE(m_pBar->IsDragArmed());
		m_pBar->OnMouseMove(rAt.x + 2 * iPast, rAt.y);  // one drag per press
	}
	EXPECT_EQ(rDragged, (std::vector<int32_t>{ index_of(pFile), index_of(pFolder) }));
	// A press on empty space arms nothing.
	m_pBar->OnPress(60, 150, false);
	EXPECT_FALSE(m_pBar->IsDragArmed());
}

TEST_F(InspectorBarTest, AClickWithAFewPixelsOfJitterMovesNothing)
{
	ASSERT_NE(m_pBar, nullptr);
	file("/f/a.png");
	FileHandleC* pFile = file("/f/b.png");
	lay_out(250, 200);
	m_pDoc->Modify(false);
	ASSERT_GE(wxSystemSettings::GetMetric(wxSYS_DRAG_X), 3);
	ASSERT_GE(wxSystemSettings::GetMetric(wxSYS_DRAG_Y), 3);
	// A drag, had one started, would drop where the pointer is.
	wxPoint rPointer = on_row(pFile);
	m_pBar->SetDragRunner([&](wxWindow*, int32_t i32Index) { m_pBar->OnDrop(dragged(i32Index), 1, rPointer); });
	const wxPoint rAt = rPointer;
	m_pBar->OnPress(rAt.x, rAt.y, false);
	for (const wxPoint& rJitter : { wxPoint(3, 0), wxPoint(0, -3), wxPoint(-3, 3) }) {
		rPointer = rAt + rJitter;
		m_pBar->OnMouseMove(rPointer.x, rPointer.y);
	}
	m_pBar->OnLButtonUp();
	EXPECT_FALSE(m_pDoc->GetUndoStack()->CanUndo());
	EXPECT_FALSE(m_pDoc->IsModified());
	EXPECT_EQ(m_pBar->GetSelectedRow(), m_pBar->GetRows().FindEntry(pFile));
}

TEST_F(InspectorBarTest, TheRefColumnCountsEachEffectThatTakesTheFile)
{
	ASSERT_NE(m_pBar, nullptr);
	FileHandleC* pPicture = file("/f/picture.png");
	LayerC* pLayer = add_layer();
	lay_out(250, 200);
	auto refs = [&] {
		const int32_t i = row_of(pPicture);
		return i >= 0 ? m_pBar->GetRows().GetRows()[i].m_asText[COLUMN_REF] : std::string("no row");
	};
	EXPECT_EQ(refs(), "0");
	for (const char* szRefs : { "1", "2" }) {
		FileEffectC* pEffect = new FileEffectC;
		pLayer->add_effect(pEffect);
		m_pDoc->OnParamChanged(pEffect->source()->set_file(0, pPicture));
		// What the frame does for the document's reload hint.
		m_pBar->RefreshInspector();
		EXPECT_EQ(refs(), szRefs);
	}
}

TEST_F(InspectorBarTest, DragOverAcceptsFoldersAndRootButNeverAFolderIntoItselfOrBelow)
{
	ASSERT_NE(m_pBar, nullptr);
	FileHandleC* pA = folder("a", nullptr, FILEHANDLE_FOLDER_OPEN);
	FileHandleC* pB = folder("b", pA, FILEHANDLE_FOLDER_OPEN);
	FileHandleC* pC = folder("c", pB);
	FileHandleC* pG = file("/f/g.png", pB);
	FileHandleC* pF = file("/f/f.png");
	lay_out(250, 200);
	const PaintRect& rList = m_pBar->GetLayout().m_rList;
	const wxPoint rEmpty(60, rList.top + 150);
	const struct
	{
		const char* m_szCase;
		DropDataView m_rData;
		wxPoint m_rAt;
		int32_t m_i32Answer;
		FileHandleC* m_pSelected;
	} aCases[] = {
		{ "own row", dragged(index_of(pA)), on_row(pA), 0, nullptr },
		{ "own grandchild", dragged(index_of(pA)), on_row(pC), 0, nullptr },
		{ "file row", dragged(index_of(pF)), on_row(pG), 1, pB },
		{ "folder row", dragged(index_of(pF)), on_row(pC), 1, pC },
		{ "empty", dragged(index_of(pF)), rEmpty, 1, nullptr },
		{ "no format", DropDataView(), on_row(pC), 0, nullptr },
		{ "outside", dragged(index_of(pF)), wxPoint(60, 10), 0, nullptr },
	};
	for (const auto& c : aCases) {
		m_pBar->SetSelectedRow(4);
		const int32_t i32Answer = m_pBar->OnDragOver(c.m_rData, 0, c.m_rAt);
		EXPECT_EQ(i32Answer, c.m_i32Answer) << c.m_szCase;
		if (i32Answer) {
			EXPECT_EQ(m_pBar->GetSelectedRow(), c.m_pSelected ? row_of(c.m_pSelected) : -1) << c.m_szCase;
		}
	}
	m_pBar->OnDragOver(dragged(index_of(pF)), 0, rEmpty);
	EXPECT_EQ(m_pBar->GetTimerId(), 0);
}

TEST_F(InspectorBarTest, ADropMovesTheEntryUnderOneStepAndSelectsItsRow)
{
	ASSERT_NE(m_pBar, nullptr);
	FileHandleC* pA = folder("a", nullptr, FILEHANDLE_FOLDER_OPEN);
	FileHandleC* pB = folder("b", pA, FILEHANDLE_FOLDER_OPEN);
	FileHandleC* pClosed = folder("closed", nullptr);
	FileHandleC* pG = file("/f/g.png", pB);
	FileHandleC* pF = file("/f/f.png");
	lay_out(250, 200);

	// Onto a file's row: into that file's folder.
	EXPECT_TRUE(m_pBar->OnDrop(dragged(index_of(pF)), 1, on_row(pG)));
	EXPECT_EQ(pF->get_parent(), pB);
	EXPECT_EQ(m_pBar->GetSelectedRow(), row_of(pF));
	EXPECT_STREQ(m_pDoc->GetUndoStack()->GetUndoName(), "Move File");
	// A folder onto a folder below it: nothing.
	EXPECT_FALSE(m_pBar->OnDrop(dragged(index_of(pA)), 1, on_row(pB)));
	EXPECT_EQ(pA->get_parent(), nullptr);
	EXPECT_EQ(pB->get_parent(), pA);
	// Into a closed folder: no row left to select.
	EXPECT_TRUE(m_pBar->OnDrop(dragged(index_of(pF)), 1, on_row(pClosed)));
	EXPECT_EQ(pF->get_parent(), pClosed);
	EXPECT_EQ(m_pBar->GetSelectedRow(), -1);
	// Refused drops change nothing.
	EXPECT_FALSE(m_pBar->OnDrop(DropDataView(), 1, on_row(pA)));
	EXPECT_FALSE(m_pBar->OnDrop(dragged(index_of(pG)), 1, wxPoint(60, 10)));
	EXPECT_EQ(pG->get_parent(), pB);
}

TEST_F(InspectorBarTest, TheDropAutoscrollWaitsThenStepsAndStopsWithTheLastRow32PixelsUp)
{
	ASSERT_NE(m_pBar, nullptr);
	for (int i = 0; i < 40; i++)
		file(("/f/" + std::to_string(100 + i) + ".png").c_str());
	lay_out(250, 200);
	const PaintRect& rList = m_pBar->GetLayout().m_rList;
	wxPoint rPointer(60, rList.bottom - 5);
	m_pBar->SetPointerSource([&rPointer]() { return rPointer; });

	EXPECT_EQ(m_pBar->OnDragOver(dragged(0), 0, rPointer), 1);
	EXPECT_EQ(m_pBar->GetTimerId(), INSPECTOR_TIMER_DOWN_FIRST);
	m_pBar->OnTimer(INSPECTOR_TIMER_DOWN_FIRST);
	EXPECT_EQ(m_pBar->GetTimerId(), INSPECTOR_TIMER_DOWN);
	EXPECT_EQ(m_pBar->GetVScroll(), 0);
	m_pBar->OnTimer(INSPECTOR_TIMER_DOWN);
	EXPECT_EQ(m_pBar->GetVScroll(), 4);
	for (int i = 0; i < 200; i++)
		m_pBar->OnTimer(INSPECTOR_TIMER_DOWN);
	EXPECT_EQ(m_pBar->GetVScroll(), 720 - 200 + 32);
	EXPECT_EQ(m_pBar->GetVScrollBar()->GetThumbPosition(), 552);
	// A drop does not stop it; leaving the list does.
	m_pBar->OnDrop(dragged(0), 1, rPointer);
	EXPECT_EQ(m_pBar->GetTimerId(), INSPECTOR_TIMER_DOWN);
	rPointer = wxPoint(60, rList.bottom + 5);
	m_pBar->OnTimer(INSPECTOR_TIMER_DOWN);
	EXPECT_EQ(m_pBar->GetTimerId(), 0);

	// Upwards, never above the top.
	rPointer = wxPoint(60, rList.top + 2);
	m_pBar->OnDragOver(dragged(0), 0, rPointer);
	EXPECT_EQ(m_pBar->GetTimerId(), INSPECTOR_TIMER_UP_FIRST);
	m_pBar->OnTimer(INSPECTOR_TIMER_UP_FIRST);
	for (int i = 0; i < 200; i++)
		m_pBar->OnTimer(INSPECTOR_TIMER_UP);
	EXPECT_EQ(m_pBar->GetVScroll(), 0);
	// The middle band stops it.
	m_pBar->OnDragOver(dragged(0), 0, wxPoint(60, rList.top + 100));
	EXPECT_EQ(m_pBar->GetTimerId(), 0);
}

// The menus: what they offer for each selection, and their commands run
// through an injected chooser, with the Folder dialog answered by the
// bar's prompt.
class InspectorMenuTest : public InspectorBarTest
{
protected:
	InspectorMenuTest()
		: m_rNoise("Noise & Grain", ClassIdC(0x7e57, 9), SUPERCLASS_IMPORT, {}, 4)
	{
		m_pAlpha = folder("alpha");
		m_pPlain = file("/f/plain.png");
		TestImportableC* pMade = new TestImportableC(ClassIdC(0x7e57, 9));
		pMade->set_filename("/f/made.noise");
		m_pMade = list()->add_file(pMade, nullptr);
		if (m_pBar) {
			lay_out(250, 200);
			m_pBar->SetFolderPrompt([this](std::string& rName, int32_t& rColor) {
				m_rPrompts.push_back(rName + "/" + std::to_string(rColor));
				if (m_sFolderAnswer.empty())
					return false;
				rName = m_sFolderAnswer;
				rColor = m_i32ColorAnswer;
				return true;
			});
		}
	}
	void register_noise()
	{
		m_rRegistry.add_internal_class(&m_rNoise);
		m_i32NoiseIndex = m_rRegistry.get_classdesc_count() - 1;
	}
	// Right-clicks the point and picks the item with the text ("" for
	// none); the menu shown is kept.
	void right_click(wxPoint rAt, const std::string& sPick)
	{
		MenuChooserScope rScope([&](const MenuModel& rMenu, const wxPoint&) -> int32_t {
			m_rShown = rMenu;
			const MenuItemS* pItem = rMenu.FindText(sPick);
			return pItem ? pItem->m_i32Id : 0;
		});
		ASSERT_TRUE(m_pBar->ShowContextMenu(rAt.x, rAt.y));
	}
	uint32_t flags_of(const std::string& sText)
	{
		const MenuItemS* pItem = m_rShown.FindText(sText);
		return pItem ? pItem->m_ui32Flags : 0xDEAD;
	}
	FileHandleC* last_entry() { return list()->get_file(list()->get_file_count() - 1); }

	TestImportDescC m_rNoise;
	int32_t m_i32NoiseIndex = -1;
	FileHandleC* m_pAlpha;
	FileHandleC* m_pPlain;
	FileHandleC* m_pMade;
	MenuModel m_rShown;
	std::vector<std::string> m_rPrompts;
	std::string m_sFolderAnswer;
	int32_t m_i32ColorAnswer = 0;
};

TEST_F(InspectorMenuTest, TheMenuGreysWhatTheSelectionCannotTake)
{
	ASSERT_NE(m_pBar, nullptr);
	register_noise();
	right_click(on_row(m_pPlain), "");
	// The whole menu once, as a table.
	const struct
	{
		uint32_t m_ui32Flags;
		const char* m_szText;
		int32_t m_i32Id, m_i32Icon;
	} aItems[] = {
		{ 0, "Import...", 1, 0 }, { 0, "Create", 0, 4 }, { 0, "Create Scene", 7, 5 }, { 0, "Create Folder", 9, 7 },
		{ 0, "Delete", 2, 1 }, { MENU_SEPARATOR, "", 0, -1 }, { 0, "Replace With...", 3, 2 }, { 0, "Reload", 4, 3 },
		{ MENU_SEPARATOR, "", 0, -1 }, { 0, "Help...", 5, -1 }, { MENU_SEPARATOR, "", 0, -1 },
		{ 0, "Properties...", 6, -1 },
	};
	ASSERT_EQ(m_rShown.GetCount(), 12u);
	for (size_t i = 0; i < 12; i++) {
		const MenuItemS& r = m_rShown.GetItem(i);
		EXPECT_EQ(r.m_ui32Flags, aItems[i].m_ui32Flags) << i;
		EXPECT_EQ(r.m_sText, aItems[i].m_szText) << i;
		EXPECT_EQ(r.m_i32Id, aItems[i].m_i32Id) << i;
		EXPECT_EQ(r.m_i32Icon, aItems[i].m_i32Icon) << i;
	}
	const MenuModel& rCreate = *m_rShown.GetItem(1).m_pSubmenu;
	ASSERT_EQ(rCreate.GetCount(), 1u);
	EXPECT_EQ(rCreate.GetItem(0).m_sText, "Noise && Grain");
	EXPECT_EQ(rCreate.GetItem(0).m_i32Id, (int32_t)(m_i32NoiseIndex | 0x80000000u));

	const uint32_t G = MENU_GREYED;
	const struct
	{
		const char* m_szCase;
		wxPoint m_rAt;
		uint32_t m_aFlags[5];  // Delete, Replace With..., Reload, Help..., Properties...
	} aCases[] = {
		{ "nothing", wxPoint(60, 150), { G, G, G, G, G } },
		{ "folder", on_row(m_pAlpha), { G, G, G, G, 0 } },
		{ "file", on_row(m_pPlain), { 0, 0, 0, 0, 0 } },
		{ "procedural file", on_row(m_pMade), { 0, G, G, 0, 0 } },
	};
	const char* const aszItems[5] = { "Delete", "Replace With...", "Reload", "Help...", "Properties..." };
	for (const auto& c : aCases) {
		right_click(c.m_rAt, "");
		for (int i = 0; i < 5; i++)
			EXPECT_EQ(flags_of(aszItems[i]), c.m_aFlags[i]) << c.m_szCase << ": " << aszItems[i];
	}
}

TEST_F(InspectorMenuTest, MenuCommandsWorkOnTheSelectedFolderElseTheRoot)
{
	ASSERT_NE(m_pBar, nullptr);
	register_noise();
	const int32_t i32Count = list()->get_file_count();

	// A greyed item and a dismissed menu do nothing.
	right_click(on_row(m_pAlpha), "Delete");
	right_click(on_row(m_pAlpha), "");
	EXPECT_EQ(list()->get_file_count(), i32Count);

	m_sFolderAnswer = "Sub";
	m_i32ColorAnswer = 3;
	right_click(on_row(m_pAlpha), "Create Folder");
	FileHandleC* pSub = last_entry();
	EXPECT_STREQ(pSub->get_name(), "Sub");
	EXPECT_EQ(pSub->get_parent(), m_pAlpha);
	EXPECT_EQ(pSub->get_flags() & 0xFF0, 0x80);

	// With a file selected, a created file goes to the root.
	right_click(on_row(m_pPlain), "Noise && Grain");
	FileHandleC* pNew = last_entry();
	ASSERT_NE(pNew->get_importable(), nullptr);
	EXPECT_EQ(pNew->get_importable()->get_class_id(), ClassIdC(0x7e57, 9));
	EXPECT_EQ(pNew->get_parent(), nullptr);
	EXPECT_NE(m_pBar->GetRows().FindEntry(pNew), -1);

	// A folder's properties: the dialog shows its name and colour.
	m_pAlpha->add_flags(0x40);
	m_sFolderAnswer = "Renamed";
	m_i32ColorAnswer = 1;
	right_click(on_row(m_pAlpha), "Properties...");
	EXPECT_STREQ(m_pAlpha->get_name(), "Renamed");
	EXPECT_EQ(m_pAlpha->get_flags() & 0xFF0, 0x20);
	EXPECT_EQ(m_rPrompts, (std::vector<std::string>{ "New Folder/0", "alpha/2" }));
}

TEST_F(InspectorMenuTest, TheButtonsWorkOnTheSelectedFilesFolder)
{
	ASSERT_NE(m_pBar, nullptr);
	// No procedural class: a box instead of the menu, and the menu's
	// "Create" greyed.
	const size_t uBoxes = m_rHost.m_rBoxes.size();
	m_pBar->OnButton(ID_INSPECTOR_CREATE_FILE);
	ASSERT_EQ(m_rHost.m_rBoxes.size(), uBoxes + 1);
	EXPECT_EQ(m_rHost.m_rBoxes.back().m_sText, "No Procedural files to create.");
	EXPECT_EQ(m_rHost.m_rBoxes.back().m_sCaption, "File Create Error");
	EXPECT_TRUE(m_rHost.m_rBoxes.back().m_lStyle & wxICON_ERROR);
	right_click(on_row(m_pPlain), "");
	EXPECT_EQ(flags_of("Create"), (uint32_t)MENU_GREYED);

	m_pAlpha->add_flags(FILEHANDLE_FOLDER_OPEN);
	FileHandleC* pInside = file("/f/inside.png", m_pAlpha);
	m_pBar->RefreshInspector();
	m_pBar->SetSelectedRow(m_pBar->GetRows().FindEntry(pInside));
	m_sFolderAnswer = "Next";
	m_pBar->OnButton(ID_INSPECTOR_CREATE_FOLDER);
	EXPECT_EQ(last_entry()->get_parent(), m_pAlpha);
	m_pBar->SetSelectedRow(m_pBar->GetRows().FindEntry(pInside));
	m_rHost.m_bScenePropertiesOk = true;
	m_pBar->OnButton(ID_INSPECTOR_CREATE_SCENE);
	ASSERT_NE(last_entry()->get_importable(), nullptr);
	EXPECT_EQ(last_entry()->get_importable()->get_class_id(), CLASS_SCENE_IMPORT);
	EXPECT_EQ(last_entry()->get_parent(), m_pAlpha);

	// Delete takes an empty folder; the document refuses one with files.
	FileHandleC* pNext = list()->get_file(list()->get_file_count() - 2);
	ASSERT_STREQ(pNext->get_name(), "Next");
	// (The frame's hint 32 rebuilds the rows; here there is no frame.)
	m_pBar->SetSelectedRow(m_pBar->GetRows().FindEntry(pNext));
	m_pBar->OnButton(ID_INSPECTOR_DELETE);
	EXPECT_EQ(index_of(pNext), -1);
	m_pBar->RefreshInspector();
	m_pBar->SetSelectedRow(m_pBar->GetRows().FindEntry(m_pAlpha));
	const int32_t i32Count = list()->get_file_count();
	m_pBar->OnButton(ID_INSPECTOR_DELETE);
	EXPECT_EQ(list()->get_file_count(), i32Count);
	EXPECT_NE(index_of(m_pAlpha), -1);
}

TEST_F(InspectorMenuTest, WithoutAPromptOfItsOwnTheBarAsksTheFolderDialog)
{
	ASSERT_NE(m_pBar, nullptr);
	m_pBar->SetFolderPrompt(CFileInspectorBar::FolderPrompt());
	m_pAlpha->add_flags(0x100);
	ScriptedDialogsC rDialogs;
	std::string sShown;
	int iShownColor = -2;
	rDialogs.Expect("Folder", [&](wxDialog* pDialog) {
		CFolderPropertiesDlg* pFolder = static_cast<CFolderPropertiesDlg*>(pDialog);
		sShown = text(pDialog, CFolderPropertiesDlg::IDC_NAME);
		iShownColor = pFolder->GetColorList()->GetSelection();
		type_into(edit(pDialog, CFolderPropertiesDlg::IDC_NAME), "Sounds");
		pFolder->GetColorList()->SetSelection(7);
		return press(pDialog, wxID_OK);
	});
	right_click(on_row(m_pAlpha), "Properties...");
	EXPECT_EQ(sShown, "alpha");
	EXPECT_EQ(iShownColor, 4);
	EXPECT_STREQ(m_pAlpha->get_name(), "Sounds");
	EXPECT_EQ(m_pAlpha->get_flags() & 0xFF0, 0x800);
	// Cancelled: nothing changes.
	rDialogs.Expect("Folder", wxID_CANCEL);
	right_click(on_row(m_pAlpha), "Properties...");
	EXPECT_STREQ(m_pAlpha->get_name(), "Sounds");
}
