// The docking bars' drop target: drags over a bar's client window reach its
// hooks with the dragged file's index and the point, and the hooks' answers
// become wx's drag results. The target's operations are called directly: a
// real drag under the display is not reliable.
#include <wx/dataobj.h>

#include "DockWindowSupport.h"
#include "app/CurrentDrag.h"
#include "app/InternalFormat.h"
#include "app/SceneImportC.h"
#include "sdk/FileListC.h"
#include "ui/dock/CWndDropTarget.h"

namespace {

// A bar whose hooks note what they got and answer as told.
class HookBar : public CSizingControlBarG
{
public:
	int32_t OnDragOver(const DropDataView& rData, uint32_t, const wxPoint& rPoint) override
	{
		note(rData, rPoint);
		return m_i32Answer;
	}
	bool OnDrop(const DropDataView& rData, int32_t i32Effect, const wxPoint& rPoint) override
	{
		note(rData, rPoint);
		m_i32Effect = i32Effect;
		return m_bTake;
	}

	FileListC* m_pList = nullptr;
	int32_t m_i32Answer = 0;
	bool m_bTake = false;
	int32_t m_i32Calls = 0;
	bool m_bFormat = false;
	bool m_bHasIndex = false;
	int32_t m_i32Index = -1;
	int32_t m_i32Effect = -1;
	wxPoint m_rPoint;

private:
	void note(const DropDataView& rData, const wxPoint& rPoint)
	{
		m_i32Calls++;
		m_bFormat = rData.HasInternalFormat();
		m_i32Index = -1;
		m_bHasIndex = rData.GetFileIndex(m_pList, m_i32Index);
		m_rPoint = rPoint;
	}
};

}

class DropTargetTest : public DockWindowTest
{
protected:
	DropTargetTest()
	{
		for (int i = 0; i < 3; i++)
			m_rList.add_file(new SceneImportC, nullptr);
	}
	// The bar, made in the frame, and its registered target.
	CWndDropTarget* make_bar()
	{
		m_pBar = new HookBar;
		m_pBar->m_pList = &m_rList;
		if (!m_pBar->Create("Hooks", m_pFrame, wxSize(200, 200), true, 61300, WS_CHILD | WS_VISIBLE | CBRS_TOP))
			return nullptr;
		return dynamic_cast<CWndDropTarget*>(m_pBar->GetClientWindow()->GetDropTarget());
	}

	FileListC m_rList;
	HookBar* m_pBar = nullptr;
};

TEST_F(DropTargetTest, DragOverGivesTheHookTheIndexAndPointAndMapsItsAnswer)
{
	CWndDropTarget* pTarget = make_bar();
	ASSERT_NE(pTarget, nullptr);
	const struct
	{
		int32_t m_i32Answer;
		wxDragResult m_eResult;
	} aCases[] = { { 0, wxDragNone }, { 1, wxDragCopy }, { 4, wxDragLink }, { 3, wxDragNone } };
	for (const auto& rCase : aCases) {
		SCOPED_TRACE(rCase.m_i32Answer);
		m_pBar->m_i32Answer = rCase.m_i32Answer;
		CurrentDragScope rDrag(2);
		EXPECT_EQ(pTarget->OnDragOver(40, 30, wxDragCopy), rCase.m_eResult);
		EXPECT_TRUE(m_pBar->m_bFormat);
		EXPECT_TRUE(m_pBar->m_bHasIndex);
		EXPECT_EQ(m_pBar->m_i32Index, 2);
		EXPECT_EQ(m_pBar->m_rPoint, wxPoint(40, 30));
	}
	// Entering takes no effect, whatever the hook would answer.
	EXPECT_EQ(pTarget->OnEnter(1, 1, wxDragCopy), wxDragNone);

	// An index the list does not have, and no drag of ours at all.
	{
		CurrentDragScope rDrag(3);
		pTarget->OnDragOver(1, 2, wxDragCopy);
		EXPECT_TRUE(m_pBar->m_bFormat);
		EXPECT_FALSE(m_pBar->m_bHasIndex);
	}
	int32_t i32Index = 0;
	EXPECT_FALSE(CurrentDrag::Get(i32Index));
	pTarget->OnDragOver(1, 2, wxDragCopy);
	EXPECT_FALSE(m_pBar->m_bFormat);
	EXPECT_FALSE(m_pBar->m_bHasIndex);
}

TEST_F(DropTargetTest, TheDropReadsTheIndexFromTheBytes)
{
	CWndDropTarget* pTarget = make_bar();
	ASSERT_NE(pTarget, nullptr);
	std::unique_ptr<wxCustomDataObject> pData(CreateInternalFormatData(1));
	const struct
	{
		bool m_bTake;
		wxDragResult m_eEffect;
		wxDragResult m_eResult;
		int32_t m_i32Effect;
	} aCases[] = {
		{ true, wxDragCopy, wxDragCopy, 1 },
		{ true, wxDragLink, wxDragLink, 4 },
		{ false, wxDragCopy, wxDragNone, 1 },
	};
	for (const auto& rCase : aCases) {
		m_pBar->m_bTake = rCase.m_bTake;
		EXPECT_EQ(pTarget->Drop(pData->GetData(), pData->GetSize(), 7, 9, rCase.m_eEffect), rCase.m_eResult);
		EXPECT_TRUE(m_pBar->m_bHasIndex);
		EXPECT_EQ(m_pBar->m_i32Index, 1);
		EXPECT_EQ(m_pBar->m_i32Effect, rCase.m_i32Effect);
		EXPECT_EQ(m_pBar->m_rPoint, wxPoint(7, 9));
	}
	// Bytes that are no index of the list reach the hook without one;
	// no bytes at all are no drop.
	const uint8_t aShort[3] = { 1, 0, 0 };
	m_pBar->m_bTake = true;
	pTarget->Drop(aShort, sizeof(aShort), 0, 0, wxDragCopy);
	EXPECT_FALSE(m_pBar->m_bHasIndex);
	const int32_t i32Calls = m_pBar->m_i32Calls;
	EXPECT_EQ(pTarget->Drop(nullptr, 0, 0, 0, wxDragCopy), wxDragNone);
	EXPECT_EQ(m_pBar->m_i32Calls, i32Calls);
}

TEST(CurrentDrag, TheSlotHoldsTheIndexForTheDragsScopeOnly)
{
	int32_t i32Index = -1;
	{
		CurrentDragScope rDrag(5);
		ASSERT_TRUE(CurrentDrag::Get(i32Index));
		EXPECT_EQ(i32Index, 5);
	}
	EXPECT_FALSE(CurrentDrag::Get(i32Index));
}
