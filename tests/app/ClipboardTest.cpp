// The internal clipboard: copy, cut and paste of effects, a layer,
// parameter keys and segment keys by edit focus; what a new or opened
// document leaves of it; and the private drag format.
#include <wx/dataobj.h>

#include "SceneEditTestSupport.h"
#include "app/InternalFormat.h"
#include "sdk/Vector2C.h"

namespace {

class ClipboardTest : public SceneEditTest
{
protected:
	// Returns the document's own clipboard by reference, so each read reflects the latest Copy,
	// Cut, New or Open.
	const InternalClipboard& clipboard() { return m_rDoc.GetClipboard(); }

	// Lists the names of the effects the clipboard holds, in its own order, so a test can compare
	// the copied order with a plain vector of strings.
	std::vector<std::string> clipboard_effects()
	{
		std::vector<std::string> rNames;
		for (EffectC* pEffect : clipboard().get_effects())
			rNames.push_back(pEffect->get_name());
		return rNames;
	}
	// Layer "A" (segment at 1000, expanded) with expanded effects "E" and
	// "F" (segments at 256, Transform expanded); E's Position keyed at 512,
	// 768 and 1024.
	void lay_out_keys()
	{
		m_pLayer = push_layer("A", 1000);
		m_pLayer->add_flags(ITEM_EXPANDED);
		// These layer segment keys at 0 and 512 are what the segment-key tests select with
		// path_row(0) and cut.
		add_keys(m_pLayer->get_time_segment(), { 0, 512 });
		for (const char* szName : { "E", "F" }) {
			TestEffectC* pEffect = push_effect(m_pLayer, szName, 256);
			pEffect->add_flags(ITEM_EXPANDED);
			pEffect->get_gizmo(TestEffectC::GIZMO_TRANSFORM)->add_flags(ITEM_EXPANDED);
			// Expanding the Attributes gizmo too makes rows such as path_row(0, 1, 1, 1) available
			// to select_row below.
			pEffect->get_gizmo(TestEffectC::GIZMO_ATTRIBUTES)->add_flags(ITEM_EXPANDED);
		}
		// push_effect made both effects as TestEffectC in push order, so index 0 is E and index 1
		// is F.
		m_pE = static_cast<TestEffectC*>(m_pLayer->get_effect(0));
		m_pF = static_cast<TestEffectC*>(m_pLayer->get_effect(1));
		animate(m_pE->position(), { 512, 768, 1024 });
		// F's Position is animated but has no keys, which makes it an empty target for pasted
		// Vector2 keys; F's other parameters stay unanimated.
		m_pF->position()->add_flags(PARAM_ANIMATED);
	}
	// Marks the object selected as the timeline would, through its row.
	void select_row(const TimelineRow& rRow)
	{
		// An ASSERT or FAIL inside this void helper ends only the helper; the calling test goes on
		// and reports the failure.
		ASSERT_GT(m_rDoc.GetRowCount(), 0);
		for (int32_t i = 0; i < m_rDoc.GetRowCount(); i++) {
			const TimelineRow* pRow = m_rDoc.GetRow(i);
			if (pRow->same_path(rRow)) {
				// ORs ITEM_SELECTED into the row's existing flags, so flags such as ITEM_EXPANDED
				// survive on the selected row.
				m_rDoc.SetRowFlags(*pRow, pRow->m_ui32Flags | ITEM_SELECTED);
				return;
			}
		}
		// Reached only when no row's path matches, for example when a parent item is not expanded.
		FAIL() << "no such row";
	}

	LayerC* m_pLayer = nullptr;
	TestEffectC* m_pE = nullptr;
	TestEffectC* m_pF = nullptr;
};

TEST_F(ClipboardTest, LayerListCopyTakesEffectsBeforeALaterSelectedLayer)
{
	LayerC* pA = push_layer("A");
	LayerC* pB = push_layer("B");
	LayerC* pC = push_layer("C");
	push_effect(pA, "a0");
	push_effect(pA, "a1")->add_flags(ITEM_SELECTED);
	push_effect(pA, "a2")->add_flags(ITEM_SELECTED);
	push_effect(pB, "b0")->add_flags(ITEM_SELECTED);
	push_effect(pC, "c0")->add_flags(ITEM_SELECTED);
	pB->add_flags(ITEM_SELECTED);
	// B is selected but is not the first layer, so the layer-list copy stays a list of effects
	// rather than a layer.
	m_rDoc.SetEditFocus(EditFocusLayerList);
	m_rDoc.Copy();
	EXPECT_EQ(clipboard().get_kind(), InternalClipboard::KIND_EFFECTS);
	// Effects are gathered layer by layer: A's selected a2 comes before a1, then b0 and c0; the
	// unselected a0 is left out.
	EXPECT_EQ(clipboard_effects(), (std::vector<std::string>{ "a2", "a1", "b0", "c0" }));
	EXPECT_EQ(clipboard().get_layer(), nullptr);

	// A selected first layer is copied whole, selected.
	pA->add_flags(ITEM_SELECTED);
	m_rDoc.Copy();
	// With the first layer selected, the kind switches to KIND_LAYER and the effect list is
	// emptied.
	EXPECT_EQ(clipboard().get_kind(), InternalClipboard::KIND_LAYER);
	ASSERT_NE(clipboard().get_layer(), nullptr);
	EXPECT_STREQ(clipboard().get_layer()->get_name(), "A");
	EXPECT_TRUE(clipboard().get_effects().empty());

	// The layout view takes the selected effects of every layer.
	m_rDoc.SetEditFocus(EditFocusLayout);
	m_rDoc.Copy();
	EXPECT_EQ(clipboard_effects(), (std::vector<std::string>{ "a2", "a1", "b0", "c0" }));
	// The copy also records the scene it came from.
	EXPECT_EQ(clipboard().get_source_scene(), scene());
}

TEST_F(ClipboardTest, PastedEffectsComeBackInSourceOrderAtTheFront)
{
	LayerC* pA = push_layer("A");
	LayerC* pB = push_layer("B");
	for (const char* szName : { "a0", "a1", "a2" })
		push_effect(pA, szName)->add_flags(ITEM_SELECTED);
	push_effect(pB, "b0");
	m_rDoc.SetEditFocus(EditFocusLayout);
	// Nothing has been copied yet, so paste is refused.
	EXPECT_FALSE(m_rDoc.CanPaste());
	m_rDoc.Copy();
	EXPECT_TRUE(m_rDoc.CanPaste());
	// The copies are the clipboard's own.
	pA->get_effect(0)->set_name("renamed");

	pB->add_flags(ITEM_SELECTED);
	// Clearing the modified flag and the host's hints isolates what the paste alone changes.
	m_rDoc.SetModifiedFlag(false);
	m_rHost.m_rHints.clear();
	m_rDoc.Paste();
	// The copies land at the front of B in source order, each named with " Duplicate"; "renamed"
	// does not appear because the clipboard kept its own copies.
	EXPECT_EQ(effect_names(pB), (std::vector<std::string>{ "a0 Duplicate", "a1 Duplicate", "a2 Duplicate", "b0" }));
	EXPECT_STREQ(undo()->GetUndoName(), "Paste Effects");
	EXPECT_TRUE(m_rDoc.IsModified());
	// The paste sends the host exactly one hint, 32.
	EXPECT_EQ(m_rHost.m_rHints, std::vector<int32_t>{ 32 });
	// Only the pasted effects stay selected.
	EXPECT_FALSE(pB->get_flags() & ITEM_SELECTED);
	EXPECT_FALSE(pA->get_effect(1)->get_flags() & ITEM_SELECTED);
	EXPECT_FALSE(pB->get_effect(3)->get_flags() & ITEM_SELECTED);
	EXPECT_TRUE(pB->get_effect(0)->get_flags() & ITEM_SELECTED);
	EXPECT_EQ(pB->get_effect(0)->get_layer(), pB);

	// Without a selected layer they go to the first; each paste makes new
	// copies.
	EffectC* pFirstPaste = pB->get_effect(0);
	// The first paste cleared B's selection, so with no layer selected the copies go to A, the
	// first layer, taking it from 3 to 6 effects.
	m_rDoc.Paste();
	EXPECT_EQ(effect_names(pA)[0], "a0 Duplicate");
	EXPECT_EQ(pA->get_effect_count(), 6);
	EXPECT_NE(pA->get_effect(0), pFirstPaste);
	// Each paste is its own undo step: the first Undo takes A back to 3 effects and the second
	// takes B back to b0 alone.
	undo()->Undo();
	EXPECT_EQ(pA->get_effect_count(), 3);
	undo()->Undo();
	EXPECT_EQ(effect_names(pB), std::vector<std::string>{ "b0" });
}

TEST_F(ClipboardTest, CutEffectsAndPasteALayerIntoAnotherScene)
{
	// Adds a second scene, which view state 1 shows at the ASSERT below.
	FileHandleC* pSceneFile = add_scene_file("Other");
	LayerC* pA = push_layer("A", 512);
	push_effect(pA, "keep");
	push_effect(pA, "cut")->add_flags(ITEM_SELECTED);
	m_rDoc.SetEditFocus(EditFocusLayout);
	EXPECT_TRUE(m_rDoc.CanCut());
	// Cut removes the selected effect from A and leaves a copy of it on the clipboard.
	m_rDoc.Cut();
	EXPECT_STREQ(undo()->GetUndoName(), "Cut Effects");
	EXPECT_EQ(effect_names(pA), std::vector<std::string>{ "keep" });
	EXPECT_EQ(clipboard_effects(), std::vector<std::string>{ "cut" });

	// The layer list cuts the selected layer as a whole.
	pA->add_flags(ITEM_SELECTED);
	m_rDoc.SetEditFocus(EditFocusLayerList);
	// A second cut, this time from the layer list with A selected, removes the whole layer under a
	// different undo name.
	m_rDoc.Cut();
	EXPECT_STREQ(undo()->GetUndoName(), "Cut Layers/Effects");
	EXPECT_EQ(scene()->get_layer_count(), 0);
	ASSERT_EQ(clipboard().get_kind(), InternalClipboard::KIND_LAYER);

	m_rDoc.SelectViewState(1);
	ASSERT_EQ(scene(), scene_in(pSceneFile));
	// The target scene gets a layer of its own so the paste has something to go in front of.
	push_layer("there");
	EXPECT_TRUE(m_rDoc.CanPaste());
	m_rDoc.Paste();
	EXPECT_STREQ(undo()->GetUndoName(), "Paste Layer");
	// The pasted layer goes in front of "there", at index 0.
	ASSERT_EQ(scene()->get_layer_count(), 2);
	LayerC* pPasted = scene()->get_layer(0);
	EXPECT_STREQ(pPasted->get_name(), "A Duplicate");
	EXPECT_EQ(pPasted->get_scene(), scene());
	// The segment start of 512 comes from push_layer("A", 512) and is carried over by the copy.
	EXPECT_EQ(pPasted->get_time_segment()->get_segment_start(), 512);
	EXPECT_TRUE(pPasted->get_flags() & ITEM_SELECTED);
	// The layer holds only "keep", because "cut" had already been cut before the layer was.
	ASSERT_EQ(effect_names(pPasted), std::vector<std::string>{ "keep" });
	// The pasted effect now belongs to the pasted layer, not to the layer that was cut.
	EXPECT_EQ(pPasted->get_effect(0)->get_layer(), pPasted);
	undo()->Undo();
	// Undoing the paste removes only the pasted layer; "there" stays.
	EXPECT_EQ(scene()->get_layer_count(), 1);
}

TEST_F(ClipboardTest, ParameterKeysPasteAtTheCursorOntoAParameterOfTheSameType)
{
	lay_out_keys();
	m_rDoc.SetEditFocus(EditFocusKeyArea);
	// path_row(0, 0, 0, 0) is layer 0, effect E, the Transform gizmo, Position.
	selection()->select_row_keys(path_row(0, 0, 0, 0));
	EXPECT_TRUE(m_rDoc.CanCut());
	m_rDoc.Copy();
	ASSERT_EQ(clipboard().get_kind(), InternalClipboard::KIND_PARAM_KEYS);
	EXPECT_EQ(clipboard().get_param_type(), PARAM_TYPE_VECTOR2);
	ASSERT_EQ(clipboard().get_keys().size(), 3u);
	// The third held key holds 512, E's earliest time, so the held keys keep their source times
	// rather than offsets.
	EXPECT_EQ(clipboard().get_keys()[2]->get_time(), 512);

	// F's Count (an integer) takes no Vector2 keys; its Position does.
	const TimelineRow rFPosition = path_row(0, 1, 0, 0);
	// F's Count row; its integer type does not match the clipboard's PARAM_TYPE_VECTOR2.
	select_row(path_row(0, 1, 1, 1));
	EXPECT_FALSE(m_rDoc.CanPaste());
	// A refused paste changes nothing and records no undo step.
	m_rDoc.Paste();
	EXPECT_FALSE(undo()->CanUndo());
	select_row(rFPosition);
	EXPECT_TRUE(m_rDoc.CanPaste());
	// 2048 on the scene's clock is 2048 - 1000 - 256 inside the effect.
	m_rDoc.SetCurrentTime(2048);
	m_rDoc.SetModifiedFlag(false);
	m_rDoc.Paste();
	ControllerC* pTarget = m_pF->position()->get_controller();
	// The earliest key, 512, lands at the cursor, 792, and the others keep their spacing: 512, 768
	// and 1024 become 792, 1048 and 1304.
	EXPECT_EQ(key_times(pTarget), (std::vector<int32_t>{ 792, 1048, 1304 }));
	// Every pasted key is selected.
	EXPECT_EQ(selected_keys(pTarget), (std::vector<int32_t>{ 0, 1, 2 }));
	EXPECT_STREQ(undo()->GetUndoName(), "Paste Keys");
	EXPECT_TRUE(m_rDoc.IsModified());
	// The selection now holds only F's Position row.
	ASSERT_EQ(selection()->get_entry_count(), 1);
	EXPECT_TRUE(selection()->get_entry(0)->same_path(rFPosition));
	// The source's keys left the selection.
	EXPECT_TRUE(selected_keys(m_pE->position()->get_controller()).empty());
	// Undo and Redo remove and restore all three keys together.
	undo()->Undo();
	EXPECT_EQ(pTarget->get_key_count(), 0);
	undo()->Redo();
	EXPECT_EQ(pTarget->get_key_count(), 3);
}

TEST_F(ClipboardTest, KeysPasteUnderFarApartSegmentStartsWithoutOverflow)
{
	// Starts read from a file may lie at the ends of the range: the sums
	// are made wide (the sanitizers fail the narrow ones).
	lay_out_keys();
	// The layer's start is placed near INT32_MIN and F's near INT32_MAX, so adding the two starts
	// to a time overflows 32 bits.
	m_pLayer->get_time_segment()->set_segment_start(INT32_MIN + 10);
	m_pF->get_time_segment()->set_segment_start(INT32_MAX - 5);
	m_rDoc.SetEditFocus(EditFocusKeyArea);
	selection()->select_row_keys(path_row(0, 0, 0, 0));
	m_rDoc.Copy();
	select_row(path_row(0, 1, 0, 0));
	m_rDoc.SetCurrentTime(2048);
	// The earliest key lands at 2044 and the others keep their 256 spacing.
	m_rDoc.Paste();
	// 2048 - (INT32_MIN + 10) - (INT32_MAX - 5) = 2044 inside F.
	EXPECT_EQ(key_times(m_pF->position()->get_controller()), (std::vector<int32_t>{ 2044, 2300, 2556 }));
}

TEST_F(ClipboardTest, KeyCopyAndPasteRefusals)
{
	lay_out_keys();
	m_rDoc.SetEditFocus(EditFocusKeyArea);
	// Keys from two rows cannot be copied.
	selection()->select_row_keys(path_row(0, 0, 0, 0));
	// Adding layer 0's segment keys gives the selection a second source, so the copy is refused.
	selection()->select_row_keys(path_row(0));
	EXPECT_FALSE(m_rDoc.CanCut());
	m_rDoc.Copy();
	// The copy refusal shows one "Copy Warning" box and leaves the clipboard empty.
	EXPECT_EQ(m_rHost.count_boxes("Copy Warning"), 1);
	EXPECT_EQ(m_rHost.m_rBoxes.back().m_sText,
		"Cannot copy keys from multiple sources.\nSelect keys from only one parameter or time segment.");
	EXPECT_EQ(clipboard().get_kind(), InternalClipboard::KIND_EMPTY);

	// A parameter that is not animated.
	selection()->clear();
	selection()->select_row_keys(path_row(0, 0, 0, 0));
	m_rDoc.Copy();
	// lay_out_keys animated only F's Position, so Scale is not animated and refuses the paste.
	select_row(path_row(0, 1, 0, 1));  // F's Scale
	m_rDoc.Paste();
	EXPECT_EQ(m_rHost.count_boxes("Paste Error"), 1);
	EXPECT_EQ(m_rHost.m_rBoxes.back().m_sText, "Cannot paste keyframes to non-animated parameter.");
	EXPECT_EQ(m_pF->scale()->get_controller()->get_key_count(), 0);
	// The refusal shows an error box but records no undo step.
	EXPECT_FALSE(undo()->CanUndo());
}

TEST_F(ClipboardTest, FileKeysPasteOnlyWhereTheirFileTypeIsAccepted)
{
	LayerC* pLayer = push_layer("L");
	pLayer->add_flags(ITEM_EXPANDED);
	FileEffectC* pFrom = push_effect<FileEffectC>(pLayer, "from");
	FileEffectC* pTo = push_effect<FileEffectC>(pLayer, "to");
	for (FileEffectC* pEffect : { pFrom, pTo }) {
		pEffect->add_flags(ITEM_EXPANDED);
		pEffect->get_gizmo(TestEffectC::GIZMO_ATTRIBUTES)->add_flags(ITEM_EXPANDED);
		// Animating both file parameters on both effects means each one can hold keys and take a
		// paste.
		pEffect->image()->add_flags(PARAM_ANIMATED);
		pEffect->source()->add_flags(PARAM_ANIMATED);
	}
	// An image file, registered with SUPERCLASS_IMAGE_IMPORT, that both keys of "from" point to.
	FileHandleC* pImage = m_rDoc.GetFileList()->add_file(
		file_named("a.img", StoredImportableC::image_class(), SUPERCLASS_IMAGE_IMPORT), nullptr);
	pFrom->image()->get_controller()->add_key(0);
	pFrom->image()->set_file(0, pImage);
	pFrom->source()->get_controller()->add_key(0);
	pFrom->source()->set_file(0, pImage);
	m_rDoc.SetEditFocus(EditFocusKeyArea);

	// Image keys (image files only) onto "Source" (any file): refused.
	selection()->select_row_keys(path_row(0, 0, 1, FileEffectC::PARAM_IMAGE));
	m_rDoc.Copy();
	// Copying from Image records that parameter's file-type filter with the keys.
	EXPECT_EQ(clipboard().get_super_class_filter(), SUPERCLASS_IMAGE_IMPORT);
	select_row(path_row(0, 1, 1, FileEffectC::PARAM_SOURCE));
	m_rDoc.Paste();
	EXPECT_EQ(m_rHost.count_boxes("Paste Error"), 1);
	EXPECT_EQ(m_rHost.m_rBoxes.back().m_sText,
		"Cannot paste keyframes to file parameter\nwith dirrent file type requirements.");
	// The refused paste left no key on the target.
	EXPECT_EQ(pTo->source()->get_controller()->get_key_count(), 0);

	// "Source" keys onto "Image": no requirement to break.
	selection()->clear();
	selection()->select_row_keys(path_row(0, 0, 1, FileEffectC::PARAM_SOURCE));
	m_rDoc.Copy();
	// Clears ITEM_SELECTED across the document so that the Source row selected earlier is no
	// longer a paste target.
	m_rDoc.RemoveFlagsAll(0xF0, ITEM_SELECTED);
	select_row(path_row(0, 1, 1, FileEffectC::PARAM_IMAGE));
	m_rDoc.Paste();
	ASSERT_EQ(pTo->image()->get_controller()->get_key_count(), 1);
	// The pasted key carries the file reference from the source key.
	EXPECT_EQ(pTo->image()->get_file(0), pImage);
	// The count is still 1, so this paste raised no new error.
	EXPECT_EQ(m_rHost.count_boxes("Paste Error"), 1);
}

TEST_F(ClipboardTest, SegmentKeysCutFromALayerPasteOntoAnEffect)
{
	lay_out_keys();
	m_rDoc.SetEditFocus(EditFocusKeyArea);
	selection()->select_row_keys(path_row(0));
	m_rDoc.SetModifiedFlag(false);
	m_rDoc.Cut();
	ASSERT_EQ(clipboard().get_kind(), InternalClipboard::KIND_SEGMENT_KEYS);
	EXPECT_STREQ(undo()->GetUndoName(), "Cut Keys");
	EXPECT_TRUE(m_rDoc.IsModified());
	// Cutting segment keys empties the layer's time segment.
	EXPECT_EQ(m_pLayer->get_time_segment()->get_key_count(), 0);

	// path_row(0, 1) is effect F's own row, so its time segment is the target.
	select_row(path_row(0, 1));
	EXPECT_TRUE(m_rDoc.CanPaste());
	m_rDoc.SetCurrentTime(1500);
	m_rDoc.Paste();
	TimeSegmentC* pSegment = m_pF->get_time_segment();
	// 1500 on the scene's clock is 1500 - 1000 - 256 inside F.
	EXPECT_EQ(key_times(pSegment), (std::vector<int32_t>{ 244, 756 }));
	// Both pasted segment keys are selected.
	EXPECT_EQ(selected_keys(pSegment), (std::vector<int32_t>{ 0, 1 }));
	EXPECT_STREQ(undo()->GetUndoName(), "Paste Keys");
	// The first Undo removes the pasted keys and the second restores the cut ones at 0 and 512.
	undo()->Undo();
	EXPECT_EQ(pSegment->get_key_count(), 0);
	undo()->Undo();
	EXPECT_EQ(key_times(m_pLayer->get_time_segment()), (std::vector<int32_t>{ 0, 512 }));
}

TEST_F(ClipboardTest, CutParameterKeysMarksTheDocument)
{
	lay_out_keys();
	m_rDoc.SetEditFocus(EditFocusKeyArea);
	// Selects only E's key at 768, so the cut removes just that one key.
	selection()->select_key(path_row(0, 0, 0, 0), 768);
	m_rDoc.SetModifiedFlag(false);
	m_rDoc.Cut();
	EXPECT_STREQ(undo()->GetUndoName(), "Cut Keys");
	EXPECT_TRUE(m_rDoc.IsModified());
	EXPECT_EQ(key_times(m_pE->position()->get_controller()), (std::vector<int32_t>{ 512, 1024 }));
	undo()->Undo();
	EXPECT_EQ(key_times(m_pE->position()->get_controller()), (std::vector<int32_t>{ 512, 768, 1024 }));
	// The parameter pane cuts and pastes nothing.
	m_rDoc.SetEditFocus(EditFocusParamPane);
	EXPECT_FALSE(m_rDoc.CanCut());
	EXPECT_FALSE(m_rDoc.CanPaste());
}

TEST_F(ClipboardTest, NewAndOpenForgetTheClipboardAndTheSelection)
{
	// The document is saved before the loop adds anything, so step 1 reopens that saved state.
	const std::string sPath = m_rDir.file("saved.vkt");
	ASSERT_TRUE(m_rDoc.OnSaveDocument(sPath));
	// Step 0 resets with New and step 1 with Open; each step first fills the clipboard and the
	// selection.
	for (int iStep = 0; iStep < 2; iStep++) {
		SCOPED_TRACE(iStep);
		FileHandleC* pImage = m_rDoc.GetFileList()->add_file(
			file_named("a.img", StoredImportableC::image_class(), SUPERCLASS_IMAGE_IMPORT), nullptr);
		LayerC* pLayer = push_layer("L");
		add_keys(pLayer->get_time_segment(), { 0 });
		FileEffectC* pEffect = push_effect<FileEffectC>(pLayer, "uses a file");
		// The copied effect refers to a file in the list that New or Open discards.
		pEffect->image()->set_file(0, pImage);
		pEffect->add_flags(ITEM_SELECTED);
		m_rDoc.SetEditFocus(EditFocusLayout);
		m_rDoc.Copy();
		// Selecting the layer's keys makes the selection non-empty, so its clearing can be checked
		// afterward.
		selection()->select_row_keys(path_row(0));
		ASSERT_TRUE(m_rDoc.CanPaste());

		if (iStep == 0)
			ASSERT_TRUE(m_rDoc.OnNewDocument());
		else
			ASSERT_TRUE(m_rDoc.OnOpenDocument(sPath));
		EXPECT_EQ(clipboard().get_kind(), InternalClipboard::KIND_EMPTY);
		EXPECT_TRUE(clipboard().get_effects().empty());
		EXPECT_EQ(selection()->get_entry_count(), 0);
		EXPECT_FALSE(m_rDoc.CanPaste());
		push_layer("new");
		m_rDoc.Paste();
		// Paste into the fresh layer adds no effect, because nothing from before the reset is
		// kept.
		EXPECT_EQ(scene()->get_layer(0)->get_effect_count(), 0);
	}
}

TEST(InternalFormatTest, ReaderTakesOnlyFourBytesNamingAnEntry)
{
	EXPECT_EQ(GetInternalClipboardFormat().GetId(), "Vilkoret Internal Format");
	// The format is a single shared object: each call returns the same address.
	EXPECT_EQ(&GetInternalClipboardFormat(), &GetInternalClipboardFormat());
	FileListC rList;
	rList.add_folder("a", nullptr);
	// Two folders make 0 and 1 the only valid indices.
	rList.add_folder("b", nullptr);

	wxCustomDataObject* pData = CreateInternalFormatData(1);
	EXPECT_EQ(pData->GetFormat(), GetInternalClipboardFormat());
	ASSERT_EQ(pData->GetSize(), 4u);
	const uint8_t* pBytes = static_cast<const uint8_t*>(pData->GetData());
	// The index is written as four bytes, low byte first.
	EXPECT_EQ(std::vector<uint8_t>(pBytes, pBytes + 4), (std::vector<uint8_t>{ 1, 0, 0, 0 }));
	int32_t i32Index = -1;
	EXPECT_TRUE(ReadInternalFormat(pData->GetData(), pData->GetSize(), &rList, i32Index));
	EXPECT_EQ(i32Index, 1);
	// The caller deletes the data object it was given.
	delete pData;

	struct CaseS
	{
		std::vector<uint8_t> rBytes;
		bool bAccepted;
	};
	// Only exactly four bytes naming an index in the list are accepted; on any refusal the reader
	// leaves i32Index unchanged, here 7.
	const std::vector<CaseS> rCases = {
		{ { 0, 0, 0, 0 }, true },
		{ { 2, 0, 0, 0 }, false },              // past the list
		{ { 0xFF, 0xFF, 0xFF, 0xFF }, false },  // negative
		{ { 0, 0, 0, 1 }, false },              // the high byte counts
		{ { 0, 0, 0 }, false },
		{ { 1, 0, 0, 0, 0 }, false },
		{ {}, false },
	};
	for (const CaseS& rCase : rCases) {
		i32Index = 7;
		EXPECT_EQ(ReadInternalFormat(rCase.rBytes.data(), rCase.rBytes.size(), &rList, i32Index), rCase.bAccepted);
		EXPECT_EQ(i32Index, rCase.bAccepted ? 0 : 7);
	}
	const uint8_t aZero[4] = { 0, 0, 0, 0 };
	// Null data, a null list and an empty list are each refused, even with a valid four-byte
	// index.
	EXPECT_FALSE(ReadInternalFormat(nullptr, 4, &rList, i32Index));
	EXPECT_FALSE(ReadInternalFormat(aZero, 4, nullptr, i32Index));
	FileListC rEmpty;
	EXPECT_FALSE(ReadInternalFormat(aZero, 4, &rEmpty, i32Index));
}

}

// Copy an effect that shows an imported file, undo the effect, undo the
// import, paste: the paste's own record frees the undone import's entry, so
// the pasted copy and the clipboard must not keep it.
TEST_F(ClipboardTest, PasteAfterTheImportWasUndoneLeavesTheFileOut)
{
	struct CaseS
	{
		const char* szName;
		int32_t i32Focus;
		bool bLayer;  // the layer is copied whole, else the effect
	};
	const CaseS rCases[] = {
		{ "effect from the layout", EditFocusLayout, false },
		{ "layer from the layer list", EditFocusLayerList, true },
	};
	for (const CaseS& c : rCases) {
		SCOPED_TRACE(c.szName);
		// Each case starts from a fresh document, so the undo history and the file list are empty.
		m_rDoc.OnNewDocument();
		LayerC* pLayer = push_layer("L");
		FileListC* pFiles = m_rDoc.GetFileList();
		FileHandleC* pEntry = nullptr;
		UndoC* pImport = new UndoC("Import");
		{
			// The scope brackets add_file so that the change is recorded into pImport, which is
			// pushed once the block ends.
			EditScope rEdit(pFiles, pImport);
			pEntry = pFiles->add_file(file_named("a.img", StoredImportableC::image_class(), SUPERCLASS_IMAGE_IMPORT),
				nullptr);
		}
		undo()->Push(pImport);
		UndoC* pAdd = new UndoC("Add Effect");
		{
			// The effect's insertion is recorded into pAdd the same way, as a separate undo step.
			EditScope rEdit(pLayer, pAdd);
			FileEffectC* pEffect = new FileEffectC;
			pEffect->image()->set_file(0, pEntry);
			pLayer->add_effect(pEffect);
		}
		undo()->Push(pAdd);
		pLayer->get_effect(0)->add_flags(ITEM_SELECTED);
		if (c.bLayer)
			pLayer->add_flags(ITEM_SELECTED);
		m_rDoc.SetEditFocus(c.i32Focus);
		m_rDoc.Copy();
		// The layout copies the selected effect, while the layer list, with the layer selected,
		// copies the layer whole.
		ASSERT_EQ(clipboard().get_kind(), c.bLayer ? InternalClipboard::KIND_LAYER : InternalClipboard::KIND_EFFECTS);

		// Undo runs in reverse order, first "Add Effect" and then "Import", which leaves the file
		// list empty.
		undo()->Undo();
		undo()->Undo();
		ASSERT_EQ(pFiles->get_file_count(), 0);
		m_rDoc.Paste();

		// A layer paste adds a second layer; an effect paste goes into L, so L remains the only
		// layer.
		ASSERT_EQ(scene()->get_layer_count(), c.bLayer ? 2 : 1);
		LayerC* pPasted = pLayer;
		// The pasted layer is the one that is not pLayer; for an effect paste, pPasted stays
		// pLayer.
		for (int32_t l = 0; c.bLayer && l < scene()->get_layer_count(); l++) {
			if (scene()->get_layer(l) != pLayer)
				pPasted = scene()->get_layer(l);
		}
		ASSERT_EQ(pPasted->get_effect_count(), 1);
		// Neither the pasted copy nor the one the clipboard holds still refers to the freed entry.
		EXPECT_EQ(static_cast<FileEffectC*>(pPasted->get_effect(0))->image()->get_file(0), nullptr);
		EffectC* pHeld = c.bLayer ? clipboard().get_layer()->get_effect(0) : clipboard().get_effects().at(0);
		EXPECT_EQ(static_cast<FileEffectC*>(pHeld)->image()->get_file(0), nullptr);
		EXPECT_EQ(pFiles->get_file_count(), 0);
	}
}
