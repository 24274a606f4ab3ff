// A scene whose effects use files of the file list through file
// parameters: saved, loaded, patched against the list and duplicated, and
// compared field by field with the scene it was made from.
#include <memory>

#include <gtest/gtest.h>

#include "common/FileEffectC.h"
#include "common/TempDir.h"
#include "common/TestImportableC.h"
#include "sdk/ControllerC.h"
#include "sdk/FileHandleC.h"
#include "sdk/FileKeyC.h"
#include "sdk/FileListC.h"
#include "sdk/LayerC.h"
#include "sdk/LoadC.h"
#include "sdk/SaveC.h"
#include "sdk/SceneC.h"
#include "sdk/TimeSegmentC.h"

namespace {

// The same bytes are used by save_scene and open_scene, so a file written by one is accepted by
// the other.
const uint8_t SIGNATURE[] = {'S', 'F', 'I'};

// Returns the open error if the file cannot be opened. Otherwise the scene is saved and the file
// closed, and an error recorded by the writer takes precedence over the result of save.
uint32_t save_scene(const std::string& sPath, SceneC* pScene)
{
	SaveC rSave;
	if (rSave.open(sPath.c_str(), SIGNATURE, sizeof(SIGNATURE)) != IO_OK)
		return rSave.get_error();
	const uint32_t ui32Result = pScene->save(&rSave);
	const uint32_t ui32Error = rSave.get_error();
	rSave.close();
	return ui32Error != IO_OK ? ui32Error : ui32Result;
}

// The loader is given the fixture's registry, where SetUp registered both test effects; null is
// returned when opening fails.
std::unique_ptr<LoadC> open_scene(const std::string& sPath, PluginClassRegistryC* pRegistry)
{
	std::unique_ptr<LoadC> pLoad(new LoadC(pRegistry));
	if (pLoad->open(sPath.c_str(), SIGNATURE, sizeof(SIGNATURE)) != IO_OK)
		return nullptr;
	return pLoad;
}

// With the source keys at 0, 200 and 400, these times cover before the first key, each key time,
// the last time before the next key, and well past the end.
const int32_t SAMPLE_TIMES[] = {-100, 0, 50, 150, 199, 200, 250, 399, 400, 1000};

// The two segments must be distinct objects with the same start and the same key times.
void expect_same_segment(TimeSegmentC* pA, TimeSegmentC* pB)
{
	ASSERT_NE(pA, nullptr);
	ASSERT_NE(pB, nullptr);
	EXPECT_NE(pA, pB);
	EXPECT_EQ(pA->get_segment_start(), pB->get_segment_start());
	ASSERT_EQ(pA->get_key_count(), pB->get_key_count());
	for (int32_t i = 0; i < pA->get_key_count(); i++)
		EXPECT_EQ(pA->get_key_time(i), pB->get_key_time(i));
}

// Compares resolved values at every sample time and then each key field by field. The controllers
// must be distinct, so a copy that shared its keys would fail.
void expect_same_file_param(FileParamC* pA, FileParamC* pB)
{
	EXPECT_EQ(pA->get_super_class_filter(), pB->get_super_class_filter());
	EXPECT_EQ(pA->get_class_filter(), pB->get_class_filter());
	for (int32_t t : SAMPLE_TIMES) {
		SCOPED_TRACE(testing::Message() << "t=" << t);
		FileHandleC* pFileA = nullptr;
		FileHandleC* pFileB = nullptr;
		int32_t i32LocalA = 0, i32LocalB = 0;
		pA->get_file(t, &pFileA, &i32LocalA);
		pB->get_file(t, &pFileB, &i32LocalB);
		EXPECT_EQ(pFileA, pFileB);
		EXPECT_EQ(i32LocalA, i32LocalB);
		EXPECT_EQ(pA->get_time_offset(t), pB->get_time_offset(t));
		EXPECT_EQ(pA->get_time_scale(t), pB->get_time_scale(t));
	}
	ControllerC* pCa = pA->get_controller();
	ControllerC* pCb = pB->get_controller();
	// A duplicate or loaded scene must own its controller.
	EXPECT_NE(pCa, pCb);
	ASSERT_EQ(pCa->get_key_count(), pCb->get_key_count());
	EXPECT_EQ(pCa->get_type(), pCb->get_type());
	for (int32_t i = 0; i < pCa->get_key_count(); i++) {
		FileKeyC* pKa = static_cast<FileKeyC*>(pCa->get_key(i));
		FileKeyC* pKb = static_cast<FileKeyC*>(pCb->get_key(i));
		EXPECT_EQ(pKa->get_time(), pKb->get_time());
		EXPECT_EQ(pKa->get_flags(), pKb->get_flags());
		EXPECT_EQ(pKa->get_file(), pKb->get_file());
		EXPECT_EQ(pKa->get_time_offset(), pKb->get_time_offset());
		EXPECT_EQ(pKa->get_time_scale(), pKb->get_time_scale());
	}
}

void expect_same_param(ParamC* pA, ParamC* pB, GizmoC* pGizmoB)
{
	SCOPED_TRACE(pA->get_name());
	ASSERT_EQ(pA->get_type(), pB->get_type());
	EXPECT_EQ(pA->get_id(), pB->get_id());
	EXPECT_STREQ(pA->get_name(), pB->get_name());
	EXPECT_EQ(pA->get_flags(), pB->get_flags());
	EXPECT_EQ(pA->get_style(), pB->get_style());
	EXPECT_EQ(pA->get_expanded_height(), pB->get_expanded_height());
	// Notifications of the copy reach the copy's effect.
	EXPECT_EQ(pB->get_gizmo(), pGizmoB);
	// Only the parameter types used by the scene built in SetUp are compared; any other type is
	// reported as a failure.
	switch (pA->get_type()) {
	case PARAM_TYPE_INT:
		for (int32_t t : SAMPLE_TIMES) {
			int32_t a = 0, b = 0;
			static_cast<IntParamC*>(pA)->get_val(t, &a);
			static_cast<IntParamC*>(pB)->get_val(t, &b);
			EXPECT_EQ(a, b) << "t=" << t;
		}
		break;
	case PARAM_TYPE_VECTOR2:
		for (int32_t t : SAMPLE_TIMES) {
			Vector2C a, b;
			static_cast<Vector2ParamC*>(pA)->get_val(t, &a);
			static_cast<Vector2ParamC*>(pB)->get_val(t, &b);
			EXPECT_EQ(a.x, b.x) << "t=" << t;
			EXPECT_EQ(a.y, b.y) << "t=" << t;
		}
		break;
	case PARAM_TYPE_FILE:
		expect_same_file_param(static_cast<FileParamC*>(pA), static_cast<FileParamC*>(pB));
		break;
	default:
		ADD_FAILURE() << "unexpected parameter type " << pA->get_type();
	}
}

// Walks layers, effects, gizmos and parameters of both scenes in parallel. It also checks that
// back-pointers in B (an effect's layer, a gizmo's parent, a parameter's gizmo) point into B
// rather than A.
void expect_same_scene(SceneC* pA, SceneC* pB)
{
	EXPECT_STREQ(pA->get_name(), pB->get_name());
	EXPECT_EQ(pA->get_bpm(), pB->get_bpm());
	EXPECT_EQ(pA->get_edit_accuracy(), pB->get_edit_accuracy());
	EXPECT_EQ(pA->get_quarter_notes_per_beat(), pB->get_quarter_notes_per_beat());
	ASSERT_EQ(pA->get_layer_count(), pB->get_layer_count());
	for (int32_t l = 0; l < pA->get_layer_count(); l++) {
		LayerC* pLa = pA->get_layer(l);
		LayerC* pLb = pB->get_layer(l);
		SCOPED_TRACE(pLa->get_name());
		EXPECT_STREQ(pLa->get_name(), pLb->get_name());
		EXPECT_EQ(pLa->get_flags(), pLb->get_flags());
		expect_same_segment(pLa->get_time_segment(), pLb->get_time_segment());
		ASSERT_EQ(pLa->get_effect_count(), pLb->get_effect_count());
		for (int32_t e = 0; e < pLa->get_effect_count(); e++) {
			EffectC* pEa = pLa->get_effect(e);
			EffectC* pEb = pLb->get_effect(e);
			SCOPED_TRACE(pEa->get_name());
			EXPECT_NE(pEa, pEb);
			EXPECT_EQ(pEa->get_class_id(), pEb->get_class_id());
			EXPECT_STREQ(pEa->get_name(), pEb->get_name());
			EXPECT_EQ(pEa->get_flags(), pEb->get_flags());
			EXPECT_EQ(pEb->get_layer(), pLb);
			expect_same_segment(pEa->get_time_segment(), pEb->get_time_segment());
			ASSERT_EQ(pEa->get_gizmo_count(), pEb->get_gizmo_count());
			for (int32_t g = 0; g < pEa->get_gizmo_count(); g++) {
				GizmoC* pGa = pEa->get_gizmo(g);
				GizmoC* pGb = pEb->get_gizmo(g);
				EXPECT_STREQ(pGa->get_name(), pGb->get_name());
				EXPECT_EQ(pGa->get_flags(), pGb->get_flags());
				EXPECT_EQ(pGb->get_parent(), pEb);
				ASSERT_EQ(pGa->get_param_count(), pGb->get_param_count());
				for (int32_t p = 0; p < pGa->get_param_count(); p++)
					expect_same_param(pGa->get_param(p), pGb->get_param(p), pGb);
			}
		}
	}
}

// Every file parameter of a scene, in scene order.
std::vector<FileParamC*> file_params(SceneC* pScene)
{
	// Collects parameters in layer, effect, gizmo, parameter order, skipping those of other types.
	std::vector<FileParamC*> rParams;
	for (int32_t l = 0; l < pScene->get_layer_count(); l++) {
		LayerC* pLayer = pScene->get_layer(l);
		for (int32_t e = 0; e < pLayer->get_effect_count(); e++) {
			EffectC* pEffect = pLayer->get_effect(e);
			for (int32_t g = 0; g < pEffect->get_gizmo_count(); g++) {
				GizmoC* pGizmo = pEffect->get_gizmo(g);
				for (int32_t p = 0; p < pGizmo->get_param_count(); p++) {
					if (pGizmo->get_param(p)->get_type() == PARAM_TYPE_FILE)
						rParams.push_back(static_cast<FileParamC*>(pGizmo->get_param(p)));
				}
			}
		}
	}
	return rParams;
}

// Keys fall at 0, i32Step, 2 * i32Step and so on, with offset t / 20 and scale 1 + t / 100. With a
// step of 200 they are (0, 0, 1.0), (200, 10, 3.0) and (400, 20, 5.0).
void set_keys(FileParamC* pParam, std::initializer_list<FileHandleC*> rFiles, int32_t i32Step)
{
	pParam->add_flags(PARAM_ANIMATED);
	int32_t t = 0;
	for (FileHandleC* pFile : rFiles) {
		// While animated, setting a file at a time with no key adds one there, so each file gets
		// its own key.
		pParam->set_file(t, pFile);
		pParam->set_time_offset(t, t / 20);
		pParam->set_time_scale(t, 1.0f + (float)t / 100.0f);
		t += i32Step;
	}
}

class SceneFiles : public ::testing::Test
{
protected:
	void SetUp() override
	{
		// Both live counters are reset because TearDown checks the effect counter and the
		// importables are counted as well.
		TestEffectC::live() = 0;
		TestImportableC::live() = 0;
		register_test_effect(m_rRegistry);
		m_rRegistry.add_internal_class(&file_effect_desc());

		// Added in this order, the list positions are folder 0, a 1, b 2 and s 3. The reference
		// vectors and the lost-entry test rely on these indices.
		m_pFolder = m_rList.add_folder("Images", nullptr);
		m_pA = add_file("/demo/a.jpg", SUPERCLASS_IMAGE_IMPORT, m_pFolder);
		m_pB = add_file("/demo/b.png", SUPERCLASS_IMAGE_IMPORT, nullptr);
		m_pS = add_file("Scene 2", SUPERCLASS_IMPORT, nullptr);
		// The document numbers the list before it writes a scene.
		for (int32_t i = 0; i < m_rList.get_file_count(); i++)
			m_rList.get_file(i)->set_id(i);

		m_pScene.reset(SceneC::create_new());
		m_pScene->set_name("Main");
		m_pScene->set_bpm(140);
		m_pScene->set_edit_accuracy(4);

		// Added first, "Back" ends up at index 1 once "Front" is added, which is why the tests
		// reach the sprite through get_layer(0).
		LayerC* pBack = m_pScene->add_layer();
		pBack->set_name("Back");
		pBack->get_time_segment()->add_key(0);
		pBack->get_time_segment()->add_key(2000);
		FileEffectC* pBackground = new FileEffectC;
		pBackground->set_name("Background");
		// The background's image parameter stores m_pB as a plain value, not as keys.
		pBackground->set_default_file(0, m_pB);
		pBack->add_effect(pBackground);

		LayerC* pFront = m_pScene->add_layer();  // in front of "Back"
		pFront->set_name("Front");
		// This segment starts at 64, so the comparison can see segment starts other than 0.
		pFront->get_time_segment()->set_segment_start(64);
		pFront->get_time_segment()->add_key(64);
		pFront->get_time_segment()->add_key(1064);
		TestEffectC* pPlain = new TestEffectC;
		pPlain->set_name("Plain");
		const int32_t i32Mode = 2;
		pPlain->mode()->set_val(0, &i32Mode);
		pFront->add_effect(pPlain);
		FileEffectC* pSprite = new FileEffectC;
		pSprite->set_name("Sprite");
		pSprite->get_time_segment()->add_key(0);
		pSprite->get_time_segment()->add_key(500);
		// The sprite's image stays unanimated with m_pA, offset 100 and scale 0.5.
		pSprite->image()->set_file(0, m_pA);
		pSprite->image()->set_time_offset(0, 100);
		pSprite->image()->set_time_scale(0, 0.5f);
		// The source is keyed with m_pS at 0, m_pB at 200 and no file at 400.
		set_keys(pSprite->source(), {m_pS, m_pB, nullptr}, 200);
		const Vector2C rPos(12.5f, -3.0f);
		pSprite->position()->set_val(0, &rPos);
		// Because it was added last, the sprite sits at index 0 of the front layer.
		pFront->add_effect(pSprite);  // at the front, before "Plain"
	}
	void TearDown() override
	{
		// The fixture's scene is destroyed before the effect counter is checked. Scenes a test
		// loads or duplicates are locals already gone by then.
		m_pScene.reset();
		EXPECT_EQ(TestEffectC::live(), 0);
	}

	FileHandleC* add_file(const char* szName, SuperClassIdC rSuper, FileHandleC* pParent)
	{
		// Every entry uses the same class id; only the family and name differ.
		TestImportableC* pImportable = new TestImportableC(ClassIdC(0x7e57, 1), rSuper);
		pImportable->set_filename(szName);
		return m_rList.add_file(pImportable, pParent);
	}

	// Saves the scene, loads it into a new one and resolves the fix-ups as
	// the document does.
	std::unique_ptr<SceneC> save_and_load(SceneC* pScene, uint32_t* pPatches)
	{
		// Returns null, after reporting a failure, if the saved file cannot be reopened. Each
		// patch location receives get_file(index), which relies on the ids set in SetUp.
		const std::string sPath = m_rDir.file("scene.bin");
		EXPECT_EQ(save_scene(sPath, pScene), 0u);
		std::unique_ptr<LoadC> pLoad = open_scene(sPath, &m_rRegistry);
		EXPECT_NE(pLoad, nullptr);
		if (!pLoad)
			return nullptr;
		std::unique_ptr<SceneC> pLoaded(SceneC::create_new());
		EXPECT_EQ(pLoaded->load(pLoad.get()), 0u);
		// A clean load must leave no loader messages.
		EXPECT_EQ(pLoad->get_message_count(), 0u);
		for (uint32_t i = 0; i < pLoad->get_file_handle_patch_count(); i++)
			*pLoad->get_file_handle_patch_location(i) = m_rList.get_file(pLoad->get_file_handle_patch_index(i));
		*pPatches = pLoad->get_file_handle_patch_count();
		return pLoaded;
	}

	// Reference counts as the document recounts them.
	std::vector<int32_t> count_references(SceneC* pScene)
	{
		// Every count is cleared first so the result reflects only this scene's file parameters,
		// not earlier calls.
		for (int32_t i = 0; i < m_rList.get_file_count(); i++)
			m_rList.get_file(i)->reset_refs();
		for (FileParamC* pParam : file_params(pScene))
			pParam->add_references();
		std::vector<int32_t> rCounts;
		for (int32_t i = 0; i < m_rList.get_file_count(); i++)
			rCounts.push_back(m_rList.get_file(i)->get_ref_count());
		return rCounts;
	}

	PluginClassRegistryC m_rRegistry;
	TempDir m_rDir;
	FileListC m_rList;
	FileHandleC* m_pFolder = nullptr;
	FileHandleC* m_pA = nullptr;
	FileHandleC* m_pB = nullptr;
	FileHandleC* m_pS = nullptr;
	std::unique_ptr<SceneC> m_pScene;
};

}

TEST_F(SceneFiles, SavedLoadedPatchedAndDuplicatedSceneKeepsItsFiles)
{
	// Folder, a (in the folder), b (the background and a key), s (a key).
	const std::vector<int32_t> rRefs = {0, 1, 2, 1};
	// a's 1 is the sprite's stored image. b's 2 are the background's stored file and the source
	// key at 200. s's 1 is the source key at 0. The folder is never referenced.
	EXPECT_EQ(count_references(m_pScene.get()), rRefs);

	uint32_t ui32Patches = 0;
	std::unique_ptr<SceneC> pLoaded = save_and_load(m_pScene.get(), &ui32Patches);
	ASSERT_NE(pLoaded, nullptr);
	// Two stored files and three file keys (one of them without a file).
	EXPECT_EQ(ui32Patches, 5u);
	expect_same_scene(m_pScene.get(), pLoaded.get());
	EXPECT_EQ(count_references(pLoaded.get()), rRefs);

	// The copy is made from the loaded scene but compared against the original, so it checks load
	// and duplicate together.
	std::unique_ptr<SceneC> pCopy(static_cast<SceneC*>(pLoaded->duplicate()));
	ASSERT_NE(pCopy, nullptr);
	expect_same_scene(m_pScene.get(), pCopy.get());
	EXPECT_EQ(count_references(pCopy.get()), rRefs);

	// The copy's file keys are its own, and its notifications reach its own effects.
	FileEffectC* pSprite = static_cast<FileEffectC*>(pLoaded->get_layer(0)->get_effect(0));
	FileEffectC* pCopySprite = static_cast<FileEffectC*>(pCopy->get_layer(0)->get_effect(0));
	ASSERT_STREQ(pCopySprite->get_name(), "Sprite");
	pSprite->m_rNotified.clear();
	pCopySprite->m_rNotified.clear();
	// The copy already has a key at 200, so this replaces that key's file. The copy's effect
	// records one notification naming the attributes gizmo, the source parameter and time 200.
	pCopySprite->source()->set_file(200, m_pA);
	EXPECT_EQ(pCopySprite->source()->get_file(200), m_pA);
	// The loaded scene still has m_pB at 200, which shows the two scenes do not share keys.
	EXPECT_EQ(pSprite->source()->get_file(200), m_pB);
	ASSERT_EQ(pCopySprite->m_rNotified.size(), 1u);
	EXPECT_EQ(pCopySprite->m_rNotified[0].m_i32GizmoId, (int32_t)TestEffectC::GIZMO_ATTRIBUTES);
	EXPECT_EQ(pCopySprite->m_rNotified[0].m_i32ParamId, (int32_t)FileEffectC::PARAM_SOURCE);
	EXPECT_EQ(pCopySprite->m_rNotified[0].m_i32Time, 200);
	EXPECT_TRUE(pSprite->m_rNotified.empty());

	// A changed file reaches every parameter that uses it, at its first key.
	for (FileParamC* pParam : file_params(pLoaded.get()))
		pParam->update_notify(m_pB);
	FileEffectC* pBackground = static_cast<FileEffectC*>(pLoaded->get_layer(1)->get_effect(0));
	ASSERT_EQ(pBackground->m_rNotified.size(), 1u);
	EXPECT_EQ(pBackground->m_rNotified[0].m_i32ParamId, (int32_t)FileEffectC::PARAM_IMAGE);
	EXPECT_EQ(pBackground->m_rNotified[0].m_i32Time, 0);
	ASSERT_EQ(pSprite->m_rNotified.size(), 1u);
	EXPECT_EQ(pSprite->m_rNotified[0].m_i32ParamId, (int32_t)FileEffectC::PARAM_SOURCE);
	EXPECT_EQ(pSprite->m_rNotified[0].m_i32Time, 200);
}

TEST_F(SceneFiles, AMissingFileLeavesItsReferencesEmpty)
{
	uint32_t ui32Patches = 0;
	const std::string sPath = m_rDir.file("scene.bin");
	ASSERT_EQ(save_scene(sPath, m_pScene.get()), 0u);
	std::unique_ptr<LoadC> pLoad = open_scene(sPath, &m_rRegistry);
	ASSERT_NE(pLoad, nullptr);
	std::unique_ptr<SceneC> pLoaded(SceneC::create_new());
	ASSERT_EQ(pLoaded->load(pLoad.get()), 0u);
	// A list that lost its last entry: references to it stay null.
	ui32Patches = pLoad->get_file_handle_patch_count();
	ASSERT_EQ(ui32Patches, 5u);
	for (uint32_t i = 0; i < ui32Patches; i++) {
		const int32_t i32Index = pLoad->get_file_handle_patch_index(i);
		*pLoad->get_file_handle_patch_location(i) = i32Index == 3 ? nullptr : m_rList.get_file(i32Index);
	}
	FileEffectC* pSprite = static_cast<FileEffectC*>(pLoaded->get_layer(0)->get_effect(0));
	EXPECT_EQ(pSprite->source()->get_file(0), nullptr);
	EXPECT_EQ(pSprite->source()->get_file(200), m_pB);
	EXPECT_EQ(pSprite->image()->get_file(0), m_pA);
	// With no file at 0, the duration is -1, as for a parameter that never had a file.
	EXPECT_EQ(pSprite->source()->get_duration(0, nullptr), -1);
}
