// The timeline's right button on the fake bar: the menus as tables, and what
// the chosen items do to the document.
#include <cstdio>
#include <string>
#include <vector>

#include "TimelineInputFixture.h"
#include "app/SceneImportC.h"
#include "app/SoundTestSupport.h"
#include "sdk/ClassDescTable.h"
#include "sdk/FileListC.h"
#include "sdk/EffectC.h"
#include "ui/timeline/TimelineMenuArt.h"

namespace {

// A menu as rows of "text|id|flags|icon", submenu rows indented below their
// item, separators as "-".
std::vector<std::string> table(const MenuModel& rMenu, const std::string& sIndent = "")
{
	// Each row is "text|id|flags|icon". The id is printed as unsigned hex, so 0x20000002 shows as
	// "20000002". Flags and icon are printed in decimal.
	std::vector<std::string> r;
	for (const MenuItemS& rItem : rMenu.GetItems()) {
		if (rItem.IsSeparator()) {
			r.push_back(sIndent + "-");
			continue;
		}
		// The text goes before the buffer, so only the id, flags and icon must fit in the 64
		// bytes.
		char sz[64];
		std::snprintf(sz, sizeof sz, "|%x|%u|%d", (unsigned)rItem.m_i32Id, rItem.m_ui32Flags, rItem.m_i32Icon);
		r.push_back(sIndent + rItem.m_sText + sz);
		// Submenu rows follow their item, indented two more spaces at each level by the recursive
		// call.
		if (rItem.m_pSubmenu) {
			const std::vector<std::string> rSub = table(*rItem.m_pSubmenu, sIndent + "  ");
			r.insert(r.end(), rSub.begin(), rSub.end());
		}
	}
	return r;
}

// The rows of one submenu of a menu.
std::vector<std::string> submenu(const MenuModel& rMenu, const char* szText)
{
	const MenuItemS* pItem = rMenu.FindText(szText);
	// A missing item, or an item without a submenu, gives an empty table rather than a crash.
	return pItem && pItem->m_pSubmenu ? table(*pItem->m_pSubmenu) : std::vector<std::string>{};
}

class TimelineRowMenus : public TimelineInput
{
protected:
	// Menus are answered with the item of that text when it can be chosen.
	void answer(const std::string& sText)
	{
		// Unlike the popup test's helper, an item that exists but cannot be chosen gives 0 too.
		// Answering a disabled item therefore behaves like dismissing the menu.
		m_rBar.m_fnMenu = [sText](const MenuModel& rMenu) {
			const MenuItemS* pItem = rMenu.FindText(sText);
			return pItem && rMenu.CanChoose(pItem->m_i32Id) ? pItem->m_i32Id : 0;
		};
	}
	void right(const TimelineMouseS& rAt) { m_rInput.RightButton(rAt); }
	TimelineMouseS waveform() const
	{
		// The centre of the waveform band, so the click lands on it whatever its height.
		const PaintRect& r = m_rBar.m_rGeometry.m_rWaveform;
		return point((r.left + r.right) / 2, (r.top + r.bottom) / 2);
	}
	bool hinted(int32_t i32Hint) const
	{
		return std::find(m_rHost.m_rHints.begin(), m_rHost.m_rHints.end(), i32Hint) != m_rHost.m_rHints.end();
	}
	// A scene file made the current scene, with its own timing.
	SceneC* edit_other_scene()
	{
		// The scene import is added as a file named "Other". After the views are rebuilt, view
		// state 1 is selected, which makes that scene the one being edited, with its own edit
		// accuracy and ruler start.
		SceneImportC* pImport = new SceneImportC;
		pImport->get_scene()->set_name("Other");
		m_pDoc->GetFileList()->add_file(pImport, nullptr);
		m_pDoc->RebuildViewStates();
		m_pDoc->SelectViewState(1);
		return pImport->get_scene();
	}

	int32_t top_of(const EffectC* pEffect)
	{
		// Each row is scanned for an effect row holding pEffect. The -1000 fallback is far above
		// the list, so a missing effect cannot hit a real row.
		for (int32_t i = 0; i < m_pDoc->GetRowCount(); i++) {
			const TimelineRow* pRow = m_pDoc->GetRow(i);
			if (pRow->is_effect_row() && m_pDoc->GetRowEffect(*pRow) == pEffect)
				return pRow->m_i32Top;
		}
		return -1000;
	}

	// Below the last row, inside the list.
	const TimelineMouseS m_rNoRow = point(120, 360);
};

}

TEST_F(TimelineRowMenus, WaveformMenuForMonoAndStereoMusic)
{
	// With no music loaded and the main scene being edited, the first table is the baseline. After
	// stereo music is loaded, the waveform is hidden, the height is set to 48 and the other scene
	// is edited, the ruler start, channel and view rows change their flags. The show/hide icon
	// also changes from 7 to 8.
	right(waveform());
	EXPECT_EQ(m_rBar.m_i32MenuStrip, IDB_MENU_WAVEFORM);
	EXPECT_EQ(table(m_rBar.m_rLastMenu), (std::vector<std::string>{
		"Time Ruler Start...|b|10|11",
		"Show/Hide Waveform|8|0|7",
		"Channel|0|0|9",
		"  Mono|1|4|0",
		"  Left|2|10|1",
		"  Right|3|10|2",
		"  Stereo|4|10|3",
		"View|0|0|10",
		"  Small View|5|4|4",
		"  Normal View|6|0|5",
		"  Large View|7|0|6",
	}));

	const std::string sMusic = m_rDir.file("stereo.wav");
	ASSERT_TRUE(write_wav16(sMusic, 44100, 2, std::vector<int16_t>(2 * 4410, 1000)));
	ASSERT_TRUE(m_pDoc->LoadMusic(sMusic.c_str()));
	ASSERT_TRUE(m_pDoc->IsWaveformStereo());
	m_pDoc->SetShowWaveform(false);
	// Height 48 is the one whose row, Normal View, carries the flags that Small View carried
	// before.
	m_rBar.SetWaveformHeight(48);
	edit_other_scene();
	right(waveform());
	EXPECT_EQ(table(m_rBar.m_rLastMenu), (std::vector<std::string>{
		"Time Ruler Start...|b|0|11",
		"Show/Hide Waveform|8|0|8",
		"Channel|0|0|9",
		"  Mono|1|0|0",
		"  Left|2|0|1",
		"  Right|3|0|2",
		"  Stereo|4|4|3",
		"View|0|0|10",
		"  Small View|5|0|4",
		"  Normal View|6|4|5",
		"  Large View|7|0|6",
	}));
}

TEST_F(TimelineRowMenus, WaveformChoicesSetChannelHeightAndShowing)
{
	const std::string sMusic = m_rDir.file("stereo.wav");
	ASSERT_TRUE(write_wav16(sMusic, 44100, 2, std::vector<int16_t>(2 * 4410, 1000)));
	ASSERT_TRUE(m_pDoc->LoadMusic(sMusic.c_str()));

	answer("Right");
	right(waveform());
	// The channel item ids are the channel numbers, so "Right" with id 3 sets channel 3.
	EXPECT_EQ(m_pDoc->GetWaveformChannel(), 3);
	answer("Large View");
	// The repaint count and band height are taken before the click, to show that Large View grew
	// the band by 32 and repainted the bar.
	const int iRepaints = m_rBar.m_iRepaints;
	const int32_t i32Band = m_rBar.m_rGeometry.m_rWaveform.Height();
	right(waveform());
	EXPECT_EQ(m_rBar.m_i32WaveformHeight, 64);
	EXPECT_EQ(m_rBar.m_rGeometry.m_rWaveform.Height(), i32Band + 32);
	EXPECT_GT(m_rBar.m_iRepaints, iRepaints);
	answer("Show/Hide Waveform");
	right(waveform());
	EXPECT_FALSE(m_pDoc->GetShowWaveform());
	// The main scene's ruler start cannot be moved.
	answer("Time Ruler Start...");
	right(waveform());
	EXPECT_EQ(m_rDialogs.m_iShown, 0);
	EXPECT_FALSE(m_pDoc->IsModified());
	EXPECT_FALSE(m_pDoc->GetUndoStack()->CanUndo());
}

// The ruler start is saved with the scene: setting it marks the document
// modified, though no step takes it back.
TEST_F(TimelineRowMenus, RulerStartFromTheMusicStartDialogMarksTheDocumentModified)
{
	// The markers sit in the main scene but are shown in the other scene's dialog. Both they and
	// the start are divided by 64: 640 gives 10, 128 gives 2 and 320 gives 5.
	scene()->add_marker(128, "Intro");
	scene()->add_marker(320, "Drop");
	SceneC* pOther = edit_other_scene();
	pOther->set_edit_accuracy(4);
	pOther->set_time_ruler_start(640);
	// The modified flag is cleared after the setup, so the first, unanswered dialog can be shown
	// to change nothing.
	m_pDoc->Modify(false);
	answer("Time Ruler Start...");

	right(waveform());
	ASSERT_EQ(m_rDialogs.m_iShown, 1);
	EXPECT_EQ(m_rDialogs.m_rMusicIn.m_i32Start, 10);
	EXPECT_EQ(m_rDialogs.m_rMusicIn.m_i32EditAccuracy, 4);
	EXPECT_EQ(m_rDialogs.m_rMusicIn.m_rMarkers,
		(std::vector<std::pair<std::string, int32_t>>{ { "Intro", 2 }, { "Drop", 5 } }));
	EXPECT_EQ(pOther->get_time_ruler_start(), 640);
	EXPECT_FALSE(m_pDoc->IsModified());

	// The dialog now answers OK with start 12. This is stored times 64, as 768, and marks the
	// document modified with no undo step.
	m_rDialogs.m_fnMusic = [](MusicStartTimeS& rIo) {
		rIo.m_i32Start = 12;
		return (int)wxID_OK;
	};
	right(waveform());
	EXPECT_EQ(pOther->get_time_ruler_start(), 12 * 64);
	EXPECT_TRUE(m_pDoc->IsModified());
	EXPECT_FALSE(m_pDoc->GetUndoStack()->CanUndo());
}

// The bulk flags are saved with the scene: they mark the document modified,
// though no step takes them back. The eye refreshes everything, the lock
// only repaints the bar; gizmos and parameters keep their flags.
TEST_F(TimelineRowMenus, EyeAndLockMenusChangeEveryLayerAndEffectAndMarkTheDocumentModified)
{
	// x 10 is the eye column and x 30 the lock column, both on layer B's row. Each case names the
	// bit its item changes, whether that bit ends set, and whether the change sends a repaint
	// hint.
	struct
	{
		int32_t x;
		const char* m_szItem;
		int32_t i32Strip;
		uint32_t ui32Bit;
		bool bSet;
		bool bRefresh;
	} const aCases[] = {
		{ 10, "&Hide All", IDB_MENU_VISIBLE, ITEM_VISIBLE, false, true },
		{ 30, "&Lock All", IDB_MENU_LOCK, ITEM_LOCKED, true, false },
	};
	for (const auto& c : aCases) {
		m_pDoc->Modify(false);
		m_rHost.m_rHints.clear();
		const int iRepaints = m_rBar.m_iRepaints;
		answer(c.m_szItem);
		right(at(c.x, ROW_B));
		EXPECT_EQ(m_rBar.m_i32MenuStrip, c.i32Strip);
		// Each of these menus has four rows, counting the separator.
		EXPECT_EQ(table(m_rBar.m_rLastMenu).size(), 4u);
		// Every layer and effect gets the change, not only the clicked row. The gizmo check below
		// shows that children keep their own flags.
		for (int32_t i32Flags : { m_pA->get_flags(), m_pB->get_flags(), m_pC->get_flags(), m_pE->get_flags() })
			EXPECT_EQ((i32Flags & c.ui32Bit) != 0, c.bSet) << c.m_szItem;
		EXPECT_EQ(m_pE->get_gizmo(0)->get_flags() & ITEM_LOCKED, 0);
		EXPECT_TRUE(m_pDoc->IsModified()) << c.m_szItem;
		EXPECT_FALSE(m_pDoc->GetUndoStack()->CanUndo());
		EXPECT_EQ(hinted(HINT_REPAINT), c.bRefresh) << c.m_szItem;
		// Either the bar repainted itself or a hint was sent, so something redraws in both cases.
		EXPECT_GT(m_rBar.m_iRepaints + (int)m_rHost.m_rHints.size(), iRepaints);
		EXPECT_EQ(m_pDoc->GetEditFocus(), 4);
	}
	// Dismissed, the eye menu changes nothing and leaves the document unmodified. The last menu
	// still shows its full table.
	m_rBar.m_fnMenu = nullptr;
	m_pDoc->Modify(false);
	right(at(10, ROW_B));
	EXPECT_FALSE(m_pDoc->IsModified());
	EXPECT_EQ(table(m_rBar.m_rLastMenu), (std::vector<std::string>{
		"&Show All|1|0|0", "&Hide All|2|0|1", "-", "&Invert|3|0|2" }));
}

TEST_F(TimelineRowMenus, LayerMenuWithoutARow)
{
	right(m_rNoRow);
	ASSERT_EQ(m_rBar.m_iMenus, 1);
	EXPECT_EQ(m_rBar.m_i32MenuStrip, IDB_MENU_ROW);
	// Without a row the menu opens at the click point itself.
	EXPECT_EQ(m_rBar.m_i32MenuX, m_rNoRow.x);
	EXPECT_EQ(m_rBar.m_i32MenuY, m_rNoRow.y);
	EXPECT_EQ(table(m_rBar.m_rLastMenu), (std::vector<std::string>{
		"&Insert Layer|1|0|0",
		"&Insert Effect|0|10|3",
		"  Test Effect|20000002|0|-1",
		"-",
		"&Rename Layer|3|10|2",
		"-",
		"Cu&t|4|0|4",
		"&Copy|5|0|5",
		"&Paste|6|10|6",
		"&Delete|2|10|1",
	}));

	// The three layers become four, and one undo step named "Add New Layer" is recorded.
	answer("&Insert Layer");
	right(m_rNoRow);
	EXPECT_EQ((int32_t)layers().size(), 4);
	EXPECT_EQ(undo_name(), "Add New Layer");
	EXPECT_TRUE(hinted(HINT_REPAINT));
}

TEST_F(TimelineRowMenus, InsertEffectListsRunnableClassesByteSortedAndAddsAtTheCurrentFrame)
{
	// Each registered effect requires the classes in its list. "Zeta Glow" needs only a class that
	// is present. "Needs Missing" also needs (0x99, 0x99), which is never registered, so it must
	// stay out of the menu.
	static ClassIdC s_aPresent[] = { CLASS_OPENGL_DEVICE };
	static ClassIdC s_aMissing[] = { CLASS_OPENGL_DEVICE, ClassIdC(0x99, 0x99) };
	auto effect = [](const char* szName, uint32_t ui32Id, ClassIdC* pRequired, int iRequired) {
		return TableClassDescC(ClassDescInfoS{ CLASS_TYPE_EFFECT, ClassIdC(0x7e57, ui32Id), SUPERCLASS_EFFECT, szName,
			szName, nullptr, nullptr, nullptr, nullptr, nullptr, 0, pRequired, iRequired, create_test_effect });
	};
	static TableClassDescC s_aClasses[] = {
		effect("Zeta Glow", 0x201, s_aPresent, 1),
		effect("alpha", 0x202, nullptr, 0),
		effect("Alpha & Beta", 0x203, nullptr, 0),
		effect("Needs Missing", 0x204, s_aMissing, 2),
		effect("Alpha", 0x205, nullptr, 0),
	};
	for (TableClassDescC& rClass : s_aClasses)
		m_rRegistry.add_internal_class(&rClass);
	m_pDoc->SetCurrentTime(10 * K);

	// The answer uses the menu text, with its doubled ampersand.
	answer("Alpha && Beta");
	right(at(120, ROW_B));
	std::vector<std::string> rTexts;
	for (const MenuItemS& rItem : m_rBar.m_rLastMenu.FindText("&Insert Effect")->m_pSubmenu->GetItems())
		rTexts.push_back(rItem.m_sText);
	// The order is by bytes, not case-folded. Upper case sorts before lower, so "alpha" comes
	// last, and "Alpha" comes before "Alpha && Beta" because it is a prefix of it.
	EXPECT_EQ(rTexts, (std::vector<std::string>{ "Alpha", "Alpha && Beta", "Test Effect", "Zeta Glow", "alpha" }));

	ASSERT_EQ(m_pB->get_effect_count(), 1);
	EffectC* pNew = m_pB->get_effect(0);
	// The new effect's name is "New " plus the class name, with a single ampersand. It starts at
	// the current frame, 10*K, and layer A keeps its one effect.
	EXPECT_STREQ(pNew->get_name(), "New Alpha & Beta");
	EXPECT_EQ(pNew->get_time_segment()->get_segment_start(), 10 * K);
	EXPECT_EQ(m_pA->get_effect_count(), 1);
	EXPECT_EQ(undo_name(), "Add New Effect");
	EXPECT_TRUE(hinted(HINT_REBUILD));
	// The clicked row became the only selection.
	EXPECT_NE(m_pB->get_flags() & ITEM_SELECTED, 0);
}

TEST_F(TimelineRowMenus, DeleteEffectsTakesOnlyTheClickedLayersSelectedEffects)
{
	// pOnB on layer B is marked like its partner on A, yet must survive. pKept is added without
	// the marking that the deleted effects get.
	TestEffectC* pOnB = add_effect(m_pB, Vector2C(0, 0), Vector2C(1, 1), true);
	add_effect(m_pA, Vector2C(0, 0), Vector2C(1, 1), true);
	TestEffectC* pKept = add_effect(m_pA, Vector2C(0, 0), Vector2C(1, 1), false);
	m_pE->add_flags(ITEM_SELECTED);
	m_pDoc->InvalidateRows();
	// A's effects are snapshotted in order, so the undo can be shown to restore the same objects
	// in the same places.
	std::vector<EffectC*> rBefore;
	for (int32_t i = 0; i < m_pA->get_effect_count(); i++)
		rBefore.push_back(m_pA->get_effect(i));

	answer("&Delete");
	// The click is on E's row, which is in layer A. Only A's marked effects and E go, and B's
	// effect stays.
	right(at(120, top_of(m_pE)));
	ASSERT_EQ(m_pA->get_effect_count(), 1);
	EXPECT_EQ(m_pA->get_effect(0), pKept);
	ASSERT_EQ(m_pB->get_effect_count(), 1);
	EXPECT_EQ(m_pB->get_effect(0), pOnB);
	EXPECT_EQ(undo_name(), "Delete Effect(s)");
	EXPECT_TRUE(m_pDoc->IsModified());
	EXPECT_TRUE(hinted(HINT_REBUILD));

	m_pDoc->GetUndoStack()->Undo();
	std::vector<EffectC*> rAfter;
	for (int32_t i = 0; i < m_pA->get_effect_count(); i++)
		rAfter.push_back(m_pA->get_effect(i));
	EXPECT_EQ(rAfter, rBefore);
}

TEST_F(TimelineRowMenus, HiddenGizmosAndParametersLoseTheirRowsAndTheirItemsBringThemBack)
{
	const int32_t i32Rows = m_pDoc->GetRowCount();
	// "Attributes" hides gizmo 1 of the effect. Its gizmo row and two more rows leave the list,
	// which is three rows in all.
	answer("Attributes");
	right(at(120, ROW_E));
	EXPECT_NE(m_pE->get_gizmo(1)->get_flags() & ITEM_HIDDEN, 0);
	EXPECT_EQ(undo_name(), "Hide Gizmo");
	EXPECT_EQ(m_pDoc->GetRowCount(), i32Rows - 3);
	EXPECT_TRUE(m_pDoc->IsModified());
	EXPECT_TRUE(hinted(HINT_REPAINT));

	// The answer is still "Attributes". The same item now shows the hidden gizmo again, restoring
	// the row count.
	right(at(120, ROW_E));
	EXPECT_EQ(submenu(m_rBar.m_rLastMenu, "&Show/Hide Gizmo"),
		(std::vector<std::string>{ "Transform|80000000|0|7", "Attributes|40000001|0|8" }));
	EXPECT_EQ(undo_name(), "Show Gizmo");
	EXPECT_EQ(m_pDoc->GetRowCount(), i32Rows);

	// The Transform gizmo's row: its parameters.
	answer("Alpha");
	// y 32 is the Transform gizmo's row. Its menu hides or shows that gizmo's parameters, starting
	// here with Alpha.
	right(at(120, 32));
	EXPECT_EQ(m_rBar.m_i32MenuStrip, IDB_MENU_GIZMO);
	EXPECT_EQ(undo_name(), "Hide Parameter");
	EXPECT_NE(m_pAlpha->get_flags() & ITEM_HIDDEN, 0);
	EXPECT_EQ(m_pDoc->GetRowCount(), i32Rows - 1);
	right(at(120, 32));
	EXPECT_EQ(submenu(m_rBar.m_rLastMenu, "&Hide/Show Param"), (std::vector<std::string>{
		"Position|80000000|0|0", "Scale|80000001|0|0", "Alpha|40000002|0|1", "Axis|80000003|0|0",
		"Image|80000004|0|0" }));
	EXPECT_EQ(undo_name(), "Show Parameter");
	EXPECT_EQ(m_pDoc->GetRowCount(), i32Rows);

	// A parameter row has no menu.
	const int iMenus = m_rBar.m_iMenus;
	// A click at x 145 on a parameter row opens no menu, so the menu count stays unchanged.
	right(at(145, ROW_ALPHA));
	EXPECT_EQ(m_rBar.m_iMenus, iMenus);
}

TEST_F(TimelineRowMenus, RenameItemsOpenTheRenameHelpShowsTheClassAndAnOpenRenameIsOnlyCancelled)
{
	// A layer row is being renamed, so the renamed row holds no effect index.
	answer("&Rename Layer");
	right(at(120, ROW_B));
	EXPECT_TRUE(m_rBar.m_bRenameOpen);
	EXPECT_EQ(m_pDoc->GetRowLayer(m_rBar.m_rRenamed), m_pB);
	EXPECT_EQ(m_rBar.m_rRenamed.m_i32Effect, -1);

	// With the rename open the click only closes it.
	const int iMenus = m_rBar.m_iMenus;
	// While a rename is open, the right button only closes it and builds no menu.
	right(at(120, ROW_E));
	EXPECT_FALSE(m_rBar.m_bRenameOpen);
	EXPECT_EQ(m_rBar.m_iMenus, iMenus);

	answer("&Rename Effect");
	right(at(120, ROW_E));
	EXPECT_TRUE(m_rBar.m_bRenameOpen);
	EXPECT_EQ(m_pDoc->GetRowEffect(m_rBar.m_rRenamed), m_pE);
	// The rename is closed by hand, so the help click below reaches its menu instead of only
	// cancelling.
	m_rBar.m_bRenameOpen = false;

	answer("&Help...");
	right(at(120, ROW_E));
	// Help is asked for the clicked effect's class, once.
	EXPECT_EQ(m_rBar.m_rHelped, std::vector<ClassIdC>{ TestEffectC::class_id() });
}

TEST_F(TimelineRowMenus, CreateEffectNeedsASelectedLayerAndShowsTheMenuBelowTheButton)
{
	answer("Test Effect");
	// With no layer selected, an error box appears instead of the menu, and nothing is added.
	m_rInput.CreateEffect();
	EXPECT_EQ(m_rBar.m_iMenus, 0);
	ASSERT_EQ(m_rHost.m_rBoxes.size(), 1u);
	EXPECT_EQ(m_rHost.m_rBoxes[0].m_sText, "Select the Layer to insert Effect to.");
	EXPECT_EQ(m_rHost.m_rBoxes[0].m_sCaption, "Creation Error");
	EXPECT_EQ(m_pB->get_effect_count(), 0);

	// B and C are both selected, yet the new effect goes to B alone. It starts at the current
	// frame, 6*K, and no second error box appears.
	m_pB->add_flags(ITEM_SELECTED);
	m_pC->add_flags(ITEM_SELECTED);
	m_pDoc->InvalidateRows();
	m_pDoc->SetCurrentTime(6 * K);
	m_rInput.CreateEffect();
	// The menu opens at the create button's left edge, just below it.
	const TimelineChildRect& rButton = m_rBar.m_rGeometry.m_aChildren[TimelineGeometry::CHILD_CREATE_EFFECT];
	EXPECT_EQ(m_rBar.m_i32MenuX, rButton.x);
	EXPECT_EQ(m_rBar.m_i32MenuY, rButton.y + rButton.cy);
	EXPECT_EQ(table(m_rBar.m_rLastMenu), std::vector<std::string>{ "Test Effect|20000002|0|-1" });
	ASSERT_EQ(m_pB->get_effect_count(), 1);
	EXPECT_STREQ(m_pB->get_effect(0)->get_name(), "New Test Effect");
	EXPECT_EQ(m_pB->get_effect(0)->get_time_segment()->get_segment_start(), 6 * K);
	EXPECT_EQ(m_pC->get_effect_count(), 0);
	EXPECT_EQ(m_rHost.m_rBoxes.size(), 1u);
}

TEST_F(TimelineRowMenus, RulerAndKeyAreaClicksReachTheirMenus)
{
	const PaintRect& rRuler = m_rBar.m_rGeometry.m_rRuler;
	// RightButton returns true when a region handled the click. The ruler's menu is recognised by
	// its "Time Ruler Scale" item.
	EXPECT_TRUE(m_rInput.RightButton(point(rRuler.left + 40, (rRuler.top + rRuler.bottom) / 2)));
	ASSERT_EQ(m_rBar.m_iMenus, 1);
	EXPECT_NE(m_rBar.m_rLastMenu.FindText("Time Ruler Scale"), nullptr);

	// Inside layer A's segment, off its keys.
	EXPECT_TRUE(m_rInput.RightButton(at(m_rBar.m_rGeometry.m_rKeys.left + 7 * 20 + 3, ROW_A)));
	ASSERT_EQ(m_rBar.m_iMenus, 2);
	EXPECT_NE(m_rBar.m_rLastMenu.FindText("&Add New Key"), nullptr);
	EXPECT_EQ(m_pDoc->GetEditFocus(), 3);
}
