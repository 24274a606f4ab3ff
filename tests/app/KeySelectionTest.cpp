// The key selection: selecting by key, by row and by range; moving,
// deleting and changing the selected keys across rows, under undo; the
// summary; entries whose objects are gone.
#include "SceneEditTestSupport.h"
#include "sdk/Vector2C.h"

namespace {

// Layer (segment at 1000) with keys at 0, 512, 1024; its effect (segment at
// 256) with keys at 0, 2048; the effect's Position keyed at 0, 512, 1024 with
// the x values 0, 10, 20, and its Scale keyed at 100.
class KeySelectionTest : public SceneEditTest
{
protected:
	// The Position keys are set by index, so key i at time 0, 512 or 1024 gets the x value 10 * i;
	// tangents are computed only after all three values are in place, so they come from the final
	// values.
	KeySelectionTest()
	{
		m_pLayer = push_layer("L", 1000);
		add_keys(m_pLayer->get_time_segment(), { 0, 512, 1024 });
		m_pEffect = push_effect(m_pLayer, "E", 256);
		add_keys(m_pEffect->get_time_segment(), { 0, 2048 });
		m_pPosition = animate(m_pEffect->position(), { 0, 512, 1024 });
		for (int32_t i = 0; i < 3; i++) {
			const float afValue[2] = { 10.0f * (float)i, 0.0f };
			static_cast<FloatKeyC*>(m_pPosition->get_key(i))->set_value(afValue);
		}
		m_pPosition->compute_tangents();
		m_pScale = animate(m_pEffect->scale(), { 100 });
	}

	TimeSegmentC* layer_keys() { return m_pLayer->get_time_segment(); }
	TimeSegmentC* effect_keys() { return m_pEffect->get_time_segment(); }

	// Rows are addressed by index paths; the Position and Scale rows sit one level below
	// path_row(0, 0, 0), which the tests treat as a row with no keys.
	const TimelineRow m_rLayerRow = path_row(0);
	const TimelineRow m_rEffectRow = path_row(0, 0);
	const TimelineRow m_rPositionRow = path_row(0, 0, 0, 0);
	const TimelineRow m_rScaleRow = path_row(0, 0, 0, 1);
	LayerC* m_pLayer;
	TestEffectC* m_pEffect;
	ControllerC* m_pPosition;
	ControllerC* m_pScale;
};

TEST_F(KeySelectionTest, SelectByKeyByRowAndByRange)
{
	KeySelectionC* pSel = selection();
	// Selecting the same key twice keeps one entry and one selected key, index 1, the layer key at
	// 512.
	pSel->select_key(m_rLayerRow, 512);
	pSel->select_key(m_rLayerRow, 512);
	EXPECT_EQ(pSel->get_entry_count(), 1);
	EXPECT_EQ(selected_keys(layer_keys()), std::vector<int32_t>{ 1 });
	// A row is listed even when no key matched.
	pSel->select_key(m_rEffectRow, 9);
	EXPECT_EQ(pSel->get_entry_count(), 2);
	EXPECT_TRUE(selected_keys(effect_keys()).empty());
	EXPECT_TRUE(pSel->get_entry(1)->same_path(m_rEffectRow));

	// Deselecting the last selected key of a row drops the row.
	pSel->deselect_key(m_rLayerRow, 512);
	ASSERT_EQ(pSel->get_entry_count(), 1);
	EXPECT_TRUE(pSel->get_entry(0)->same_path(m_rEffectRow));
	// Asking for an entry past the count gives nullptr.
	EXPECT_EQ(pSel->get_entry(1), nullptr);
	pSel->select_row_keys(m_rPositionRow);
	EXPECT_EQ(selected_keys(m_pPosition), (std::vector<int32_t>{ 0, 1, 2 }));
	// Deselecting one of three keys keeps the Position row, so the entries are the effect row and
	// the Position row.
	pSel->deselect_key(m_rPositionRow, 0);
	EXPECT_EQ(selected_keys(m_pPosition), (std::vector<int32_t>{ 1, 2 }));
	EXPECT_EQ(pSel->get_entry_count(), 2);

	// Ranges are in scene time: the Scale key at 100 sits at 1000 + 256 + 100;
	// both ends count.
	EXPECT_FALSE(pSel->select_keys_in_range(m_rScaleRow, 0, 1355));
	EXPECT_EQ(pSel->get_entry_count(), 2);
	EXPECT_TRUE(pSel->select_keys_in_range(m_rScaleRow, 1356, 1356));
	EXPECT_EQ(pSel->get_entry_count(), 3);
	// Layer keys sit at 1000 + 0, 1000 + 512 and 1000 + 1024, so 1512 to 2024 takes indexes 1 and
	// 2 with both ends included; the effect key at 0 sits at 1000 + 256 = 1256.
	EXPECT_TRUE(pSel->select_keys_in_range(m_rLayerRow, 1512, 2024));
	EXPECT_EQ(selected_keys(layer_keys()), (std::vector<int32_t>{ 1, 2 }));
	EXPECT_TRUE(pSel->select_keys_in_range(m_rEffectRow, 1256, 1256));
	EXPECT_EQ(selected_keys(effect_keys()), std::vector<int32_t>{ 0 });

	// Clearing drops every entry and also the selected marks on the keys of every row.
	pSel->clear();
	EXPECT_EQ(pSel->get_entry_count(), 0);
	for (std::vector<int32_t> rSelected : { selected_keys(layer_keys()), selected_keys(effect_keys()),
			 selected_keys(m_pPosition), selected_keys(m_pScale) })
		EXPECT_TRUE(rSelected.empty());
	// A gizmo row has no keys.
	pSel->select_row_keys(path_row(0, 0, 0));
	EXPECT_EQ(pSel->get_entry_count(), 0);
}

TEST_F(KeySelectionTest, MoveAndDeleteAcrossRowsAreUndoneInOneStep)
{
	// The selection is its own undo step, which the third Undo below takes back.
	select_under("Select", [&](KeySelectionC* pSel) {
		pSel->select_key(m_rLayerRow, 0);
		pSel->select_key(m_rEffectRow, 0);
		pSel->select_key(m_rPositionRow, 0);
	});
	// Each row's key at 0 ends at 600 and the keys are kept in time order, so the Position key
	// moves from index 0 to index 1 and its selection goes with it.
	select_under("Move Keys", [](KeySelectionC* pSel) { pSel->move_selected(600); });
	EXPECT_EQ(key_times(layer_keys()), (std::vector<int32_t>{ 512, 600, 1024 }));
	EXPECT_EQ(key_times(effect_keys()), (std::vector<int32_t>{ 600, 2048 }));
	EXPECT_EQ(key_times(m_pPosition), (std::vector<int32_t>{ 512, 600, 1024 }));
	EXPECT_EQ(selected_keys(m_pPosition), std::vector<int32_t>{ 1 });
	// The curve follows the keys' new order.
	ControllerC* pReference = ControllerC::create(ControllerC::TYPE_VECTOR2);
	for (int32_t i = 0; i < 3; i++) {
		FloatKeyC* pKey = static_cast<FloatKeyC*>(pReference->add_key(key_times(m_pPosition)[i]));
		float afValue[2];
		static_cast<FloatKeyC*>(m_pPosition->get_key(i))->get_value(afValue);
		pKey->set_value(afValue);
	}
	pReference->compute_tangents();
	Vector2C rExpected, rActual;
	pReference->get_vector2_value(&rExpected, 800);
	m_pPosition->get_vector2_value(&rActual, 800);
	EXPECT_EQ(rActual, rExpected);
	pReference->release();

	// One Undo puts back the keys of all three rows, so the move over several rows is a single
	// step.
	undo()->Undo();
	EXPECT_STREQ(undo()->GetRedoName(), "Move Keys");
	EXPECT_EQ(key_times(layer_keys()), (std::vector<int32_t>{ 0, 512, 1024 }));
	EXPECT_EQ(key_times(effect_keys()), (std::vector<int32_t>{ 0, 2048 }));
	EXPECT_EQ(key_times(m_pPosition), (std::vector<int32_t>{ 0, 512, 1024 }));
	undo()->Redo();
	EXPECT_EQ(key_times(m_pPosition), (std::vector<int32_t>{ 512, 600, 1024 }));

	// The keys at 600 go from every row, yet all three rows stay listed.
	select_under("Delete Keys", [](KeySelectionC* pSel) { pSel->delete_selected(); });
	EXPECT_EQ(key_times(layer_keys()), (std::vector<int32_t>{ 512, 1024 }));
	EXPECT_EQ(key_times(effect_keys()), std::vector<int32_t>{ 2048 });
	EXPECT_EQ(key_times(m_pPosition), (std::vector<int32_t>{ 512, 1024 }));
	EXPECT_EQ(selection()->get_entry_count(), 3);
	undo()->Undo();
	EXPECT_EQ(key_times(layer_keys()), (std::vector<int32_t>{ 512, 600, 1024 }));
	EXPECT_EQ(key_times(m_pPosition), (std::vector<int32_t>{ 512, 600, 1024 }));
	// The second Undo takes back Move Keys and the third takes back Select.
	undo()->Undo();
	undo()->Undo();
	// The selection comes back with its keys.
	EXPECT_EQ(selection()->get_entry_count(), 0);
	EXPECT_TRUE(selected_keys(layer_keys()).empty());
	undo()->Redo();
	EXPECT_EQ(selection()->get_entry_count(), 3);
	EXPECT_EQ(selected_keys(layer_keys()), std::vector<int32_t>{ 0 });
}

TEST_F(KeySelectionTest, SummaryAndKeyTypesCoverValueKeysOnly)
{
	// The file effect's source keys, at 0 and 64 with no files, are selected through path_row(0,
	// 1, 1, 3) but are left out of the summary's counts, which cover only the three Position keys.
	FileEffectC* pFiles = push_effect<FileEffectC>(m_pLayer, "F");
	pFiles->key_source({ { 0, nullptr }, { 64, nullptr } });
	for (int32_t i = 0; i < 3; i++) {
		m_pPosition->get_key(i)->clear_flags(KeyC::Smooth);
		m_pPosition->get_key(i)->add_flags(KeyC::Linear);
	}
	selection()->select_row_keys(m_rPositionRow);
	selection()->select_row_keys(path_row(0, 1, 1, 3));

	KeySummary r;
	selection()->get_key_summary(&r);
	EXPECT_EQ(r.m_i32Count, 3);
	EXPECT_EQ(r.m_i32Linear, 3);
	EXPECT_EQ(r.m_i32Smooth, 0);
	EXPECT_EQ(r.m_i32Type, 2);
	// By the menu steps checked below, index 5 is a tension of 0.0 shared by every selected key.
	EXPECT_EQ(r.m_i32Tension, 5);
	EXPECT_EQ(r.m_i32Continuity, 5);
	EXPECT_EQ(r.m_i32Bias, 5);
	EXPECT_EQ(r.m_i32EaseIn, 0);
	EXPECT_EQ(r.m_i32EaseOut, 0);
	static_cast<FloatKeyC*>(m_pPosition->get_key(2))->set_tension(1.0f);
	m_pPosition->get_key(2)->add_flags(KeyC::Hold);
	selection()->get_key_summary(&r);
	// One key at tension 1.0 among keys at 0.0 makes the values differ, and the summary gives -1.
	EXPECT_EQ(r.m_i32Tension, -1);
	EXPECT_EQ(r.m_i32Hold, 1);
	EXPECT_EQ(r.m_i32Type, 2);

	// Setting the type reaches file keys as well.
	select_under("Key Type", [](KeySelectionC* pSel) { pSel->set_key_type(KeyC::Hold); });
	for (int32_t i = 0; i < 3; i++)
		EXPECT_EQ(m_pPosition->get_key(i)->get_flags() & 0xE, KeyC::Hold);
	EXPECT_EQ(pFiles->source()->get_controller()->get_key(1)->get_flags() & 0xE, KeyC::Hold);
	selection()->get_key_summary(&r);
	EXPECT_EQ(r.m_i32Type, 8);
	select_under("Key Values", [](KeySelectionC* pSel) {
		pSel->set_key_value(KeySelectionC::VALUE_TENSION, 0.5f);
		pSel->set_key_value(KeySelectionC::VALUE_EASE_IN, 0.3f);
		// Tension 0.5 lands on index 7 and Ease In 0.3 on index 3; value index 9 is no named value
		// and leaves Ease Out at 0.
		pSel->set_key_value(9, 0.7f);
	});
	selection()->get_key_summary(&r);
	EXPECT_EQ(r.m_i32Tension, 7);
	EXPECT_EQ(r.m_i32EaseIn, 3);
	EXPECT_EQ(r.m_i32EaseOut, 0);
	// The two Undos take back Key Values and then Key Type; tension is mixed again because key 2
	// still holds 1.0, and the file key loses the Hold type.
	undo()->Undo();
	undo()->Undo();
	selection()->get_key_summary(&r);
	EXPECT_EQ(r.m_i32Type, 2);
	EXPECT_EQ(r.m_i32Tension, -1);
	EXPECT_EQ(pFiles->source()->get_controller()->get_key(1)->get_flags() & 0xE, 0);
}

TEST_F(KeySelectionTest, SummaryGivesEachMenuStepItsOwnIndex)
{
	selection()->select_row_keys(m_rPositionRow);
	// Eleven steps: tension runs from -1.0 to 1.0 by 0.2 and Ease In from 0.0 to 1.0 by 0.1, and
	// step i must come back as index i for both.
	for (int32_t i = 0; i <= 10; i++) {
		select_under("Key Values", [i](KeySelectionC* pSel) {
			pSel->set_key_value(KeySelectionC::VALUE_TENSION, i * 0.2f - 1.0f);
			pSel->set_key_value(KeySelectionC::VALUE_EASE_IN, i * 0.1f);
		});
		KeySummary r;
		selection()->get_key_summary(&r);
		EXPECT_EQ(r.m_i32Tension, i);
		EXPECT_EQ(r.m_i32EaseIn, i);
	}
}

TEST_F(KeySelectionTest, EntriesWhoseObjectsAreGoneArePassedOver)
{
	LayerC* pOther = push_layer("Other");
	add_keys(pOther->get_time_segment(), { 0, 100 });
	selection()->select_row_keys(path_row(1));
	selection()->select_key(m_rEffectRow, 0);
	selection()->select_key(m_rLayerRow, 0);
	// The second layer and the effect go without the selection knowing.
	scene()->delete_layer(1);
	pOther->release();
	m_pLayer->detach_effect(0)->release();
	// The selection still lists all three entries, two of them naming objects that are released.
	ASSERT_EQ(selection()->get_entry_count(), 3);

	// Only the first layer's entry still names a live object: its key at 0 moves to 10 and is then
	// deleted, and the other entries are passed over.
	selection()->move_selected(10);
	EXPECT_EQ(key_times(layer_keys()), (std::vector<int32_t>{ 10, 512, 1024 }));
	selection()->delete_selected();
	EXPECT_EQ(key_times(layer_keys()), (std::vector<int32_t>{ 512, 1024 }));
	KeySummary r;
	selection()->get_key_summary(&r);
	// No live value key is selected, so every count and the type are 0, and setting a type has
	// nothing to change.
	EXPECT_EQ(r.m_i32Count, 0);
	EXPECT_EQ(r.m_i32Type, 0);
	selection()->set_key_type(KeyC::Linear);
	// Emptying always empties.
	selection()->clear();
	EXPECT_EQ(selection()->get_entry_count(), 0);
}

}
