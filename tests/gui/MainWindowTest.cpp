#include <fstream>

#include <gtk/gtk.h>
#include <wx/filehistory.h>
#include <wx/html/htmlwin.h>
#include <wx/menu.h>
#include <wx/statusbr.h>
#include <wx/toolbar.h>
#include <wx/uiaction.h>

#include "AppSession.h"
#include "app/CUndoStack.h"
#include "common/ByteIO.h"
#include "common/GtkComplaints.h"
#include "program/CFolderDocManager.h"
#include "sdk/GraphicsDeviceC.h"
#include "sdk/SceneC.h"
#include "sdk/UndoC.h"
#include "sdk/ViewportInterfaceC.h"
#include "ui/ViewGeometry.h"
#include "ui/dialogs/CHelpBrowserDlg.h"
#include "ui/dock/CDockSite.h"
#include "ui/dock/CSizingControlBar.h"

namespace {

// The clear grey and a layout colour as 8-bit screen values.
const wxColour kClearGrey(76, 76, 76);

bool near(const wxColour& a, const wxColour& b)
{
	return std::abs(a.Red() - b.Red()) <= 2 && std::abs(a.Green() - b.Green()) <= 2
		&& std::abs(a.Blue() - b.Blue()) <= 2;
}

std::string menu_label(int iId)
{
	wxMenuItem* pItem = frame()->GetMenuBar()->FindItem(iId);
	return pItem ? std::string(pItem->GetItemLabel().utf8_str()) : std::string("<none>");
}

bool menu_enabled(int iId)
{
	return frame()->GetMenuBar()->IsEnabled(iId);
}

ViewportInterfaceC* viewport()
{
	GraphicsDeviceC* pDevice = doc()->GetGraphicsDevice();
	return static_cast<ViewportInterfaceC*>(pDevice->get_interface(&SUPERCLASS_VIEWPORT));
}

}

using MainWindow = AppSession;

TEST_F(MainWindow, StartsWithItsWindowsAndDrawsThroughTheDevice)
{
	ASSERT_TRUE(start());
	EXPECT_TRUE(m_rAnswers.m_rShown.empty());
	// Menus are brought up to date when they open.
	frame()->DoMenuUpdates();
	EXPECT_EQ(frame()->GetTitle(), "Vilkor - Qurno Vilkoret");
	wxMenuBar* pBar = frame()->GetMenuBar();
	ASSERT_EQ(pBar->GetMenuCount(), 5u);
	EXPECT_EQ(pBar->GetMenuLabelText(3), "View");
	EXPECT_EQ(frame()->GetToolbar(ID_TOOLBAR_STANDARD)->GetToolsCount(), 12u);
	EXPECT_EQ(frame()->GetToolbar(ID_TOOLBAR_TOOLS)->GetToolsCount(), 7u);
	EXPECT_EQ(frame()->GetToolbar(ID_TOOLBAR_PLAY)->GetToolsCount(), 5u);
	// Every command's window is there; only the empty recent-file slot is off.
	for (int32_t i32Id : { ID_EDIT_DEMO_PROPERTIES, ID_FILE_IMPORT, ID_FILE_MERGE, ID_EDIT_COMMON_DIRECTORIES })
		EXPECT_TRUE(menu_enabled(i32Id)) << i32Id;
	EXPECT_TRUE(menu_enabled(ID_VIEW_ALIGN_DIALOG));
	EXPECT_TRUE(menu_enabled(ID_VIEW_TIMELINE));
	EXPECT_FALSE(menu_enabled(ID_FILE_MRU_FILE1));
	EXPECT_TRUE(menu_enabled(ID_VIEW_GRID));
	// The update sets the text "Play\tEnter": the shortcut is shown, no key bound.
	EXPECT_EQ(menu_label(ID_PLAY), "Play");

	// The device's window covers the view and the frame came through it.
	wxWindow* pDevice = device_window();
	ASSERT_NE(pDevice, nullptr);
	EXPECT_EQ(pDevice->GetSize(), view()->GetCanvas()->GetClientSize());
	EXPECT_EQ(viewport()->get_width(), pDevice->GetSize().GetWidth());
	ASSERT_TRUE(pump_until([] { return soft_device_count("vktest_frames") > 0; }));
	ASSERT_TRUE(pump_until([] { return frame()->GetStatusBar()->GetStatusText(1) == "Soft Test Device"; }));

	// At 100% the 640 x 480 layout is centred: its colour in the middle,
	// the clear grey outside.
	const wxSize rSize = pDevice->GetSize();
	ASSERT_GT(rSize.GetWidth(), 660);
	ASSERT_GT(rSize.GetHeight(), 500);
	const BBox2C rRect = doc()->GetViewRect();
	EXPECT_FLOAT_EQ(rRect.max.x - rRect.min.x, (float)rSize.GetWidth());
	EXPECT_FLOAT_EQ(rRect.min.x, 320.0f - (float)(rSize.GetWidth() / 2));
	ASSERT_TRUE(redrawn());
	EXPECT_TRUE(near(screen_pixel(pDevice, rSize.GetWidth() / 2, rSize.GetHeight() / 2), *wxBLACK));
	EXPECT_TRUE(near(screen_pixel(pDevice, 2, 2), kClearGrey));
}

// Every window is made with sizes GTK takes: the bars start too small for
// their frames and must not pass negative sizes on.
TEST_F(MainWindow, StartsWithoutGtkComplaints)
{
	GtkComplaintsC rComplaints;
	ASSERT_TRUE(start());
	settle();
	EXPECT_EQ(rComplaints.Messages(), std::vector<std::string>{});
}

// A user makes the window small with a document open, and large again:
// every child, the scroll bars of the inspector and the timeline among
// them, gets a size GTK can lay it out in. Each size is reached from the
// one before, as by dragging the window's corner.
TEST_F(MainWindow, ShrinksWithoutGtkComplaints)
{
	ASSERT_TRUE(start());
	doc()->GetMainScene()->add_layer();
	doc()->UpdateMainFrame(HINT_REPAINT, 0);
	settle();
	GtkComplaintsC rComplaints;
	for (const wxSize& rSize : { wxSize(640, 540), wxSize(640, 480), wxSize(500, 400), wxSize(400, 300),
			 wxSize(320, 240), wxSize(200, 150), wxSize(640, 480), wxSize(1240, 1000) }) {
		SCOPED_TRACE(testing::Message() << rSize.x << " x " << rSize.y);
		frame()->SetSize(rSize);
		ASSERT_TRUE(pump_until([&] { return frame()->GetSize() == rSize; }));
		ASSERT_TRUE(pump_until([] { return IsLaidOut(frame()); }));
		settle();
		EXPECT_EQ(rComplaints.Messages(), std::vector<std::string>{});
		rComplaints.Clear();
	}
}

namespace {

// One run of the program, as each test is, for a test that needs two.
class ProgramRunC : public AppSession
{
public:
	void TestBody() override {}
	using AppSession::command;
	using AppSession::pump_until;
	using AppSession::start;

	// Opens a saved document, which puts it on GTK's recent list; its
	// address there, or empty when it did not open.
	std::string open_saved(const char* szName)
	{
		const std::string sPath = file(szName);
		if (!doc()->OnSaveDocument(wxString::FromUTF8(sPath)))
			return std::string();
		command(ID_FILE_NEW);
		if (app().GetDocManager()->CreateDocument(wxString::FromUTF8(sPath), wxDOC_SILENT) != doc())
			return std::string();
		gchar* szUri = g_filename_to_uri(sPath.c_str(), nullptr, nullptr);
		const std::string sUri = szUri ? szUri : "";
		g_free(szUri);
		return sUri;
	}
};

}

// The runs of the program in one process, one test after another: GTK
// writes its recent list a moment after a document was opened, maybe in the
// next run, and always where GLib first found the user's data folder. Each
// run's list is written, with no complaint, though the earlier run's
// folders are gone.
TEST(RecentList, ADocumentOpenedInALaterRunIsListedWithoutComplaint)
{
	GtkComplaintsC rComplaints;
	{
		ProgramRunC rEarlier;
		ASSERT_TRUE(rEarlier.start());
		ASSERT_FALSE(rEarlier.open_saved("earlier.vkt").empty());
	}
	ProgramRunC rLater;
	ASSERT_TRUE(rLater.start());
	const std::string sUri = rLater.open_saved("later.vkt");
	ASSERT_FALSE(sUri.empty());
	const std::string sList = std::string(g_get_user_data_dir()) + "/recently-used.xbel";
	EXPECT_TRUE(rLater.pump_until([&] { return read_file_text(sList).find(sUri) != std::string::npos; })) << sList;
	EXPECT_EQ(rComplaints.Messages(), std::vector<std::string>{});
}

TEST_F(MainWindow, DocksTheToolbarsInOneRowTheInspectorLeftAndTheTimelineBelow)
{
	ASSERT_TRUE(start());
	CSizingControlBarG* pInspector = frame()->GetDockingBar(ID_FILE_INSPECTOR_BAR);
	CSizingControlBarG* pTimeline = frame()->GetDockingBar(ID_TIMELINE_BAR);
	ASSERT_NE(pInspector, nullptr);
	ASSERT_NE(pTimeline, nullptr);
	EXPECT_EQ(pInspector->GetId(), ID_FILE_INSPECTOR_BAR);
	EXPECT_EQ(pInspector->GetLabel(), "File Inspector");
	EXPECT_EQ(pTimeline->GetLabel(), "Timeline");
	settle();
	// GTK moves a window on screen some time after it is placed, and may
	// move it away and back while it settles: the test reads the bars and
	// their area at a moment they all show where the layout put them.
	auto placed = [](wxWindow* pWindow) {
		return pWindow->GetScreenRect().GetTopLeft() == pWindow->GetParent()->ClientToScreen(pWindow->GetPosition());
	};
	EXPECT_TRUE(pump_until([&] {
		return placed(frame()->GetToolbar(ID_TOOLBAR_STANDARD)) && placed(frame()->GetToolbar(ID_TOOLBAR_TOOLS))
			&& placed(frame()->GetToolbar(ID_TOOLBAR_PLAY))
			&& placed(frame()->GetDockSite()->GetAreaWindow(ID_DOCKBAR_TOP));
	}));
	const wxRect rStandard = frame()->GetToolbar(ID_TOOLBAR_STANDARD)->GetScreenRect();
	const wxRect rTools = frame()->GetToolbar(ID_TOOLBAR_TOOLS)->GetScreenRect();
	const wxRect rPlay = frame()->GetToolbar(ID_TOOLBAR_PLAY)->GetScreenRect();
	const wxRect rView = view()->GetCanvas()->GetScreenRect();
	// Bars reach past their area's sides, which clip them: the areas tell
	// where the bars show.
	CDockSite* pSite = frame()->GetDockSite();
	ASSERT_NE(pSite, nullptr);
	ASSERT_EQ(pInspector->GetParent(), pSite->GetAreaWindow(ID_DOCKBAR_LEFT));
	ASSERT_EQ(pTimeline->GetParent(), pSite->GetAreaWindow(ID_DOCKBAR_BOTTOM));
	const wxRect rTop = pSite->GetAreaWindow(ID_DOCKBAR_TOP)->GetScreenRect();
	const wxRect rLeft = pSite->GetAreaWindow(ID_DOCKBAR_LEFT)->GetScreenRect();
	const wxRect rBottom = pSite->GetAreaWindow(ID_DOCKBAR_BOTTOM)->GetScreenRect();
	// One top row, left to right, above everything else.
	EXPECT_TRUE(rTop.Contains(rStandard) && rTop.Contains(rTools) && rTop.Contains(rPlay))
		<< "top " << rTop.x << "," << rTop.y << " " << rTop.width << "x" << rTop.height << ", standard " << rStandard.x
		<< "," << rStandard.y << " " << rStandard.width << "x" << rStandard.height;
	EXPECT_EQ(rTools.GetTop(), rStandard.GetTop());
	EXPECT_EQ(rPlay.GetTop(), rStandard.GetTop());
	EXPECT_GT(rTools.GetLeft(), rStandard.GetRight());
	EXPECT_GT(rPlay.GetLeft(), rTools.GetRight());
	EXPECT_LT(rTop.GetBottom(), rView.GetTop());
	EXPECT_LT(rTop.GetBottom(), rLeft.GetTop());
	// The inspector left of the view at its default width, the timeline
	// under both at its default height; nothing overlaps the view.
	EXPECT_LT(rLeft.GetRight(), rView.GetLeft());
	EXPECT_EQ(pInspector->GetSize().GetWidth(), 250);
	EXPECT_GT(rBottom.GetTop(), rView.GetBottom());
	EXPECT_GT(rBottom.GetTop(), rLeft.GetBottom());
	EXPECT_EQ(pTimeline->GetSize().GetHeight(), 300);
	EXPECT_FALSE(rView.Intersects(rTop) || rView.Intersects(rLeft) || rView.Intersects(rBottom));
	// The device window still covers the whole view.
	ASSERT_NE(device_window(), nullptr);
	EXPECT_EQ(device_window()->GetSize(), view()->GetCanvas()->GetClientSize());
}

TEST_F(MainWindow, NewAndOpenKeepTheOneDocumentAndViewAndShowTheFile)
{
	ASSERT_TRUE(start());
	CVilkoretDoc* pDoc = doc();
	CVilkoretView* pView = view();
	pDoc->GetMainScene()->set_layout_color(ColorC(0.8f, 0.2f, 0.1f, 1));
	pDoc->SetShowGrid(true);
	const std::string sPath = file("red.vkt");
	ASSERT_TRUE(pDoc->OnSaveDocument(wxString::FromUTF8(sPath)));

	command(ID_FILE_NEW);
	EXPECT_EQ(doc(), pDoc);
	EXPECT_EQ(view(), pView);
	EXPECT_EQ(pDoc->GetMainScene()->get_layout_color()->m_fR, 0);
	EXPECT_TRUE(pDoc->GetShowGrid());

	ASSERT_EQ(app().GetDocManager()->CreateDocument(wxString::FromUTF8(sPath), wxDOC_SILENT), pDoc);
	EXPECT_EQ(view(), pView);
	EXPECT_EQ(frame()->GetTitle(), "red.vkt - Qurno Vilkoret");
	wxWindow* pDevice = device_window();
	ASSERT_NE(pDevice, nullptr);
	const wxSize rSize = pDevice->GetSize();
	const wxColour rRed(204, 51, 25);
	ASSERT_TRUE(redrawn());
	EXPECT_TRUE(near(screen_pixel(pDevice, rSize.GetWidth() / 2, rSize.GetHeight() / 2), rRed))
		<< "the layout shows " << screen_pixel(pDevice, rSize.GetWidth() / 2, rSize.GetHeight() / 2).GetAsString();
	EXPECT_TRUE(near(screen_pixel(pDevice, 2, rSize.GetHeight() - 3), kClearGrey));
	// The later New asked for the demo's properties.
	ASSERT_EQ(m_rAnswers.m_rShown.size(), 1u);
	EXPECT_EQ(m_rAnswers.m_rShown[0].m_sCaption, "Demo Properties");
}

TEST_F(MainWindow, DemoPropertiesGridSettingsAndAboutOpenFromTheMenus)
{
	ASSERT_TRUE(start());
	doc()->Modify(false);
	// Cancelled, the sheet still leaves the document modified.
	m_rAnswers.m_rAnswers = { wxID_CANCEL };
	command(ID_EDIT_DEMO_PROPERTIES);
	EXPECT_TRUE(doc()->IsModified());
	doc()->Modify(false);
	// OK without a change leaves it as it was.
	command(ID_VIEW_GRID_SETTINGS);
	EXPECT_FALSE(doc()->IsModified());
	command(ID_APP_ABOUT);
	std::vector<std::string> rCaptions;
	for (const DialogAnswersC::ShownS& rShown : m_rAnswers.m_rShown)
		rCaptions.push_back(rShown.m_sCaption);
	EXPECT_EQ(rCaptions, (std::vector<std::string>{ "Demo Properties", "Grid Settings", "" }));
}

// A damaged file opens what it can, but not as that file: the window shows
// a new document's title, so nothing suggests Save would write there.
TEST_F(MainWindow, ADamagedFileOpensUnderANewDocumentsTitle)
{
	ASSERT_TRUE(start());
	CVilkoretDoc* pDoc = doc();
	const std::string sWhole = file("whole.vkt"), sDamaged = file("damaged.vkt");
	ASSERT_TRUE(pDoc->OnSaveDocument(wxString::FromUTF8(sWhole)));
	ASSERT_EQ(app().GetDocManager()->CreateDocument(wxString::FromUTF8(sWhole), wxDOC_SILENT), pDoc);
	EXPECT_EQ(frame()->GetTitle(), "whole.vkt - Qurno Vilkoret");

	// The first chunk claims to reach past the end: the rest is not read.
	std::filesystem::copy_file(sWhole, sDamaged);
	{
		std::fstream rFile(sDamaged, std::ios::in | std::ios::out | std::ios::binary);
		rFile.seekp(CVilkoretDoc::SIGNATURE_LENGTH + 8);
		rFile.write("\xff\xff\xff\xff", 4);
	}
	ASSERT_EQ(app().GetDocManager()->CreateDocument(wxString::FromUTF8(sDamaged), wxDOC_SILENT), pDoc);
	ASSERT_EQ(m_rAnswers.count("Load Error"), 1);
	EXPECT_EQ(m_rAnswers.m_rShown.back().m_sMessage.rfind("Not all of the file could be read.", 0), 0u);
	EXPECT_EQ(frame()->GetTitle(), "Vilkor - Qurno Vilkoret");
	EXPECT_TRUE(pDoc->GetFilename().empty());
	EXPECT_TRUE(pDoc->IsModified());

	// A file that cannot be opened at all leaves an empty new document. (The
	// damaged one is let go without the question whether to save it.)
	pDoc->Modify(false);
	ASSERT_EQ(app().GetDocManager()->CreateDocument(wxString::FromUTF8(sWhole), wxDOC_SILENT), pDoc);
	EXPECT_EQ(frame()->GetTitle(), "whole.vkt - Qurno Vilkoret");
	std::filesystem::resize_file(sDamaged, CVilkoretDoc::SIGNATURE_LENGTH - 1);
	EXPECT_EQ(app().GetDocManager()->CreateDocument(wxString::FromUTF8(sDamaged), wxDOC_SILENT), nullptr);
	ASSERT_EQ(m_rAnswers.count("Load Error"), 2);
	EXPECT_EQ(frame()->GetTitle(), "Vilkor - Qurno Vilkoret");
}

TEST_F(MainWindow, UndoAndRedoNameTheirStep)
{
	ASSERT_TRUE(start());
	frame()->DoMenuUpdates();
	// Updated, the item keeps no shortcut.
	EXPECT_EQ(menu_label(ID_EDIT_UNDO), "Undo");
	EXPECT_FALSE(menu_enabled(ID_EDIT_UNDO));

	// An edit: a record pushed after its change.
	UndoC* pRecord = new UndoC("Add Layer");
	SceneC* pScene = doc()->GetMainScene();
	UndoC* pPrevious = pScene->begin_edit(pRecord);
	pScene->add_layer();
	pScene->set_undo(pPrevious);
	doc()->GetUndoStack()->Push(pRecord);
	frame()->DoMenuUpdates();
	EXPECT_EQ(menu_label(ID_EDIT_UNDO), "Undo Add Layer");
	EXPECT_TRUE(menu_enabled(ID_EDIT_UNDO));
	EXPECT_EQ(menu_label(ID_EDIT_REDO), "Redo");

	command(ID_EDIT_UNDO);
	frame()->DoMenuUpdates();
	EXPECT_EQ(pScene->get_layer_count(), 0);
	EXPECT_EQ(menu_label(ID_EDIT_UNDO), "Undo");
	EXPECT_EQ(menu_label(ID_EDIT_REDO), "Redo Add Layer");

	// Purging asks first; Cancel keeps the step.
	m_rAnswers.m_rAnswers.push_back(wxID_CANCEL);
	command(ID_PURGE_UNDO_STACK);
	ASSERT_EQ(m_rAnswers.count("Warning"), 1);
	EXPECT_EQ(m_rAnswers.m_rShown.back().m_sMessage,
		"All modifications so far will be made non-undoable.\nThis command cannot be undone. Proceed?");
	EXPECT_TRUE(doc()->GetUndoStack()->CanRedo());
	command(ID_PURGE_UNDO_STACK);
	EXPECT_FALSE(doc()->GetUndoStack()->CanRedo());
}

TEST_F(MainWindow, ToolWindowsToggleAndClassHelpShowsItsPage)
{
	ASSERT_TRUE(start());
	for (int32_t i32Id : { ID_VIEW_ALIGN_DIALOG, ID_VIEW_TRANSFORM_DIALOG, ID_VIEW_HELP_DIALOG }) {
		SCOPED_TRACE(i32Id);
		EXPECT_EQ(frame()->GetToolWindow(i32Id), nullptr);
		command(i32Id);
		wxDialog* pWindow = frame()->GetToolWindow(i32Id);
		ASSERT_NE(pWindow, nullptr);
		EXPECT_TRUE(pWindow->IsShown());
		EXPECT_EQ(pWindow->GetParent(), nullptr);
		command(i32Id);
		EXPECT_FALSE(pWindow->IsShown());
		command(i32Id);
		EXPECT_EQ(frame()->GetToolWindow(i32Id), pWindow);
		EXPECT_TRUE(pWindow->IsShown());
	}
	frame()->DoMenuUpdates();
	EXPECT_TRUE(frame()->GetMenuBar()->IsChecked(ID_VIEW_ALIGN_DIALOG));
	command(ID_VIEW_ALIGN_DIALOG);
	frame()->DoMenuUpdates();
	EXPECT_FALSE(frame()->GetMenuBar()->IsChecked(ID_VIEW_ALIGN_DIALOG));

	// Class help: a hidden help window is shown on the class's page.
	CHelpBrowserDlg* pHelp = static_cast<CHelpBrowserDlg*>(frame()->GetToolWindow(ID_VIEW_HELP_DIALOG));
	command(ID_VIEW_HELP_DIALOG);
	ASSERT_FALSE(pHelp->IsShown());
	const wxString sBefore = pHelp->GetBrowser()->GetOpenedPage();
	const ClassIdC rUnknown(0x1234, 0x5678), rSceneToImage(0, 12);
	frame()->ShowPluginHelp(&rUnknown);
	EXPECT_FALSE(pHelp->IsShown());
	EXPECT_EQ(pHelp->GetBrowser()->GetOpenedPage(), sBefore);
	frame()->ShowPluginHelp(&rSceneToImage);
	EXPECT_TRUE(pHelp->IsShown());
	EXPECT_EQ(std::string(pHelp->GetBrowser()->GetOpenedPage().utf8_str()),
		"res://" + AppHelpPlaces().m_sProgram + "/SceneToImageImport.html");

	command(ID_HELP_PLUGINS);
	EXPECT_EQ(m_rAnswers.count("DLL Info"), 1);
}

TEST_F(MainWindow, KeysComeFromTheAcceleratorTableAlone)
{
	ASSERT_TRUE(start());
	wxWindow* pDevice = device_window();
	ASSERT_NE(pDevice, nullptr);
	frame()->Raise();
	pDevice->SetFocus();
	ASSERT_TRUE(pump_until([&] { return wxWindow::FindFocus() == pDevice; }));
	wxUIActionSimulator rKeys;
	// Enter belongs to the layout view: it is no frame key, whatever the
	// Play item shows.
	rKeys.Char(WXK_RETURN);
	rKeys.Char('G', wxMOD_CONTROL);
	ASSERT_TRUE(pump_until([] { return doc()->GetShowGrid(); }));
	EXPECT_FALSE(view()->IsPlaying());
	rKeys.Char('0', wxMOD_CONTROL | wxMOD_ALT);
	settle();
	EXPECT_FALSE(view()->IsPlaying());
}

TEST_F(MainWindow, ZoomCommandsAndTheHandAndZoomDrags)
{
	ASSERT_TRUE(start());
	const int32_t w = viewport()->get_width(), h = viewport()->get_height();
	command(ID_ZOOM_300);
	BBox2C rRect = doc()->GetViewRect();
	EXPECT_FLOAT_EQ(rRect.min.x, 320.0f - (float)((w / 2) / 3));
	EXPECT_FLOAT_EQ(rRect.max.x - rRect.min.x, (float)(w / 3));
	command(ID_ZOOM_100);
	// Pixels convert to layout units as the last frame showed them.
	ASSERT_TRUE(redrawn());
	const BBox2C rAt100 = doc()->GetViewRect();
	EXPECT_FLOAT_EQ(rAt100.max.y - rAt100.min.y, (float)h);

	// The hand: the content follows the mouse through the device's window.
	command(ID_TOOL_HAND);
	EXPECT_EQ(doc()->GetTool(), LayoutToolHand);
	wxWindow* pDevice = device_window();
	auto mouse = [&](wxEventType eType, int x, int y) {
		wxMouseEvent rEvent(eType);
		rEvent.SetPosition(wxPoint(x, y));
		rEvent.m_leftDown = eType != wxEVT_LEFT_UP;
		rEvent.SetEventObject(pDevice);
		pDevice->GetEventHandler()->ProcessEvent(rEvent);
	};
	mouse(wxEVT_LEFT_DOWN, 100, 100);
	mouse(wxEVT_MOTION, 130, 80);
	rRect = doc()->GetViewRect();
	// 30 pixels right and 20 up (y counts from the bottom): the area moves left and down.
	EXPECT_FLOAT_EQ(rRect.min.x, rAt100.min.x - 30);
	EXPECT_FLOAT_EQ(rRect.min.y, rAt100.min.y - 20);
	mouse(wxEVT_LEFT_UP, 130, 80);
	EXPECT_EQ(view()->GetState().m_i32DragMode, DRAG_NONE);
	mouse(wxEVT_MOTION, 10, 10);
	EXPECT_FLOAT_EQ(doc()->GetViewRect().min.x, rAt100.min.x - 30);

	// The zoom tool: 100 pixels up halves the area; back at the press it is restored.
	command(ID_ZOOM_100);
	command(ID_TOOL_ZOOM);
	ASSERT_TRUE(redrawn());
	mouse(wxEVT_LEFT_DOWN, 200, 300);
	mouse(wxEVT_MOTION, 200, 200);
	rRect = doc()->GetViewRect();
	EXPECT_NEAR(rRect.max.x - rRect.min.x, (rAt100.max.x - rAt100.min.x) / 2, 0.01);
	mouse(wxEVT_MOTION, 200, 300);
	EXPECT_NEAR(doc()->GetViewRect().min.x, rAt100.min.x, 0.01);
	mouse(wxEVT_LEFT_UP, 200, 300);

	// Growing the window keeps the zoom: the area grows by the new pixels.
	frame()->SetSize(frame()->GetSize() + wxSize(100, 0));
	ASSERT_TRUE(pump_until([&] { return viewport()->get_width() == w + 100; }));
	rRect = doc()->GetViewRect();
	EXPECT_NEAR(rRect.max.x - rRect.min.x, (float)(w + 100), 0.01);
	EXPECT_NEAR(rRect.min.x, rAt100.min.x - 50, 0.01);
}

TEST_F(MainWindow, PlaybackFollowsTheClockAndMovesTheTimeCursor)
{
	ASSERT_TRUE(start());
	// 120 BPM, 4 quarter-notes a beat, accuracy 2: 16 frames of 128 ticks a
	// second; the scene lasts 4096 ticks, 2 seconds.
	doc()->GetMainScene()->set_duration(4096);
	m_rClock.set_milliseconds(1000);
	command(ID_PLAY);
	ASSERT_TRUE(view()->IsPlaying());
	EXPECT_EQ(view()->GetPlayback().GetPlayEnd(), 4096);
	m_rClock.set_milliseconds(1500);
	ASSERT_TRUE(pump_until([] { return doc()->GetCurrentTime() == 1024; }));
	EXPECT_TRUE(view()->IsPlaying());

	// Past the end without looping: playback stops there.
	m_rClock.set_milliseconds(3001);
	ASSERT_TRUE(pump_until([] { return !view()->IsPlaying(); }));
	EXPECT_EQ(doc()->GetCurrentTime(), 4098);

	// Looping goes back to time 0, not to the frame playing started at.
	command(ID_LOOP);
	ASSERT_TRUE(doc()->GetLoop());
	doc()->SetCurrentTime(1024);
	m_rClock.set_milliseconds(10000);
	command(ID_PLAY);
	m_rClock.set_milliseconds(11600);
	ASSERT_TRUE(pump_until([] { return doc()->GetCurrentTime() == 0; }));
	EXPECT_TRUE(view()->IsPlaying());
	m_rClock.set_milliseconds(11750);
	ASSERT_TRUE(pump_until([] { return doc()->GetCurrentTime() == 307; }));
	command(ID_PLAY);
	EXPECT_FALSE(view()->IsPlaying());
}

TEST_F(MainWindow, ClosesWithEveryPlugInObjectGoneAndTheSettingsWritten)
{
	ASSERT_TRUE(start());
	const std::string sPath = file("kept.vkt");
	ASSERT_TRUE(doc()->OnSaveDocument(wxString::FromUTF8(sPath)));
	app().GetDocManager()->AddFileToHistory(wxString::FromUTF8(sPath));
	app().SetCurrentDir(CAppServices::DIR_EXPORT, "/exports/x.vae");
	EXPECT_GT(soft_device_count("vktest_live_objects"), 0);

	command(ID_APP_EXIT);
	ASSERT_TRUE(pump_until([] { return frame() == nullptr; }));
	EXPECT_EQ(doc(), nullptr);
	EXPECT_EQ(soft_device_count("vktest_live_objects"), 0);
	app().ExitInstance();
	EXPECT_EQ(soft_device_count("vktest_live_objects"), -1);

	EXPECT_EQ(m_pConfig->Read("/Settings/DefaultGraphicsDeviceName", wxString()), "Soft Test Device");
	EXPECT_EQ(m_pConfig->Read("/Settings/DefaultGraphicsDeviceID", wxString()), "0x00007e57 0x00003001");
	EXPECT_EQ(m_pConfig->Read("/Settings/CurrentDirExp", wxString()), "/exports/");
	EXPECT_EQ(m_pConfig->Read("/Recent File List/file1", wxString()), wxString::FromUTF8(sPath));
	// The desktop knows the document type.
	EXPECT_TRUE(std::filesystem::exists(m_rDir.path() / "data" / "mime" / "packages" / "vilkoret.xml"));
	EXPECT_TRUE(std::filesystem::exists(m_rDir.path() / "data" / "applications" / "vilkoret.desktop"));
}

TEST_F(MainWindow, ADocumentThatCannotBeOpenedEndsTheStart)
{
	EXPECT_FALSE(app().InitInstance(wxString::FromUTF8(file("missing.vkt"))));
	EXPECT_EQ(m_rAnswers.count("Load Error"), 1);
	EXPECT_EQ(frame(), nullptr);
	EXPECT_EQ(doc(), nullptr);
	EXPECT_EQ(soft_device_count("vktest_live_objects"), -1);
}

class WithoutDriver : public AppSession
{
protected:
	WithoutDriver() : AppSession(0) {}
};

TEST_F(WithoutDriver, TheViewIsGreyWithAStarAndThePaneSaysSo)
{
	ASSERT_TRUE(start());
	ASSERT_EQ(m_rAnswers.count("Error"), 1);
	EXPECT_EQ(m_rAnswers.m_rShown[0].m_sMessage, "Could not initialise graphics device (create).");
	EXPECT_EQ(device_window(), nullptr);
	settle();
	EXPECT_EQ(frame()->GetStatusBar()->GetStatusText(1), "---");
	wxWindow* pCanvas = view()->GetCanvas();
	EXPECT_TRUE(near(screen_pixel(pCanvas, 60, 60), wxColour(128, 128, 128)))
		<< screen_pixel(pCanvas, 60, 60).GetAsString();
	// Zooming without a device changes nothing.
	const BBox2C rBefore = doc()->GetViewRect();
	command(ID_ZOOM_200);
	EXPECT_EQ(doc()->GetViewRect().min.x, rBefore.min.x);
}

// New and Open without a driver say so as the start does and leave the
// program working, still without a device.
TEST_F(WithoutDriver, NewAndOpenSayThereIsNoDeviceAndKeepWorking)
{
	ASSERT_TRUE(start());
	CVilkoretDoc* pDoc = doc();
	const std::string sPath = file("plain.vkt");
	ASSERT_TRUE(pDoc->OnSaveDocument(wxString::FromUTF8(sPath)));

	command(ID_FILE_NEW);
	EXPECT_EQ(doc(), pDoc);
	EXPECT_EQ(m_rAnswers.count("Error"), 2);
	EXPECT_EQ(m_rAnswers.m_rShown.back().m_sMessage, "Could not initialise graphics device (create).");

	ASSERT_EQ(app().GetDocManager()->CreateDocument(wxString::FromUTF8(sPath), wxDOC_SILENT), pDoc);
	EXPECT_EQ(frame()->GetTitle(), "plain.vkt - Qurno Vilkoret");
	EXPECT_EQ(device_window(), nullptr);
	EXPECT_EQ(pDoc->GetGraphicsDevice(), nullptr);
	// The view still draws and takes commands without one.
	settle();
	const BBox2C rBefore = doc()->GetViewRect();
	command(ID_ZOOM_200);
	EXPECT_EQ(doc()->GetViewRect().min.x, rBefore.min.x);
}
