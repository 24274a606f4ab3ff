// A composed window under the display: overlays are laid over the cached
// picture at paint time and leave nothing behind when they move.
#include <memory>

#include <gtest/gtest.h>
#include <wx/frame.h>

#include "common/ShownOnScreen.h"
#include "ui/EventPump.h"
#include "ui/paint/ComposedPainting.h"

namespace {

const ColorRef kGrey = 0xC0C0C0;
const int kWidth = 120;
const int kHeight = 40;

class ComposedWindow : public wxWindow
{
public:
	explicit ComposedWindow(wxWindow* pParent)
		: wxWindow(pParent, wxID_ANY, wxPoint(0, 0), wxSize(kWidth, kHeight)),
		  m_rPainting(this, [this](Painter& p) { Compose(p); }), m_iComposes(0), m_cFill(kGrey)
	{
	}

	ComposedPainting m_rPainting;
	int m_iComposes;
	ColorRef m_cFill;

private:
	void Compose(Painter& p)
	{
		m_iComposes++;
		p.FillRect(PaintRect(0, 0, kWidth, kHeight), m_cFill);
	}
};

class ComposedPaintingTest : public ::testing::Test
{
protected:
	void SetUp() override
	{
		// Away from where other windows open, borderless.
		m_pFrame = new wxFrame(nullptr, wxID_ANY, "overlay", wxPoint(1100, 900), wxSize(kWidth, kHeight),
			wxFRAME_NO_TASKBAR | wxBORDER_NONE);
		m_pWindow = new ComposedWindow(m_pFrame);
		m_pFrame->Show();
		ASSERT_TRUE(PumpUntil([this] { return m_pWindow->m_rPainting.GetPaintCount() > 0; }));
	}
	void TearDown() override { m_pFrame->Destroy(); }

	// Moves the overlay and waits until its paint is done.
	void MoveColumnTo(int x)
	{
		int iPaints = m_pWindow->m_rPainting.GetPaintCount();
		m_pWindow->m_rPainting.SetOverlay(0, { InvertShape::Solid(PaintRect(x, 0, x + 1, kHeight)) });
		ASSERT_TRUE(PumpUntil([&] { return m_pWindow->m_rPainting.GetPaintCount() > iPaints; }));
		m_pWindow->Update();
	}

	// Our window's pixels as the display shows them. Another test's window
	// may lie over ours: then ours is raised and grabbed again once the
	// events it causes are handled.
	wxImage GrabScreen()
	{
		wxImage rImage;
		for (int iTry = 0; iTry < 5; iTry++) {
			m_pFrame->Raise();
			PumpUntil([] { return !wxEventLoopBase::GetActive()->Pending(); });
			m_pWindow->Update();
			rImage = GrabOnce();
			if (!HasForeignPixels(rImage))
				break;
		}
		return rImage;
	}

	wxImage GrabOnce()
	{
		return ReadScreen(wxRect(m_pWindow->ClientToScreen(wxPoint(0, 0)), wxSize(kWidth, kHeight)));
	}

	static bool HasForeignPixels(const wxImage& rImage)
	{
		for (int y = 0; y < kHeight; y++) {
			for (int x = 0; x < kWidth; x++) {
				ColorRef c = MakeColorRef(rImage.GetRed(x, y), rImage.GetGreen(x, y), rImage.GetBlue(x, y));
				if (c != kGrey && c != 0x3F3F3F)
					return true;
			}
		}
		return false;
	}

	wxFrame* m_pFrame = nullptr;
	ComposedWindow* m_pWindow = nullptr;
};

}

TEST_F(ComposedPaintingTest, AMovedColumnLeavesNoTrace)
{
	MoveColumnTo(10);
	MoveColumnTo(50);
	MoveColumnTo(90);
	wxImage rScreen = GrabScreen();

	int iInvertedColumns = 0;
	int iOther = 0;
	for (int x = 0; x < kWidth; x++) {
		int iInverted = 0;
		for (int y = 0; y < kHeight; y++) {
			ColorRef c = MakeColorRef(rScreen.GetRed(x, y), rScreen.GetGreen(x, y), rScreen.GetBlue(x, y));
			iInverted += c == 0x3F3F3F;
			iOther += c != 0x3F3F3F && c != kGrey;
		}
		if (iInverted > 0) {
			iInvertedColumns++;
			EXPECT_EQ(90, x);
			EXPECT_EQ(kHeight, iInverted);
		}
	}
	EXPECT_EQ(1, iInvertedColumns);
	EXPECT_EQ(0, iOther);
	// Moving the overlay never composed the picture again.
	EXPECT_EQ(1, m_pWindow->m_iComposes);
	// The cache itself holds no overlay.
	wxImage rCache = m_pWindow->m_rPainting.GetCache().ConvertToImage();
	EXPECT_EQ(0xC0, rCache.GetRed(90, 5));
}

TEST_F(ComposedPaintingTest, InvalidatingAPartComposesOnlyThere)
{
	m_pWindow->m_cFill = 0x000000;
	int iPaints = m_pWindow->m_rPainting.GetPaintCount();
	m_pWindow->m_rPainting.Invalidate(PaintRect(20, 10, 30, 20));
	ASSERT_TRUE(PumpUntil([&] { return m_pWindow->m_rPainting.GetPaintCount() > iPaints; }));
	EXPECT_EQ(2, m_pWindow->m_iComposes);
	wxImage rCache = m_pWindow->m_rPainting.GetCache().ConvertToImage();
	int iWrong = 0;
	for (int y = 0; y < kHeight; y++) {
		for (int x = 0; x < kWidth; x++) {
			bool bInside = x >= 20 && x < 30 && y >= 10 && y < 20;
			iWrong += rCache.GetRed(x, y) != (bInside ? 0x00 : 0xC0);
		}
	}
	EXPECT_EQ(0, iWrong);
}
