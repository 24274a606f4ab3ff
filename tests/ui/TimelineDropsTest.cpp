// Files dropped on the timeline from the file inspector, the hooks called
// directly: while dragging the index comes from the current-drag slot, at
// the drop from the data.
#include <string>
#include <vector>

#include "TimelineInputFixture.h"
#include "app/CurrentDrag.h"
#include "common/TestImportableC.h"
#include "sdk/EffectC.h"
#include "sdk/FileListC.h"
#include "ui/dock/CWndDropTarget.h"
#include "ui/timeline/TimelineDrops.h"

namespace {

// An importable whose default effect is the given class.
class DefaultingImportableC : public TestImportableC
{
public:
	// The whole path is stored as the filename, yet the effect made from it is named "sky.img"
	// alone, so the drop keeps only the last part of the path.
	DefaultingImportableC(const char* szName, ClassIdC rDefault) : m_rDefault(rDefault) { set_filename(szName); }
	ClassIdC get_default_effect() override { return m_rDefault; }
	ClassIdC m_rDefault;
};

}

// Adds three entries to the scene's file list; their list positions are the indices that the drag
// slot and the drop data carry.
class TimelineDrops : public TimelineInput
{
protected:
	// The Transform gizmo's row starts at content y 32. x 100 lies inside the list, which the fake
	// bar places from x 0 to 300.
	enum { ROW_TRANSFORM = 32, LIST_X = 100 };

	TimelineDrops()
	{
		FileListC* pList = m_pDoc->GetFileList();
		// The order of adding fixes the indices: the folder is 0, the picture 1 and the odd file
		// 2. A drop of index 0 therefore names a folder and is refused.
		pList->add_folder("Pictures", nullptr);                                                                   // 0
		m_pPicture = pList->add_file(new DefaultingImportableC("/home/u/pics/sky.img", TestEffectC::class_id()), nullptr);  // 1
		m_pOdd = pList->add_file(new DefaultingImportableC("/home/u/odd.xyz", ClassIdC(0x7e57, 0x999)), nullptr);  // 2
		// The current time is 10 frames of K ticks, so a file parameter set by a drop is read back
		// at 10 * K.
		m_pDoc->SetCurrentTime(10 * K);
		// Cleared so that the tests can check the last hint, and so that a refused drop can be
		// shown to leave none.
		m_rHost.m_rHints.clear();
	}
	// The drop's data: the index as 4 little-endian bytes.
	static DropDataView data(int32_t i32Index)
	{
		// The cast to unsigned keeps the shifts defined for negative indices; -1 becomes four 0xFF
		// bytes, which the refusal cases send.
		const uint32_t u = (uint32_t)i32Index;
		const uint8_t a[4] = { (uint8_t)u, (uint8_t)(u >> 8), (uint8_t)(u >> 16), (uint8_t)(u >> 24) };
		return DropDataView::FromBytes(a, sizeof(a));
	}
	int32_t drag_over(int32_t i32Index, int32_t x, int32_t i32RowTop)
	{
		// Puts the index in the current-drag slot before the hook reads it through
		// FromCurrentDrag. With no slot filled, the hook answers 0, as the refusal test shows.
		CurrentDragScope rSlot(i32Index);
		const TimelineMouseS p = at(x, i32RowTop);
		// Answers 1 where the hovered row can take the file and 0 elsewhere, going by these tests.
		return TimelineDragOver(*m_pDoc, m_rBar, m_rInput, DropDataView::FromCurrentDrag(), p.x, p.y);
	}
	bool drop(int32_t i32Index, int32_t i32RowTop, int32_t x = LIST_X)
	{
		const TimelineMouseS p = at(x, i32RowTop);
		// At the drop the index travels as bytes in the data, not through the slot, so no
		// CurrentDragScope is made here.
		return TimelineDrop(*m_pDoc, m_rBar, m_rInput, data(i32Index), p.x, p.y);
	}
	// Each box is flattened to "caption: text" so that one equality checks every message and their
	// order.
	std::vector<std::string> boxes()
	{
		std::vector<std::string> r;
		for (const FakeHostC::BoxS& rBox : m_rHost.m_rBoxes)
			r.push_back(rBox.m_sCaption + ": " + rBox.m_sText);
		return r;
	}
	static bool selected(int32_t i32Flags) { return (i32Flags & ITEM_SELECTED) != 0; }

	FileHandleC* m_pPicture;
	FileHandleC* m_pOdd;
};

TEST_F(TimelineDrops, AFileOnALayerAddsItsDefaultEffectNamedAfterTheFile)
{
	// The drag-over answer and the drop must agree: the row accepts during the drag and takes the
	// file at the drop.
	EXPECT_EQ(1, drag_over(1, LIST_X, ROW_B));
	ASSERT_TRUE(drop(1, ROW_B));
	ASSERT_EQ(1, m_pB->get_effect_count());
	TestEffectC* pNew = static_cast<TestEffectC*>(m_pB->get_effect(0));
	EXPECT_EQ(TestEffectC::class_id(), pNew->get_class_id());
	EXPECT_STREQ("sky.img", pNew->get_name());
	EXPECT_EQ(m_pPicture, pNew->m_pDefaultFile);
	EXPECT_EQ("Add New Effect", undo_name());
	EXPECT_EQ(HINT_REBUILD, m_rHost.m_rHints.back());
	EXPECT_TRUE(boxes().empty());
}

TEST_F(TimelineDrops, AFileOnAFileParameterIsSetAtItsOwnTimeUnderOneRecord)
{
	EXPECT_EQ(1, drag_over(1, LIST_X, ROW_IMAGE));
	ASSERT_TRUE(drop(1, ROW_IMAGE));
	EXPECT_EQ(m_pPicture, m_pImage->get_file(10 * K));
	EXPECT_EQ("Drag and Drop File", undo_name());
	EXPECT_TRUE(m_pDoc->IsModified());
	// Setting the file counts one reference to the picture.
	EXPECT_EQ(1, m_pPicture->get_ref_count()) << "the file references are counted again";
	EXPECT_EQ(HINT_REBUILD, m_rHost.m_rHints.back());
	// Undoing the single "Drag and Drop File" record clears the parameter at 10 * K again.
	m_pDoc->GetUndoStack()->Undo();
	EXPECT_EQ(nullptr, m_pImage->get_file(10 * K));
}

TEST_F(TimelineDrops, RowsThatCannotTakeTheFileGetTheMissMessage)
{
	// A gizmo row, an effect row, and a file parameter whose filters refuse
	// the file.
	m_pImage->set_super_class_filter(SUPERCLASS_EFFECT);
	// ROW_TRANSFORM belongs to this fixture's enum and the other two rows to the base's enum, so
	// all three are cast to one type for the braced list.
	for (int32_t i32Row : { (int32_t)ROW_TRANSFORM, (int32_t)ROW_E, (int32_t)ROW_IMAGE }) {
		// Cleared on each pass so that every row must raise exactly one warning box of its own.
		m_rHost.m_rBoxes.clear();
		EXPECT_EQ(0, drag_over(1, LIST_X, i32Row)) << i32Row;
		// The drop still reports success here: the miss is shown to the user, not refused in
		// silence.
		EXPECT_TRUE(drop(1, i32Row)) << i32Row;
		EXPECT_EQ(std::vector<std::string>{ "You Missed it: You must drop to a layer or file parameter." }, boxes())
			<< i32Row;
		ASSERT_EQ(1u, m_rHost.m_rBoxes.size());
		EXPECT_EQ(wxOK | wxICON_WARNING, m_rHost.m_rBoxes[0].m_lStyle);
	}
	EXPECT_EQ(nullptr, m_pImage->get_file(10 * K));
	EXPECT_FALSE(m_pDoc->GetUndoStack()->CanUndo());
}

TEST_F(TimelineDrops, AnEffectThatCannotBeMadeIsReportedAndTheDropFails)
{
	// Index 2 is the file whose default class yields no effect, so the drop returns false after
	// the box.
	EXPECT_FALSE(drop(2, ROW_B));
	EXPECT_EQ(std::vector<std::string>{ "New Effect Failed: Cannot create the default effect the imported file "
										"suggests.\nMaybe a missing DLL?" },
		boxes());
	EXPECT_EQ(0, m_pB->get_effect_count());
	EXPECT_FALSE(m_pDoc->GetUndoStack()->CanUndo());
}

TEST_F(TimelineDrops, DataThatNamesNoUsableFileIsRefusedSilently)
{
	// Each case names a bad index or position, with the drag-over answer and drop result it must
	// give.
	struct CaseS
	{
		const char* m_szWhat;
		int32_t m_i32Index;
		int32_t x;
		int32_t m_i32DragOver;
		bool m_bDrop;
	} aCases[] = {
		{ "an index outside the list", 3, LIST_X, 0, false },
		{ "a negative index", -1, LIST_X, 0, false },
		{ "a folder", 0, LIST_X, 0, false },
		{ "beside the list", 1, 500, 0, true },
	};
	// At x 500, past the list's right edge at 300, dragging over answers 0 while the drop still
	// returns true.
	for (const CaseS& c : aCases) {
		EXPECT_EQ(c.m_i32DragOver, drag_over(c.m_i32Index, c.x, ROW_B)) << c.m_szWhat;
		EXPECT_EQ(c.m_bDrop, drop(c.m_i32Index, ROW_B, c.x)) << c.m_szWhat;
	}
	// Without a drag of ours the format is missing.
	EXPECT_EQ(0, TimelineDragOver(*m_pDoc, m_rBar, m_rInput, DropDataView::FromCurrentDrag(), LIST_X, 91 + ROW_B));
	// Empty bytes at the drop are refused in the same way as a missing drag format.
	EXPECT_FALSE(TimelineDrop(*m_pDoc, m_rBar, m_rInput, DropDataView::FromBytes(nullptr, 0), LIST_X, 91 + ROW_B));
	// No refusal leaves a message, an effect, an undo record or a hint.
	EXPECT_TRUE(boxes().empty());
	EXPECT_EQ(0, m_pB->get_effect_count());
	EXPECT_FALSE(m_pDoc->GetUndoStack()->CanUndo());
	EXPECT_TRUE(m_rHost.m_rHints.empty());
}

TEST_F(TimelineDrops, DraggingOverMarksOnlyTheHoveredRow)
{
	// Three rows are selected first to show that dragging over clears every selection other than
	// the hovered row.
	m_pA->add_flags(ITEM_SELECTED);
	m_pE->add_flags(ITEM_SELECTED);
	m_pAlpha->add_flags(ITEM_SELECTED);
	m_pDoc->InvalidateRows();
	// Kept to prove that the hover mark is repainted.
	const int iRepaints = m_rBar.m_iRepaints;
	EXPECT_EQ(1, drag_over(1, LIST_X, ROW_B));
	EXPECT_GT(m_rBar.m_iRepaints, iRepaints);
	EXPECT_FALSE(selected(m_pA->get_flags()));
	EXPECT_FALSE(selected(m_pE->get_flags()));
	EXPECT_FALSE(selected(m_pAlpha->get_flags()));
	EXPECT_TRUE(selected(m_pB->get_flags()));
	EXPECT_FALSE(selected(m_pC->get_flags()));

	// Over the file parameter the mark moves there; over a row that takes
	// nothing no row shows marked.
	EXPECT_EQ(1, drag_over(1, LIST_X, ROW_IMAGE));
	EXPECT_TRUE(selected(m_pImage->get_flags()));
	EXPECT_FALSE(selected(m_pB->get_flags()));
	// Alpha is a float parameter, so it takes no file; it answers 0 and clears the mark left on
	// Image.
	EXPECT_EQ(0, drag_over(1, LIST_X, ROW_ALPHA));
	EXPECT_FALSE(selected(m_pImage->get_flags()));
	EXPECT_FALSE(selected(m_pAlpha->get_flags()));
}
