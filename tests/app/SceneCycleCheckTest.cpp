// The scene reference cycle check: cycles direct, through a key and through
// a "Scene to Image" file, nested "Scene to Image" files, and no alarm (nor
// endless walking) where there is no cycle.
#include "SceneEditTestSupport.h"

namespace {

const char* const kszCycle =
	"The file parameter you are about to set would cause infinite loop while rendering the demo.\n\n"
	"To prevent the infinite loop, the file parameter will be set to <empty>.";
const char* const kszNested =
	"The system cannot use two \"Scene to Image\" files inside each other, file parameter will be set to <empty>.";

// Stands in for "Scene to Image" (class (0, 12)) and for any importable that
// refers to other files.
class ReferringImportableC : public StoredImportableC
{
public:
	ReferringImportableC(ClassIdC rClass, const char* szName) : StoredImportableC(rClass, SUPERCLASS_IMAGE_IMPORT)
	{
		set_filename(szName);
	}
	int32_t get_reference_file_count() override { return (int32_t)m_rRefs.size(); }
	FileHandleC* get_reference_file(int32_t i) override { return m_rRefs[i]; }

	std::vector<FileHandleC*> m_rRefs;
};

// Counts how often the walk looks at an effect.
class CountingEffectC : public FileEffectC
{
public:
	static int& visits()
	{
		static int s_iVisits = 0;
		return s_iVisits;
	}
	const char* get_name() const override
	{
		visits()++;
		return FileEffectC::get_name();
	}
};

typedef std::vector<std::pair<std::string, int32_t>> ChainT;

class SceneCycleCheckTest : public SceneEditTest
{
protected:
	// An effect in the scene's first layer showing the file through "Source".
	template <class E = FileEffectC> E* show(SceneC* pScene, const char* szEffect, FileHandleC* pFile)
	{
		if (pScene->get_layer_count() == 0)
			pScene->add_layer();
		E* pEffect = new E;
		pEffect->set_name(szEffect);
		pEffect->source()->set_file(0, pFile);
		LayerC* pLayer = pScene->get_layer(0);
		pLayer->insert_effect(pLayer->get_effect_count(), pEffect);
		return pEffect;
	}
	FileHandleC* add_referring(ClassIdC rClass, const char* szName, std::vector<FileHandleC*> rRefs)
	{
		ReferringImportableC* pImportable = new ReferringImportableC(rClass, szName);
		pImportable->m_rRefs = std::move(rRefs);
		return m_rDoc.GetFileList()->add_file(pImportable, nullptr);
	}
	static ReferringImportableC* referring(FileHandleC* pHandle)
	{
		return static_cast<ReferringImportableC*>(pHandle->get_importable());
	}
	// The one dialog shown: its text and chain.
	void expect_report(const char* szText, const ChainT& rChain)
	{
		ASSERT_EQ(m_rHost.m_rRecursionErrors.size(), 1u);
		const FakeHostC::RecursionS& rError = m_rHost.m_rRecursionErrors[0];
		EXPECT_EQ(rError.m_sText, szText);
		ChainT rShown;
		for (const SceneRefItemS& rItem : rError.m_rStack)
			rShown.emplace_back(rItem.m_sName, rItem.m_i32Kind);
		EXPECT_EQ(rShown, rChain);
	}
};

TEST_F(SceneCycleCheckTest, SceneThatShowsItselfIsReportedWithTheWholeChain)
{
	FileHandleC* pA = add_scene_file("A");
	show(scene_in(pA), "E", pA);
	show(m_rDoc.GetMainScene(), "M", pA);
	EXPECT_TRUE(m_rDoc.CheckSceneFileCycles());
	expect_report(kszCycle, { { "Main Scene", 0 }, { "M", 1 }, { "Attributes/Source", 2 }, { "A", 0 }, { "E", 1 },
								{ "Attributes/Source", 2 }, { "A", 5 } });
}

TEST_F(SceneCycleCheckTest, AnimatedParameterIsCheckedKeyByKey)
{
	FileHandleC* pImage = add_referring(StoredImportableC::image_class(), "pic.img", {});
	FileHandleC* pA = add_scene_file("A");
	FileHandleC* pB = add_scene_file("B");
	show(scene_in(pA), "E", nullptr)->key_source({ { 0, pImage }, { 10, nullptr }, { 20, pB } });
	show(scene_in(pB), "F", pA);
	EXPECT_TRUE(m_rDoc.CheckSceneFileCycles());
	expect_report(kszCycle, { { "A", 0 }, { "E", 1 }, { "Attributes/Source (key 2)", 2 }, { "B", 0 }, { "F", 1 },
								{ "Attributes/Source", 2 }, { "A", 5 } });
}

TEST_F(SceneCycleCheckTest, CycleThroughASceneToImageFile)
{
	FileHandleC* pA = add_scene_file("A");
	FileHandleC* pPicture = add_referring(CLASS_SCENE_TO_IMAGE, "A as picture", { pA });
	show(scene_in(pA), "E", pPicture);
	EXPECT_TRUE(m_rDoc.CheckSceneFileCycles());
	expect_report(kszCycle,
		{ { "A", 0 }, { "E", 1 }, { "Attributes/Source", 2 }, { "A as picture", 4 }, { "A", 5 } });
}

TEST_F(SceneCycleCheckTest, SceneToImageInsideAnotherIsReportedWithoutACycle)
{
	FileHandleC* pB = add_scene_file("B");
	FileHandleC* pC = add_scene_file("C");
	FileHandleC* pInner = add_referring(CLASS_SCENE_TO_IMAGE, "inner", { pC });
	FileHandleC* pOuter = add_referring(CLASS_SCENE_TO_IMAGE, "outer", { pB });
	show(scene_in(pB), "F", pInner);
	show(m_rDoc.GetMainScene(), "M", pOuter);
	EXPECT_TRUE(m_rDoc.CheckSceneFileCycles());
	expect_report(kszNested, { { "Main Scene", 0 }, { "M", 1 }, { "Attributes/Source", 2 }, { "outer", 4 },
								 { "B", 0 }, { "F", 1 }, { "Attributes/Source", 2 }, { "inner", 5 } });
}

TEST_F(SceneCycleCheckTest, SharedScenesAndSelfReferringFilesRaiseNoAlarm)
{
	// The main scene shows A twice; A shows an image; a file refers to
	// itself and to A.
	FileHandleC* pImage = add_referring(StoredImportableC::image_class(), "pic.img", {});
	FileHandleC* pA = add_scene_file("A");
	show(scene_in(pA), "E", pImage);
	FileHandleC* pLoop = add_referring(ClassIdC(0x7e57, 5), "loop", {});
	referring(pLoop)->m_rRefs = { pLoop, pA };
	show(m_rDoc.GetMainScene(), "M1", pA);
	show(m_rDoc.GetMainScene(), "M2", pA);
	show(m_rDoc.GetMainScene(), "M3", pLoop);
	EXPECT_FALSE(m_rDoc.CheckSceneFileCycles());
	EXPECT_TRUE(m_rHost.m_rRecursionErrors.empty());
}

TEST_F(SceneCycleCheckTest, NestedScenesAreWalkedOnceEach)
{
	// Twenty scenes, each showing the next twice: a walk that does not
	// remember scenes it has cleared would look at a million effects.
	const int32_t i32Depth = 20;
	std::vector<FileHandleC*> rScenes;
	for (int32_t i = 0; i < i32Depth; i++)
		rScenes.push_back(add_scene_file(("S" + std::to_string(i)).c_str()));
	for (int32_t i = 0; i + 1 < i32Depth; i++) {
		show<CountingEffectC>(scene_in(rScenes[i]), "a", rScenes[i + 1]);
		show<CountingEffectC>(scene_in(rScenes[i]), "b", rScenes[i + 1]);
	}
	show<CountingEffectC>(m_rDoc.GetMainScene(), "m", rScenes[0]);
	CountingEffectC::visits() = 0;
	EXPECT_FALSE(m_rDoc.CheckSceneFileCycles());
	EXPECT_LE(CountingEffectC::visits(), 2 * i32Depth + 1);

	// Closing the chain at its far end is still found.
	show(scene_in(rScenes[i32Depth - 1]), "back", rScenes[3]);
	EXPECT_TRUE(m_rDoc.CheckSceneFileCycles());
	ASSERT_EQ(m_rHost.m_rRecursionErrors.size(), 1u);
	EXPECT_EQ(m_rHost.m_rRecursionErrors[0].m_rStack.back().m_sName, "S3");
}

}
