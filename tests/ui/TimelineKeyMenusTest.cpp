// The timeline's right-button menus of the time ruler and the key area,
// answered through the fake bar: the menus as tables and what their
// entries do.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "TimelineInputFixture.h"
#include "app/CVilkoretDoc.h"
#include "sdk/FloatKeyC.h"
#include "sdk/SceneC.h"
#include "sdk/TimeSegmentC.h"
#include "ui/timeline/TimelineKeyMenus.h"

namespace {

// One expected menu entry: its text, command id, flags and icon index, compared field by field
// against the model's MenuItemS; value_rows and kSeparator use -1 for the icon.
struct ItemRow
{
	const char* m_szText;
	int32_t m_i32Id;
	uint32_t m_ui32Flags;
	int32_t m_i32Icon;
};

void expect_items(const MenuModel& rMenu, const std::vector<ItemRow>& rRows, const char* szMenu)
{
	// ASSERT rather than EXPECT, so a wrong count stops before GetItem is called with an index
	// past the end of the model.
	ASSERT_EQ(rMenu.GetCount(), rRows.size()) << szMenu;
	for (size_t i = 0; i < rRows.size(); i++) {
		const MenuItemS& r = rMenu.GetItem(i);
		EXPECT_EQ(r.m_sText, rRows[i].m_szText) << szMenu << " " << i;
		EXPECT_EQ(r.m_i32Id, rRows[i].m_i32Id) << szMenu << " " << i;
		EXPECT_EQ(r.m_ui32Flags, rRows[i].m_ui32Flags) << szMenu << " " << i;
		EXPECT_EQ(r.m_i32Icon, rRows[i].m_i32Icon) << szMenu << " " << i;
	}
}

// Returns the first entry whose text matches exactly, mnemonic ampersands included (e.g. "Ease
// &In"), and that has a submenu; an entry with the same text but no submenu is passed over.
const MenuModel& submenu(const MenuModel& rMenu, const std::string& sText)
{
	// Static so the reference returned on failure outlives the call; the test is already marked
	// failed by then.
	static const MenuModel rNone;
	for (const MenuItemS& r : rMenu.GetItems()) {
		if (r.m_sText == sText && r.m_pSubmenu)
			return *r.m_pSubmenu;
	}
	ADD_FAILURE() << "no submenu " << sText;
	return rNone;
}

// The value items' rows: "0" … "50", the one at the index bold.
std::vector<ItemRow> value_rows(int32_t i32Base, int32_t i32Bold)
{
	// Eleven texts in steps of 5, so a submenu built from them always has 11 entries.
	static const char* const aszTexts[11] = { "0", "5", "10", "15", "20", "25", "30", "35", "40", "45", "50" };
	std::vector<ItemRow> r;
	for (int32_t i = 0; i < 11; i++)
		r.push_back({ aszTexts[i], i32Base + i, i == i32Bold ? (uint32_t)MENU_BOLD : 0u, -1 });
	return r;
}

// A separator is expected as an empty text, id 0, no icon.
const ItemRow kSeparator = { "", 0, MENU_SEPARATOR, -1 };

// The middle of a frame's column in the key area (from x 300, 7 px a frame).
int32_t frame_x(int32_t i32Frame)
{
	// Frame 10 gives 300 + 70 + 3 = 373, three pixels into its 7 px column, so it lands on the
	// frame and not on a neighbour's edge.
	return 300 + 7 * i32Frame + 3;
}

}

class TimelineMenus : public TimelineInput
{
protected:
	// Alpha animated and collapsed, with keys at frames 10, 20 and 40.
	TimelineMenus()
	{
		// With the animated flag and these three keys, Alpha's keys sit at indices 0, 1 and 2 in
		// time order, as the tests' key(i) calls expect.
		m_pAlpha->add_flags(PARAM_ANIMATED);
		for (int32_t f : { 10, 20, 40 })
			keys()->add_key(f * K);
		// The rows are rebuilt so the hit tests see Alpha as an animated row.
		m_pDoc->InvalidateRows();
	}

	ControllerC* keys() { return m_pAlpha->get_controller(); }
	// The cast relies on Alpha's controller holding FloatKeyC keys, which the tension and ease
	// tests read and write.
	FloatKeyC* key(int32_t i) { return static_cast<FloatKeyC*>(keys()->get_key(i)); }
	bool key_selected(int32_t i) { return (keys()->get_key(i)->get_flags() & KeyC::Selected) != 0; }

	// The menu answers with the item at the path of texts; dismissed when
	// there is none.
	void answer(const std::vector<std::string>& rPath)
	{
		// The path is captured by value, so the lambda stays usable after answer returns. Each
		// level takes the last entry with the matching text; a missing text, or a non-final text
		// without a submenu, returns 0. An empty path never enters the loop, so the menu is
		// dismissed.
		m_rBar.m_fnMenu = [rPath](const MenuModel& rMenu) -> int32_t {
			const MenuModel* pMenu = &rMenu;
			for (size_t i = 0; i < rPath.size(); i++) {
				const MenuItemS* pFound = nullptr;
				for (const MenuItemS& r : pMenu->GetItems()) {
					if (r.m_sText == rPath[i])
						pFound = &r;
				}
				if (!pFound)
					return 0;
				if (i + 1 == rPath.size())
					return pFound->m_i32Id;
				if (!pFound->m_pSubmenu)
					return 0;
				pMenu = pFound->m_pSubmenu.get();
			}
			return 0;
		};
	}
	// The row is found by the same hit test a click uses, and ShowKeyMenu gets both the part and
	// the filled row; the result tells whether a menu was shown, which the tests check as false
	// where none may open.
	bool key_menu(const TimelineMouseS& rAt, const std::vector<std::string>& rPath = {})
	{
		answer(rPath);
		TimelineRow rRow;
		const uint32_t ui32Part = m_rInput.HitTestRowPart(rAt.x, rAt.y, &rRow);
		return m_rInput.ShowKeyMenu(rAt, ui32Part, rRow);
	}
	bool ruler_menu(int32_t x, const std::vector<std::string>& rPath = {})
	{
		answer(rPath);
		// The ruler is always hit at y 80, so only x chooses between a marker's label and the bare
		// ruler.
		return m_rInput.ShowRulerMenu(point(x, 80));
	}
	// Alpha's keys at the indices become the selection.
	void select_keys(const std::vector<int32_t>& rIndices)
	{
		TimelineRow rRow;
		// Any point in Alpha's row fills rRow; frame 5 is used only to land in that row. Keys are
		// added by time without clearing earlier ones, which the second half of
		// KeyMenuOnACollapsedRowsKey relies on.
		m_rInput.HitTestRowPart(frame_x(5), 91 + ROW_ALPHA + 8, &rRow);
		for (int32_t i : rIndices)
			m_pDoc->GetKeySelection()->select_key(rRow, key(i)->get_time());
	}
};

TEST_F(TimelineMenus, RulerMenuOffALabel)
{
	scene()->add_marker(10 * K, "Intro");
	scene()->add_marker(30 * K, "R&B");
	// Frame 50 is away from both markers' labels, so Delete and Edit are greyed. The scale ids 3,
	// 5, 7, 9 and 15 match frame widths (choosing 200% gives width 15), and 100% is bold at the
	// fixture's 7 px.
	ASSERT_TRUE(ruler_menu(frame_x(50)));
	const MenuModel& rMenu = m_rBar.m_rLastMenu;
	EXPECT_EQ(m_rBar.m_i32MenuStrip, 253);
	expect_items(rMenu, { { "Time Ruler Scale", 0, 0, 0 }, { "Marker", 0, 0, 1 }, { "Go To", 0, 0, 2 } }, "main");
	expect_items(submenu(rMenu, "Time Ruler Scale"),
		{ { "30%", 3, 0, 0 }, { "50%", 5, 0, -1 }, { "100%", 7, MENU_BOLD, -1 }, { "150%", 9, 0, -1 },
			{ "200%", 15, 0, 2 } },
		"scale");
	expect_items(submenu(rMenu, "Marker"),
		{ { "Add ...", 101, 0, 0 }, { "Delete", 102, MENU_GREYED, 1 }, { "Edit ...", 103, MENU_GREYED, 2 } },
		"marker");
	// "R&B" comes back as "R&&B" so its ampersand shows as text and is not read as a mnemonic; Go
	// To ids count up from 0x10000000 by marker index.
	expect_items(submenu(rMenu, "Go To"), { { "Intro", 0x10000000, 0, -1 }, { "R&&B", 0x10000001, 0, -1 } }, "go to");

	// On a label its entries open; a scene without markers has nothing to
	// go to.
	ruler_menu(frame_x(30) + 2);
	// Two pixels right of frame 30 lies on the label of "R&B", so Delete and Edit are enabled
	// there.
	EXPECT_EQ(submenu(m_rBar.m_rLastMenu, "Marker").GetItem(1).m_ui32Flags, 0u);
	EXPECT_EQ(submenu(m_rBar.m_rLastMenu, "Marker").GetItem(2).m_ui32Flags, 0u);
	scene()->delete_marker(1);
	scene()->delete_marker(0);
	ruler_menu(frame_x(30) + 2);
	// Without markers, the Go To entry (index 2) and Delete are greyed. Opening these menus leaves
	// the undo stack empty.
	EXPECT_EQ(m_rBar.m_rLastMenu.GetItem(2).m_ui32Flags, (uint32_t)MENU_GREYED);
	EXPECT_EQ(submenu(m_rBar.m_rLastMenu, "Marker").GetItem(1).m_ui32Flags, (uint32_t)MENU_GREYED);
	EXPECT_FALSE(m_pDoc->GetUndoStack()->CanUndo());
}

TEST_F(TimelineMenus, ScaleSetsWidthAndLabelAndRepaints)
{
	const int iRepaints = m_rBar.m_iRepaints;
	// The scale is a view setting: it changes the width, the label and repaints, but records no
	// undo step.
	ruler_menu(frame_x(50), { "Time Ruler Scale", "200%" });
	EXPECT_EQ(m_rBar.m_i32FrameWidth, 15);
	EXPECT_EQ(m_rBar.m_sZoomLabel, "200%");
	EXPECT_GT(m_rBar.m_iRepaints, iRepaints);
	EXPECT_FALSE(m_pDoc->GetUndoStack()->CanUndo());
	ruler_menu(frame_x(50));
	// The reopened menu marks the new scale (200%, index 4) in bold and no longer the old one.
	EXPECT_EQ(submenu(m_rBar.m_rLastMenu, "Time Ruler Scale").GetItem(4).m_ui32Flags, (uint32_t)MENU_BOLD);
	EXPECT_EQ(submenu(m_rBar.m_rLastMenu, "Time Ruler Scale").GetItem(2).m_ui32Flags, 0u);
}

TEST_F(TimelineMenus, MarkersAddedDeletedAndEditedStaySorted)
{
	scene()->add_marker(10 * K, "Intro");
	scene()->add_marker(40 * K, "Outro");
	// Cancelled: nothing.
	ruler_menu(frame_x(25), { "Marker", "Add ..." });
	EXPECT_EQ(m_rDialogs.m_rMarkerIn.m_i32Time, 25);
	EXPECT_EQ(m_rDialogs.m_rMarkerIn.m_sName, "New Marker");
	EXPECT_EQ(m_rDialogs.m_rMarkerIn.m_i32EditAccuracy, 8);
	EXPECT_EQ(scene()->get_marker_count(), 2);
	EXPECT_FALSE(m_pDoc->GetUndoStack()->CanUndo());

	m_rDialogs.m_fnMarker = [](MarkerTypeInS& r) {
		r.m_i32Time = 12;
		r.m_sName = "Drop";
		return wxID_OK;
	};
	const int iRepaints = m_rBar.m_iRepaints;
	// The dialog answers in frames (12) while the scene stores ticks (12 * K). The new marker is
	// inserted between the other two, keeping the markers in time order.
	ruler_menu(frame_x(25), { "Marker", "Add ..." });
	ASSERT_EQ(scene()->get_marker_count(), 3);
	const std::pair<int32_t, std::string> aWant[3] = { { 10 * K, "Intro" }, { 12 * K, "Drop" }, { 40 * K, "Outro" } };
	for (int32_t i = 0; i < 3; i++) {
		EXPECT_EQ(scene()->get_marker_time(i), aWant[i].first) << i;
		EXPECT_EQ(scene()->get_marker_name(i), aWant[i].second) << i;
	}
	EXPECT_EQ(undo_name(), "Add Marker");
	EXPECT_TRUE(m_pDoc->IsModified());
	EXPECT_GT(m_rBar.m_iRepaints, iRepaints);
	m_pDoc->GetUndoStack()->Undo();
	EXPECT_EQ(scene()->get_marker_count(), 2);
	m_pDoc->GetUndoStack()->Redo();

	// "Drop" at frame 12 edited past "Outro", then deleted.
	m_rDialogs.m_fnMarker = [](MarkerTypeInS& r) {
		r.m_i32Time = 50;
		return wxID_OK;
	};
	// Past the end of the label of "Intro" at frame 10.
	ruler_menu(frame_x(12) + 20, { "Marker", "Edit ..." });
	EXPECT_EQ(m_rDialogs.m_rMarkerIn.m_i32Time, 12);
	EXPECT_EQ(m_rDialogs.m_rMarkerIn.m_sName, "Drop");
	EXPECT_EQ(undo_name(), "Edit Marker");
	EXPECT_STREQ(scene()->get_marker_name(2), "Drop");
	EXPECT_EQ(scene()->get_marker_time(2), 50 * K);
	// Two pixels right of frame 50 lies on "Drop"'s label, so Delete removes it and "Outro" moves
	// back to index 1.
	ruler_menu(frame_x(50) + 2, { "Marker", "Delete" });
	EXPECT_EQ(undo_name(), "Delete Marker");
	ASSERT_EQ(scene()->get_marker_count(), 2);
	EXPECT_STREQ(scene()->get_marker_name(1), "Outro");
}

TEST_F(TimelineMenus, GoToMovesTheTimeAndBringsItIntoView)
{
	scene()->add_marker(10 * K, "Intro");
	scene()->add_marker(300 * K, "Far");
	// n is the number of whole frames the key area shows at 7 px per frame; the far marker must
	// lie beyond it.
	const int32_t n = m_rBar.m_rGeometry.m_rKeys.Width() / 7;
	ASSERT_LT(n, 300);
	// In view: only the time moves.
	ruler_menu(frame_x(50), { "Go To", "Intro" });
	EXPECT_EQ(m_pDoc->GetCurrentTime(), 10 * K);
	EXPECT_EQ(m_rBar.m_i32First, 0);
	// Out of view: a quarter of the view before it.
	m_rHost.m_rHints.clear();
	ruler_menu(frame_x(50), { "Go To", "Far" });
	EXPECT_EQ(m_pDoc->GetCurrentTime(), 300 * K);
	// A target out of view scrolls so it sits a quarter view in: n 69 gives (69 − 1) / 4 = 17, so
	// the first frame is 283. Both jumps reach the transport as seeks, and no undo step is
	// recorded.
	EXPECT_EQ(m_rBar.m_i32First, 300 - (n - 1) / 4);
	EXPECT_EQ(m_rBar.m_rSeeks, std::vector<int32_t>({ 10, 300 }));
	EXPECT_FALSE(m_rHost.m_rHints.empty());
	EXPECT_FALSE(m_pDoc->GetUndoStack()->CanUndo());
}

TEST_F(TimelineMenus, KeyMenuOnACollapsedRowsKey)
{
	// The right-clicked key, not selected, becomes the only selected key.
	key(0)->set_flags(KeyC::Linear);
	key(1)->set_flags(KeyC::Smooth);
	select_keys({ 2 });
	// A right click on an unselected key replaces the selection (key 2 drops out) and records the
	// change as its own undo step before the menu opens.
	ASSERT_TRUE(key_menu(at(frame_x(10), ROW_ALPHA)));
	EXPECT_EQ(undo_name(), "Key Selection Change");
	EXPECT_TRUE(key_selected(0));
	EXPECT_FALSE(key_selected(2));
	EXPECT_EQ(m_pDoc->GetEditFocus(), 3);
	EXPECT_EQ(m_rBar.m_i32MenuStrip, 162);
	// A linear key: bold, and no smooth entries.
	expect_items(m_rBar.m_rLastMenu,
		{ { "&Add New Key", 1, MENU_GREYED, 0 }, { "&Del Selected Key(s)", 2, 0, 1 }, kSeparator,
			{ "S&mooth", 3, 0, 2 }, { "&Linear", 4, MENU_BOLD, 4 }, { "&Hold", 5, 0, 3 }, { "Ease &In", 0, 0, -1 },
			{ "Ease &Out", 0, 0, -1 }, kSeparator, { "Select All &Keys", 6, 0, -1 } },
		"linear key");
	// Key 0's ease in is at its default, and the submenu shows "0" (id 400) in bold.
	expect_items(submenu(m_rBar.m_rLastMenu, "Ease &In"), value_rows(400, 0), "ease in");

	// With a smooth key among the selected ones the three smooth values
	// show; no kind is common.
	select_keys({ 1 });
	key_menu(at(frame_x(20), ROW_ALPHA));
	expect_items(m_rBar.m_rLastMenu,
		{ { "&Add New Key", 1, MENU_GREYED, 0 }, { "&Del Selected Key(s)", 2, 0, 1 }, kSeparator,
			{ "S&mooth", 3, 0, 2 }, { "&Linear", 4, 0, 4 }, { "&Hold", 5, 0, 3 }, kSeparator, { "&Tension", 0, 0, -1 },
			{ "&Continuity", 0, 0, -1 }, { "&Bias", 0, 0, -1 }, { "Ease &In", 0, 0, -1 }, { "Ease &Out", 0, 0, -1 },
			kSeparator, { "Select All &Keys", 6, 0, -1 } },
		"smooth key");
	expect_items(submenu(m_rBar.m_rLastMenu, "&Bias"), value_rows(300, 5), "bias");
	EXPECT_TRUE(key_selected(0)) << "a selected key keeps the selection";
}

TEST_F(TimelineMenus, KeyMenuWithoutAKeyOffersOutOfRange)
{
	keys()->set_end_ort(ControllerC::Repeat);
	// Frame 25 has no key, so Add is enabled, Delete is greyed, and the out-of-range entries
	// replace the interpolation ones. Start shows its default, Constant, in bold, and End shows
	// the Repeat set above.
	ASSERT_TRUE(key_menu(at(frame_x(25), ROW_ALPHA)));
	const MenuModel& rMenu = m_rBar.m_rLastMenu;
	expect_items(rMenu,
		{ { "&Add New Key", 1, 0, 0 }, { "&Del Selected Key(s)", 2, MENU_GREYED, 1 }, kSeparator,
			{ "Out of Range &Start", 0, 0, -1 }, { "Out of Range &End", 0, 0, -1 }, kSeparator,
			{ "Select All &Keys", 6, 0, -1 } },
		"no key");
	expect_items(submenu(rMenu, "Out of Range &Start"),
		{ { "&Constant", 10, MENU_BOLD, 0 }, { "&Repeat", 11, 0, 1 }, { "&Loop", 12, 0, 2 } }, "start");
	expect_items(submenu(rMenu, "Out of Range &End"),
		{ { "&Constant", 20, 0, 0 }, { "&Repeat", 21, MENU_BOLD, 1 }, { "&Loop", 22, 0, 2 } }, "end");
	EXPECT_FALSE(m_pDoc->GetUndoStack()->CanUndo());

	// Choosing Loop changes only the start behaviour; undo restores Constant and leaves End at
	// Repeat.
	key_menu(at(frame_x(25), ROW_ALPHA), { "Out of Range &Start", "&Loop" });
	EXPECT_EQ(keys()->get_start_ort(), ControllerC::Loop);
	EXPECT_EQ(undo_name(), "Set Start Out of Range");
	EXPECT_TRUE(m_pDoc->IsModified());
	EXPECT_FALSE(m_rHost.m_rHints.empty());
	m_pDoc->GetUndoStack()->Undo();
	EXPECT_EQ(keys()->get_start_ort(), ControllerC::Constant);
	EXPECT_EQ(keys()->get_end_ort(), ControllerC::Repeat);

	// "Add New Key" at the frame under the pointer.
	key_menu(at(frame_x(25), ROW_ALPHA), { "&Add New Key" });
	EXPECT_EQ(undo_name(), "Create Key");
	// The key is created at frame 25 and lands at index 2, between the keys at 20 and 40, so keys
	// stay in time order.
	ASSERT_EQ(keys()->get_key_count(), 4);
	EXPECT_EQ(keys()->get_key(2)->get_time(), 25 * K);
}

TEST_F(TimelineMenus, TensionAndEaseItemsSetEverySelectedKey)
{
	for (int32_t i = 0; i < 3; i++) {
		key(i)->set_flags(KeyC::Smooth);
		const float fTension = 0.6f;
		key(i)->set_tension(fTension);
	}
	select_keys({ 0, 1, 2 });
	// The modified flag is cleared so the check below shows that the menu command set it.
	m_pDoc->Modify(false);
	// One choice applies to all three selected keys under one undo step; in this menu "25" sets
	// tension 0.0.
	key_menu(at(frame_x(20), ROW_ALPHA), { "&Tension", "25" });
	EXPECT_EQ(undo_name(), "Set Tension");
	EXPECT_TRUE(m_pDoc->IsModified());
	for (int32_t i = 0; i < 3; i++)
		EXPECT_FLOAT_EQ(key(i)->get_tension(), 0.0f) << i;
	key_menu(at(frame_x(40), ROW_ALPHA));
	// Reopened on key 2, the keys' tension now shows as "25" (id 105) in bold.
	expect_items(submenu(m_rBar.m_rLastMenu, "&Tension"), value_rows(100, 5), "tension");

	key_menu(at(frame_x(40), ROW_ALPHA), { "Ease &In", "50" });
	EXPECT_EQ(undo_name(), "Set Ease In");
	for (int32_t i = 0; i < 3; i++)
		EXPECT_FLOAT_EQ(key(i)->get_ease_in(), 1.0f) << i;
	// Hold leaves exactly one of the three interpolation flags set on each key.
	key_menu(at(frame_x(40), ROW_ALPHA), { "&Hold" });
	EXPECT_EQ(undo_name(), "Set Hold Interpolation");
	for (int32_t i = 0; i < 3; i++)
		EXPECT_EQ(key(i)->get_flags() & (KeyC::Smooth | KeyC::Linear | KeyC::Hold), KeyC::Hold) << i;
	// Each menu command is one undo step: two undos take back Hold and then Ease In, bringing back
	// ease 0 and Smooth.
	m_pDoc->GetUndoStack()->Undo();
	m_pDoc->GetUndoStack()->Undo();
	EXPECT_FLOAT_EQ(key(1)->get_ease_in(), 0.0f);
	EXPECT_EQ(key(1)->get_flags() & KeyC::Smooth, KeyC::Smooth);
}

TEST_F(TimelineMenus, SegmentKeyMenuSelectsTheKeyFirst)
{
	// Layer B's switch-on key at frame 0 shows five frames in; its box lies
	// left of its frame line.
	m_rBar.m_i32First = -5;
	// Scrolled to frame −5, frame 0's line is at 300 + 35 = 335; x 331 falls in the box that lies
	// left of a switch-on key's line.
	const int32_t x = 300 + 5 * 7 - 4;
	ASSERT_TRUE(key_menu(at(x, ROW_B)));
	EXPECT_EQ(undo_name(), "Key Selection Change");
	EXPECT_NE(m_pB->get_time_segment()->get_key(0)->get_flags() & KeyC::Selected, 0);
	EXPECT_EQ(m_rBar.m_i32MenuStrip, 152);
	expect_items(m_rBar.m_rLastMenu,
		{ { "&Add New Key", 1, MENU_GREYED, 0 }, { "&Del Selected Key(s)", 2, 0, 1 }, kSeparator,
			{ "&Select All Keys", 3, 0, -1 } },
		"on a key");
	// Inside the interval: a new key there.
	key_menu(at(frame_x(20), ROW_B), { "&Add New Key" });
	EXPECT_EQ(undo_name(), "Create Key");
	EXPECT_EQ(m_pB->get_time_segment()->get_key_count(), 3);
	EXPECT_EQ(m_rBar.m_rLastMenu.GetItem(1).m_ui32Flags, (uint32_t)MENU_GREYED);
}

TEST_F(TimelineMenus, NoMenuOnAChannelPointOrOffARowBody)
{
	// Expanded, 100 px high, with values far apart: a press samples the
	// curve; then find a channel point by the pointer it shows.
	m_pAlpha->add_flags(ITEM_EXPANDED);
	m_pAlpha->set_expanded_height(100);
	const float afLow[1] = { 0.1f }, afHigh[1] = { 0.9f };
	key(0)->set_value(afLow);
	key(1)->set_value(afHigh);
	m_pDoc->InvalidateRows();
	// The press makes the row sample its curve, which the pointer search below needs.
	click(at(frame_x(30), ROW_ALPHA));
	int32_t i32PointY = -1;
	// The search scans down the row from 22 px below its top and stops at the first y where the
	// pointer turns to Adjust, which marks a channel point.
	for (int32_t y = 91 + ROW_ALPHA + 22; y < 91 + ROW_ALPHA + 100 && i32PointY < 0; y++) {
		m_rInput.Move(point(frame_x(10), y));
		if (m_rInput.GetCursor() == TimelineCursorAdjust)
			i32PointY = y;
	}
	ASSERT_GE(i32PointY, 0);
	const int iMenus = m_rBar.m_iMenus;
	// No menu opens on a channel point, on the value column at x 200, or on the Position row; the
	// menu count is unchanged and nothing is recorded.
	EXPECT_FALSE(key_menu(point(frame_x(10), i32PointY)));
	// The value column and the list are no key area rows' bodies.
	EXPECT_FALSE(key_menu(at(200, ROW_ALPHA)));
	EXPECT_FALSE(key_menu(at(frame_x(20), ROW_POSITION)));
	EXPECT_EQ(m_rBar.m_iMenus, iMenus);
	EXPECT_FALSE(m_pDoc->GetUndoStack()->CanUndo());
}
