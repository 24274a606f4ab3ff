#pragma once
// The timeline input's fake bar and dialogs, and a fixture scene of three
// layers with an expanded effect, for the controller's event-driven tests.
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <wx/defs.h>

#include "UiTestSupport.h"
#include "Vector3TestParam.h"
#include "app/CUndoStack.h"
#include "app/KeySelectionC.h"
#include "sdk/ControllerC.h"
#include "sdk/FileParamC.h"
#include "sdk/FloatParamC.h"
#include "sdk/GizmoC.h"
#include "sdk/KeyC.h"
#include "sdk/UndoC.h"
#include "ui/menu/MenuModel.h"
#include "ui/timeline/TimeMath.h"
#include "ui/timeline/TimelineInput.h"

// The bar's view over an 800 x 400 client: the list from x 0 to 300 and
// from y 90, its value column 150 wide, the ruler above the key area from
// y 55 and the waveform from y 25; 7 pixels a frame from frame 0.
class FakeBarC : public TimelineInputHostC
{
public:
	explicit FakeBarC(CVilkoretDoc& rDoc) : m_rDoc(rDoc) { layout(); }

	void layout()
	{
		TimelineGeometryInput rIn;
		rIn.m_rClient = PaintRect(0, 0, 800, 400);
		rIn.m_i32ListRight = m_i32ListRight;
		rIn.m_i32WaveformHeight = m_i32WaveformHeight;
		m_rGeometry = ComputeTimelineGeometry(rIn);
	}
	const TimelineGeometry& Geometry() const override { return m_rGeometry; }
	int32_t ClientRight() const override { return 800; }
	int32_t FirstVisibleFrame() const override { return m_i32First; }
	void SetFirstVisibleFrame(int32_t i32Frame) override { m_i32First = i32Frame; }
	int32_t FrameWidth() const override { return m_i32FrameWidth; }
	int32_t ValueWidth() const override { return m_i32ValueWidth; }
	void SetValueWidth(int32_t i32Width) override { m_i32ValueWidth = i32Width; }
	void SetListRight(int32_t i32Right) override
	{
		m_i32ListRight = i32Right;
		layout();
	}
	int32_t FirstVisibleRow() const override { return rows().m_i32First; }
	int32_t LastVisibleRow() const override { return rows().m_i32Last; }
	void SetCurrentFrame(int32_t i32Frame) override
	{
		m_rDoc.SetCurrentTime(i32Frame * m_rDoc.GetTicksPerEditTick());
	}
	void UpdateScrollBars() override {}
	void Repaint() override { m_iRepaints++; }
	void RepaintList() override { m_iRepaints++; }
	void UpdateTimeCursor() override {}
	bool HasCapture() const override { return m_bCaptured; }
	void CaptureMouse() override { m_bCaptured = true; }
	void ReleaseMouse() override { m_bCaptured = false; }
	void TakeFocus() override {}
	void StartTimer(int32_t i32Code) override { m_i32Timer = i32Code; }
	void StopTimer() override { m_i32Timer = 0; }
	void ShowCursor(TimelineCursor eCursor) override { m_eShown = eCursor; }
	bool IsRenameOpen() const override { return m_bRenameOpen; }
	void CancelRename() override { m_bRenameOpen = false; }
	void BeginLabelEdit(const TimelineRow& rRow) override
	{
		m_bRenameOpen = true;
		m_rRenamed = rRow;
	}
	// Answers a menu by the test's chooser (0, dismissed, without one); the
	// menu and where it showed are kept.
	int32_t ShowMenu(const MenuModel& rMenu, int32_t x, int32_t y, int32_t i32IconStrip) override
	{
		m_iMenus++;
		m_rLastMenu = rMenu;
		m_i32MenuX = x;
		m_i32MenuY = y;
		m_i32MenuStrip = i32IconStrip;
		return m_fnMenu ? m_fnMenu(rMenu) : 0;
	}
	int32_t MarkerTextWidth(const std::string& sName) override
	{
		m_iMeasured++;
		return 6 * (int32_t)sName.size();
	}
	void DrawKeyBand() override { m_iBandDraws++; }
	int32_t WaveformHeight() const override { return m_i32WaveformHeight; }
	void SetWaveformHeight(int32_t i32Height) override
	{
		m_i32WaveformHeight = i32Height;
		layout();
	}
	void ShowPluginHelp(const ClassIdC& rClass) override { m_rHelped.push_back(rClass); }
	void SetFrameWidth(int32_t i32Width, const std::string& sLabel) override
	{
		m_i32FrameWidth = i32Width;
		m_sZoomLabel = sLabel;
	}
	void SeekView(int32_t i32Frame) override { m_rSeeks.push_back(i32Frame); }

	TimeMath::VisibleRows rows() const
	{
		std::vector<int32_t> rTops;
		for (int32_t i = 0; i < m_rDoc.GetRowCount(); i++)
			rTops.push_back(m_rDoc.GetRow(i)->m_i32Top);
		return TimeMath::UpdateVisibleRows(rTops, m_rDoc.GetTimelineScroll(), m_rGeometry.m_rList.Height());
	}

	CVilkoretDoc& m_rDoc;
	TimelineGeometry m_rGeometry;
	int32_t m_i32ListRight = 300;
	int32_t m_i32First = 0;
	int32_t m_i32ValueWidth = 150;
	bool m_bCaptured = false;
	int32_t m_i32Timer = 0;
	TimelineCursor m_eShown = TimelineCursorNone;
	bool m_bRenameOpen = false;
	TimelineRow m_rRenamed;
	std::function<int32_t(const MenuModel&)> m_fnMenu;
	MenuModel m_rLastMenu;
	int m_iMenus = 0;
	int32_t m_i32MenuX = 0;
	int32_t m_i32MenuY = 0;
	int32_t m_i32MenuStrip = 0;
	int m_iRepaints = 0;
	int m_iMeasured = 0;
	int m_iBandDraws = 0;
	int32_t m_i32WaveformHeight = 32;
	std::vector<ClassIdC> m_rHelped;
	int32_t m_i32FrameWidth = 7;
	std::string m_sZoomLabel;
	std::vector<int32_t> m_rSeeks;
};

// Dialogs that run a test's answer.
class FakeDialogsC : public TimelineDialogsC
{
public:
	int TimesegmentTypeIn(const TimesegmentTypeInS& rIn) override
	{
		m_iShown++;
		m_rSegmentIn = rIn;
		return m_fnSegment ? m_fnSegment(rIn) : wxID_CANCEL;
	}
	int ParamTypeIn(ParamC* pParam, int32_t, int32_t, int32_t i32Time) override
	{
		m_iShown++;
		return m_fnParam ? m_fnParam(pParam, i32Time) : wxID_CANCEL;
	}
	int32_t FilePopup(int32_t x, int32_t y, ParamC* pParam, int32_t i32Time) override
	{
		return popup(x, y, pParam, i32Time);
	}
	int32_t LabelPopup(int32_t x, int32_t y, ParamC* pParam, int32_t i32Time) override
	{
		return popup(x, y, pParam, i32Time);
	}
	int MarkerTypeIn(MarkerTypeInS& rIo) override
	{
		m_iShown++;
		m_rMarkerIn = rIo;
		return m_fnMarker ? m_fnMarker(rIo) : wxID_CANCEL;
	}
	int MusicStartTime(MusicStartTimeS& rIo) override
	{
		m_iShown++;
		m_rMusicIn = rIo;
		return m_fnMusic ? m_fnMusic(rIo) : wxID_CANCEL;
	}
	int32_t popup(int32_t x, int32_t y, ParamC* pParam, int32_t i32Time)
	{
		m_iShown++;
		m_iPopupX = x;
		m_iPopupY = y;
		return m_fnPopup ? m_fnPopup(pParam, i32Time) : 0;
	}

	std::function<int(const TimesegmentTypeInS&)> m_fnSegment;
	std::function<int(ParamC*, int32_t)> m_fnParam;
	std::function<int32_t(ParamC*, int32_t)> m_fnPopup;
	std::function<int(MarkerTypeInS&)> m_fnMarker;
	std::function<int(MusicStartTimeS&)> m_fnMusic;
	MusicStartTimeS m_rMusicIn;
	TimesegmentTypeInS m_rSegmentIn;
	MarkerTypeInS m_rMarkerIn;
	int m_iShown = 0;
	int32_t m_iPopupX = 0;
	int32_t m_iPopupY = 0;
};

const int32_t K = 32;  // ticks per frame: edit accuracy 8

// Layers A, B and C, A expanded with the test effect E expanded, its
// Transform gizmo (Position, Scale, a real "Alpha" with increment 0.01,
// a 3-D "Axis" and a file "Image") and its Attributes gizmo (Mode with
// labels, Count) expanded. The rows, at 16 pixels each: A 0, E 16,
// Transform 32, Position 48, Scale 64, Alpha 80, Axis 96, Image 112,
// Attributes 128, Mode 144, Count 160, B 176, C 192.
class TimelineInput : public ViewDocTest
{
protected:
	enum
	{
		ROW_A = 0,
		ROW_E = 16,
		ROW_POSITION = 48,
		ROW_ALPHA = 80,
		ROW_AXIS = 96,
		ROW_IMAGE = 112,
		ROW_MODE = 144,
		ROW_COUNT = 160,
		ROW_B = 176,
		ROW_C = 192
	};

	TimelineInput() : m_rBar(*m_pDoc), m_rInput(*m_pDoc, m_rState, m_rBar, m_rDialogs)
	{
		scene()->set_edit_accuracy(8);
		m_pC = add_layer();
		m_pB = add_layer();
		m_pA = add_layer();
		m_pE = add_effect(m_pA, Vector2C(0, 0), Vector2C(1, 1), false);
		GizmoC* pTransform = m_pE->get_gizmo(0);
		m_pAlpha = FloatParamC::create(pTransform, "Alpha", 0.5f, 7, 0, true, 0, 0, 0.01f);
		pTransform->add_param(m_pAlpha);
		pTransform->add_param(new Vector3TestParamC(pTransform, "Axis"));
		m_pImage = FileParamC::create(pTransform, "Image", SuperClassIdC(), ClassIdC(), 8, 0, true);
		pTransform->add_param(m_pImage);
		m_pA->add_flags(ITEM_EXPANDED);
		m_pE->add_flags(ITEM_EXPANDED);
		pTransform->add_flags(ITEM_EXPANDED);
		m_pE->get_gizmo(1)->add_flags(ITEM_EXPANDED);
		for (LayerC* pLayer : { m_pA, m_pB, m_pC })
			pLayer->add_flags(ITEM_VISIBLE);
		m_pDoc->InvalidateRows();
		m_pDoc->Modify(false);
		m_rHost.m_rHints.clear();
		m_rHost.m_rBoxes.clear();
	}

	// A point on the row at content y, with the view unscrolled.
	static TimelineMouseS at(int32_t x, int32_t i32RowTop, bool bCtrl = false, bool bShift = false)
	{
		return point(x, 91 + i32RowTop + 8, bCtrl, bShift);
	}
	static TimelineMouseS point(int32_t x, int32_t y, bool bCtrl = false, bool bShift = false)
	{
		TimelineMouseS r;
		r.x = x;
		r.y = y;
		r.m_bCtrl = bCtrl;
		r.m_bShift = bShift;
		return r;
	}
	void click(const TimelineMouseS& rAt)
	{
		m_rInput.Press(rAt);
		m_rInput.Release(rAt);
	}
	void drag(const TimelineMouseS& rFrom, const TimelineMouseS& rTo)
	{
		m_rInput.Press(rFrom);
		m_rInput.Move(rTo);
		m_rInput.Release(rTo);
	}
	std::string undo_name() { return m_pDoc->GetUndoStack()->CanUndo() ? m_pDoc->GetUndoStack()->GetUndoName() : ""; }
	std::vector<LayerC*> layers()
	{
		std::vector<LayerC*> r;
		for (int32_t i = 0; i < scene()->get_layer_count(); i++)
			r.push_back(scene()->get_layer(i));
		return r;
	}
	float alpha(int32_t t = 0)
	{
		float f = 0;
		m_pAlpha->get_val(t, &f);
		return f;
	}
	// After a value drag: the batch is closed when a change shows at once.
	bool batch_closed()
	{
		m_rHost.m_rHints.clear();
		m_pDoc->OnParamChanged(1);
		return !m_rHost.m_rHints.empty();
	}

	FakeBarC m_rBar;
	FakeDialogsC m_rDialogs;
	TimelineInputState m_rState;
	TimelineInputController m_rInput;
	LayerC* m_pA;
	LayerC* m_pB;
	LayerC* m_pC;
	TestEffectC* m_pE;
	FloatParamC* m_pAlpha;
	FileParamC* m_pImage;
};
