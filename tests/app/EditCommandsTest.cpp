// The layer and effect edit commands: what each changes, its record's name,
// undo and redo, and what a failed or empty command leaves.
#include "SceneEditTestSupport.h"

namespace {

// Shows the file dropped on it through "Source", which takes any file, so a
// dropped scene file can close a cycle.
class SceneShowEffectC : public FileEffectC
{
public:
	// The id under which the fixture registers this class; the tests ask AddNewEffect for an
	// effect by it.
	static ClassIdC class_id() { return ClassIdC(0x7e57, 0x300); }
	using FileEffectC::create;
	// The using-declaration keeps the base class's other create overloads visible next to this
	// override; this one hands out a fresh instance of the derived class.
	DataBlockC* create() override { return new SceneShowEffectC; }
	ClassIdC get_class_id() const override { return class_id(); }
	// The file dropped on a new effect goes into "Source" at the given time, so the document's
	// cycle check sees a scene file there and reports the parameter as "Attributes/Source".
	void set_default_file(int32_t i32Time, FileHandleC* pFile) override { source()->set_file(i32Time, pFile); }
};

// Factory handed to the fixture's class descriptor; each call returns a new effect for the caller
// to own.
DataBlockC* create_scene_show_effect()
{
	return new SceneShowEffectC;
}

// Gathers the layer names in index order, index 0 first, so the tests can compare the scene's
// stacking with a vector literal.
std::vector<std::string> layer_names(SceneC* pScene)
{
	std::vector<std::string> rNames;
	for (int32_t i = 0; i < pScene->get_layer_count(); i++)
		rNames.push_back(pScene->get_layer(i)->get_name());
	return rNames;
}

// Adds the "Scene Show" effect class to the registry before each test, next to whatever
// SceneEditTest already registers.
class EditCommandsTest : public SceneEditTest
{
protected:
	EditCommandsTest()
		: m_rShowDesc("Scene Show", SceneShowEffectC::class_id(), SUPERCLASS_EFFECT, CLASS_TYPE_EFFECT,
			  create_scene_show_effect)
	{
		// Registration happens in the constructor, so the class exists before any test body runs.
		m_rRegistry.add_internal_class(&m_rShowDesc);
	}

	// The registry is given this member's address, so the descriptor must stay alive as long as
	// the fixture does.
	TestClassDescC m_rShowDesc;
};

TEST_F(EditCommandsTest, NewLayerGoesToTheTopForOneMeasure)
{
	push_layer("Old");
	// The document shows one row per layer, so the row count follows the layer count.
	EXPECT_EQ(m_rDoc.GetRowCount(), 1);
	// 120 BPM, 2 edit steps per quarter-note: 128 ticks per step; a measure
	// of 4 x 4 quarter-notes is 4096 ticks.
	m_rDoc.AddNewLayer(3);
	// AddNewLayer(3) starts the layer at row 3: 3 steps x 128 ticks = 384, as the checks below
	// show.
	ASSERT_EQ(scene()->get_layer_count(), 2);
	// The new layer goes to index 0, above "Old".
	LayerC* pLayer = scene()->get_layer(0);
	EXPECT_STREQ(pLayer->get_name(), "New Layer");
	EXPECT_EQ(pLayer->get_time_segment()->get_segment_start(), 384);
	// Keys are relative to the segment start: one at 0 and one a measure later at 4096.
	EXPECT_EQ(key_times(pLayer->get_time_segment()), (std::vector<int32_t>{ 0, 4096 }));
	EXPECT_TRUE(m_rDoc.IsModified());
	EXPECT_STREQ(undo()->GetUndoName(), "Add New Layer");
	EXPECT_EQ(m_rDoc.GetRowCount(), 2);

	undo()->Undo();
	EXPECT_EQ(layer_names(scene()), std::vector<std::string>{ "Old" });
	undo()->Redo();
	// Redo brings back the very same layer object, not a copy.
	EXPECT_EQ(scene()->get_layer(0), pLayer);
}

TEST_F(EditCommandsTest, NewEffectStartsAtTheGivenTimeInsideItsLayer)
{
	// The layer is pushed with 1024, the start the effect's time is measured from below.
	LayerC* pLayer = push_layer("L", 1024);
	push_effect(pLayer, "Old");
	// The new effect goes to index 0 of its layer, ahead of "Old".
	EffectC* pEffect = m_rDoc.AddNewEffect(TestEffectC::class_id(), "Glow", pLayer, 10, nullptr);
	ASSERT_NE(pEffect, nullptr);
	EXPECT_EQ(pLayer->get_effect(0), pEffect);
	EXPECT_STREQ(pEffect->get_name(), "Glow");
	EXPECT_EQ(pEffect->get_layer(), pLayer);
	// The given time is in edit steps and the start is stored relative to the layer: 10 x 128 =
	// 1280 ticks, minus the layer's 1024, gives 256.
	EXPECT_EQ(pEffect->get_time_segment()->get_segment_start(), 10 * 128 - 1024);
	EXPECT_EQ(key_times(pEffect->get_time_segment()), (std::vector<int32_t>{ 0, 4096 }));
	// The effect is initialised exactly once, with reason 1.
	EXPECT_EQ(static_cast<TestEffectC*>(pEffect)->m_rInitReasons, std::vector<uint32_t>{ 1 });
	EXPECT_STREQ(undo()->GetUndoName(), "Add New Effect");
	EXPECT_TRUE(m_rDoc.IsModified());

	undo()->Undo();
	EXPECT_EQ(effect_names(pLayer), std::vector<std::string>{ "Old" });
	undo()->Redo();
	// Redo puts "Glow" back in front of "Old".
	EXPECT_EQ(effect_names(pLayer), (std::vector<std::string>{ "Glow", "Old" }));
}

TEST_F(EditCommandsTest, NewEffectThatCannotBeMadeChangesNothing)
{
	LayerC* pLayer = push_layer("L");
	// A null id, an id no class was registered with, and an import class rather than an effect
	// class: none of them yields an effect.
	for (const ClassIdC& rClass : { NULL_CLASSID, ClassIdC(0x7e57, 999), m_rImportDesc.get_class_id() })
		EXPECT_EQ(m_rDoc.AddNewEffect(rClass, "x", pLayer, 0, nullptr), nullptr);
	// A valid effect class still fails without a layer to put it in.
	EXPECT_EQ(m_rDoc.AddNewEffect(TestEffectC::class_id(), "x", nullptr, 0, nullptr), nullptr);
	EXPECT_EQ(pLayer->get_effect_count(), 0);
	// No undo object was attached to the layer and no document step was recorded, so the failures
	// leave no trace.
	EXPECT_EQ(pLayer->get_undo(), nullptr);
	EXPECT_FALSE(undo()->CanUndo());
	EXPECT_FALSE(m_rDoc.IsModified());
}

TEST_F(EditCommandsTest, DroppedFileThatClosesACycleIsLeftOut)
{
	// Makes a scene file named "Inner"; view state 1 below is its scene, so the new effects land
	// inside that scene.
	FileHandleC* pSceneFile = add_scene_file("Inner");
	FileHandleC* pText = m_rDoc.GetFileList()->add_file(file_named("notes.txt"), nullptr);
	m_rDoc.SelectViewState(1);
	LayerC* pLayer = push_layer("L");

	// Any other file is kept.
	FileEffectC* pKept = static_cast<FileEffectC*>(
		m_rDoc.AddNewEffect(SceneShowEffectC::class_id(), "Text", pLayer, 0, pText));
	// A text file cannot lead back to the scene, so it stays on the effect.
	ASSERT_NE(pKept, nullptr);
	EXPECT_EQ(pKept->source()->get_file(0), pText);
	// Counted through the scene file that uses it.
	EXPECT_EQ(pText->get_ref_count(), 1);

	// The scene itself would draw itself.
	FileEffectC* pEffect = static_cast<FileEffectC*>(
		m_rDoc.AddNewEffect(SceneShowEffectC::class_id(), "Self", pLayer, 0, pSceneFile));
	// The effect is still created; only its file parameter is emptied.
	ASSERT_NE(pEffect, nullptr);
	// The host is told once, with the message and the chain of references that closes the loop.
	ASSERT_EQ(m_rHost.m_rRecursionErrors.size(), 1u);
	const FakeHostC::RecursionS& rError = m_rHost.m_rRecursionErrors[0];
	EXPECT_EQ(rError.m_sText,
		"The file parameter you are about to set would cause infinite loop while rendering the demo.\n\n"
		"To prevent the infinite loop, the file parameter will be set to <empty>.");
	// The chain runs scene file, effect, parameter path, then an entry marked as the offender.
	ASSERT_EQ(rError.m_rStack.size(), 4u);
	EXPECT_EQ(rError.m_rStack[0].m_sName, "Inner");
	EXPECT_EQ(rError.m_rStack[1].m_sName, "Self");
	EXPECT_EQ(rError.m_rStack[2].m_sName, "Attributes/Source");
	EXPECT_EQ(rError.m_rStack[3].m_i32Kind, SceneRefItemS::KIND_OFFENDER);
	EXPECT_EQ(pEffect->source()->get_file(0), nullptr);
	// Adding the effect and emptying its file make one step, so one undo removes "Self" and leaves
	// "Text".
	EXPECT_STREQ(undo()->GetUndoName(), "Add New Effect");
	undo()->Undo();
	EXPECT_EQ(effect_names(pLayer), std::vector<std::string>{ "Text" });
}

TEST_F(EditCommandsTest, DeleteCommandsRemoveTheSelectionUnderTheirNames)
{
	struct CaseS
	{
		int iCommand;  // 0 layers, 1 layers and effects, 2 effects
		bool bCut;
		const char* szName;
		std::vector<std::string> rLayers;
		std::vector<std::string> rEffectsOfA;
		std::vector<std::string> rEffectsOfB;
	};
	// Each case gives the command, the cut flag, the expected undo name, and the layers and
	// effects that should remain. A and the effects a1, b1 and b2 start out selected; layer
	// deletion removes A only, the mixed command removes A and B's selected effects, and effect
	// deletion removes a1, b1 and b2 but keeps A.
	const std::vector<CaseS> rCases = {
		{ 0, false, "Delete Layers", { "B", "C" }, {}, { "b1", "b2" } },
		{ 0, true, "Cut Layers", { "B", "C" }, {}, { "b1", "b2" } },
		{ 1, false, "Delete Layers/Effects", { "B", "C" }, {}, {} },
		{ 1, true, "Cut Layers/Effects", { "B", "C" }, {}, {} },
		{ 2, false, "Delete Effects", { "A", "B", "C" }, { "a2" }, {} },
		{ 2, true, "Cut Effects", { "A", "B", "C" }, { "a2" }, {} },
	};
	for (const CaseS& rCase : rCases) {
		SCOPED_TRACE(rCase.szName);
		// Each case starts from an empty document so the cases do not see each other's layers or
		// steps.
		m_rDoc.DeleteContents();
		// An image entry that a1 uses, so the tests can check that removing a1 releases the
		// reference.
		FileHandleC* pImage = m_rDoc.GetFileList()->add_file(
			file_named("a.img", StoredImportableC::image_class(), SUPERCLASS_IMAGE_IMPORT), nullptr);
		LayerC* pA = push_layer("A");
		LayerC* pB = push_layer("B");
		push_layer("C");
		pA->add_flags(ITEM_SELECTED);
		FileEffectC* pA1 = push_effect<FileEffectC>(pA, "a1");
		pA1->image()->set_file(0, pImage);
		pA1->add_flags(ITEM_SELECTED);
		push_effect(pA, "a2");
		push_effect(pB, "b1")->add_flags(ITEM_SELECTED);
		push_effect(pB, "b2")->add_flags(ITEM_SELECTED);
		// Counts the references again so a1's use of the image shows as a count of 1 before the
		// command.
		m_rDoc.UpdateFileReferences();
		ASSERT_EQ(pImage->get_ref_count(), 1);
		// Cleared so that IsModified afterwards proves the command itself marked the document.
		m_rDoc.SetModifiedFlag(false);

		if (rCase.iCommand == 0)
			m_rDoc.DeleteLayers(rCase.bCut);
		else if (rCase.iCommand == 1)
			EXPECT_EQ(m_rDoc.DeleteLayersEffects(rCase.bCut), 1);
		else
			m_rDoc.DeleteEffects(rCase.bCut);
		EXPECT_STREQ(undo()->GetUndoName(), rCase.szName);
		EXPECT_TRUE(m_rDoc.IsModified());
		EXPECT_EQ(layer_names(scene()), rCase.rLayers);
		// When A is removed its effect list is not compared.
		if (rCase.rLayers[0] == "A") {
			EXPECT_EQ(effect_names(pA), rCase.rEffectsOfA);
		}
		EXPECT_EQ(effect_names(pB), rCase.rEffectsOfB);
		// In every case a1 goes, either with A or on its own, so the image ends up unused.
		EXPECT_EQ(pImage->get_ref_count(), 0);
		EXPECT_EQ(m_rDoc.GetRowCount(), (int32_t)rCase.rLayers.size());

		// Undo restores every layer and effect in its old order, whichever command ran.
		undo()->Undo();
		EXPECT_EQ(layer_names(scene()), (std::vector<std::string>{ "A", "B", "C" }));
		EXPECT_EQ(effect_names(pA), (std::vector<std::string>{ "a1", "a2" }));
		EXPECT_EQ(effect_names(pB), (std::vector<std::string>{ "b1", "b2" }));
		undo()->Redo();
		EXPECT_EQ(layer_names(scene()), rCase.rLayers);
		EXPECT_EQ(effect_names(pB), rCase.rEffectsOfB);
	}

	// An empty scene: nothing to do, nothing recorded.
	m_rDoc.DeleteContents();
	// Returns 1 when it removed something and 0 on an empty scene.
	EXPECT_EQ(m_rDoc.DeleteLayersEffects(false), 0);
	m_rDoc.DeleteEffects(true);
	EXPECT_FALSE(undo()->CanUndo());
}

TEST_F(EditCommandsTest, LayerMovesAreUndoableEditsThatMarkTheDocument)
{
	for (const char* szName : { "A", "B", "C", "D" })
		push_layer(szName);
	m_rDoc.SetModifiedFlag(false);
	// A leaves row 0 and lands just ahead of D, the layer at target row 3.
	m_rDoc.MoveLayerTo(path_row(0), path_row(3));
	EXPECT_EQ(layer_names(scene()), (std::vector<std::string>{ "B", "C", "A", "D" }));
	EXPECT_STREQ(undo()->GetUndoName(), "Move Layer");
	EXPECT_TRUE(m_rDoc.IsModified());
	// D, at row 3, goes after B, at row 0.
	m_rDoc.MoveLayerAfter(path_row(3), path_row(0));
	EXPECT_EQ(layer_names(scene()), (std::vector<std::string>{ "B", "D", "C", "A" }));
	// A row kept from before an edit moves nothing.
	m_rDoc.MoveLayerTo(path_row(9), path_row(0));
	m_rDoc.MoveLayerTo(path_row(-1), path_row(0));
	undo()->Undo();
	EXPECT_EQ(layer_names(scene()), (std::vector<std::string>{ "B", "C", "A", "D" }));
	undo()->Undo();
	EXPECT_EQ(layer_names(scene()), (std::vector<std::string>{ "A", "B", "C", "D" }));
	EXPECT_FALSE(undo()->CanUndo());
}

TEST_F(EditCommandsTest, EffectMovesWithinAndBetweenLayers)
{
	LayerC* pX = push_layer("X");
	LayerC* pY = push_layer("Y");
	for (const char* szName : { "e0", "e1", "e2", "e3" })
		push_effect(pX, szName);
	push_effect(pY, "y0");
	push_effect(pY, "y1");
	m_rDoc.SetModifiedFlag(false);

	// e0 lands just ahead of e3, the effect at target row 3. The step carries the same name as a
	// layer move.
	m_rDoc.MoveEffect(path_row(0, 0), path_row(0, 3));
	EXPECT_EQ(effect_names(pX), (std::vector<std::string>{ "e1", "e2", "e0", "e3" }));
	EXPECT_STREQ(undo()->GetUndoName(), "Move Layer");
	EXPECT_TRUE(m_rDoc.IsModified());
	// Onto its own place: no step.
	m_rDoc.MoveEffect(path_row(0, 1), path_row(0, 1));
	undo()->Undo();
	EXPECT_EQ(effect_names(pX), (std::vector<std::string>{ "e0", "e1", "e2", "e3" }));
	EXPECT_FALSE(undo()->CanUndo());
	undo()->Redo();

	// After the redo the order is e1, e2, e0, e3; e1 (row 0) is placed after e0 (row 2), giving
	// e2, e0, e1, e3.
	m_rDoc.MoveEffectAfter(path_row(0, 0), path_row(0, 2));
	EXPECT_EQ(effect_names(pX), (std::vector<std::string>{ "e2", "e0", "e1", "e3" }));

	EffectC* pMoved = pX->get_effect(0);
	// e2 leaves layer X and goes ahead of y1, the effect at row 1 of layer Y.
	m_rDoc.MoveEffect(path_row(0, 0), path_row(1, 1));
	EXPECT_EQ(effect_names(pX), (std::vector<std::string>{ "e0", "e1", "e3" }));
	EXPECT_EQ(effect_names(pY), (std::vector<std::string>{ "y0", "e2", "y1" }));
	EXPECT_EQ(pMoved->get_layer(), pY);
	// Past the end appends; a stale row moves nothing.
	m_rDoc.MoveEffectAfter(path_row(0, 0), path_row(1, 5));
	EXPECT_EQ(effect_names(pY), (std::vector<std::string>{ "y0", "e2", "y1", "e0" }));
	// There is no effect at row 7 of X and no layer 4, so neither call moves anything or records a
	// step.
	m_rDoc.MoveEffect(path_row(0, 7), path_row(1, 0));
	m_rDoc.MoveEffect(path_row(0, 0), path_row(4, 0));

	// The two undos reverse the append and the move into Y, in that order.
	undo()->Undo();
	undo()->Undo();
	EXPECT_EQ(effect_names(pX), (std::vector<std::string>{ "e2", "e0", "e1", "e3" }));
	EXPECT_EQ(effect_names(pY), (std::vector<std::string>{ "y0", "y1" }));
	// The effect is back in its old layer, and knows it.
	EXPECT_EQ(pMoved->get_layer(), pX);
	undo()->Redo();
	EXPECT_EQ(pMoved->get_layer(), pY);
}

}
