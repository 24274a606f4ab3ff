// The built-in classes' descriptors, the Scene importable and the Scene
// Effect, drawn through a device that logs instead of drawing.
#include <memory>

#include "RenderFakes.h"
#include "app/BuiltinClasses.h"
#include "app/SceneEffectC.h"
#include "app/SceneToImageImportC.h"
#include "sdk/ClassDescTable.h"
#include "sdk/IntParamC.h"
#include "sdk/TimeSegmentC.h"

// ---------------------------------------------------------------------------
// Descriptors

TEST(BuiltinClasses, RegisteredInOrderWithTheirValues)
{
	// The registry starts empty, so indices 0 to 2 below follow the order in which
	// register_builtin_classes adds the three descriptors.
	PluginClassRegistryC rRegistry;
	register_builtin_classes(&rRegistry);
	ASSERT_EQ(rRegistry.get_classdesc_count(), 3);
	// Expected values for one descriptor. rMade is the class id that the instance made by create()
	// reports, and it is checked apart from the descriptor's own rId.
	struct Case
	{
		int iType;
		ClassIdC rId;
		uint32_t ui32Super;
		const char* szName;
		const char* szHelp;
		ClassIdC rMade;
	};
	const Case rCases[] = {
		{ 5, ClassIdC(0, 11), 0x2000000, "Scene", "int://SceneImport.html", CLASS_SCENE_IMPORT },
		{ 1, ClassIdC(0, 10), 0x1000000, "Scene Effect", "int://SceneEffect.html", CLASS_SCENE_EFFECT },
		{ 4, ClassIdC(0, 12), 0x2000001, "Scene to Image", "int://SceneToImageImport.html", CLASS_SCENE_TO_IMAGE },
	};
	// Index order is Scene, Scene Effect, Scene to Image, matching rCases row by row.
	for (int i = 0; i < 3; i++) {
		const Case& c = rCases[i];
		PluginClass::ClassDescC* pDesc = rRegistry.get_classdesc(i);
		SCOPED_TRACE(c.szName);
		// Built-in descriptors report "<internal>" as their dll name rather than a module path.
		EXPECT_STREQ(rRegistry.get_classdesc_dll_name(i), "<internal>");
		EXPECT_EQ(pDesc->get_classtype(), c.iType);
		EXPECT_EQ(pDesc->get_class_id(), c.rId);
		EXPECT_EQ(pDesc->get_super_class_id().get_id(), c.ui32Super);
		EXPECT_STREQ(pDesc->get_name(), c.szName);
		// The description text is the same string as the name.
		EXPECT_STREQ(pDesc->get_desc(), c.szName);
		EXPECT_STREQ(pDesc->get_help_filename(), c.szHelp);
		EXPECT_EQ(pDesc->get_ext_count(), 0);
		// With no extensions, asking for extension 0 still answers, with nullptr.
		EXPECT_EQ(pDesc->get_ext(0), nullptr);
		EXPECT_EQ(pDesc->get_required_count(), 0);
		// get_required answers past its count of 0. Index 0 gives a non-null pointer, and index 3
		// points at NULL_CLASSID.
		ASSERT_NE(pDesc->get_required(0), nullptr);
		EXPECT_EQ(*pDesc->get_required(3), NULL_CLASSID);
		DataBlockC* pMade = pDesc->create();
		ASSERT_NE(pMade, nullptr);
		// Only index 1, the Scene Effect, creates an EffectC. The other two create ImportableC, so
		// the cast that reads the class id depends on i.
		const ClassIdC rMade =
			i == 1 ? static_cast<EffectC*>(pMade)->get_class_id() : static_cast<ImportableC*>(pMade)->get_class_id();
		EXPECT_EQ(rMade, c.rMade);
		// The block create() hands out is released by the caller.
		pMade->release();
	}
	// The names the instances report are the descriptors'.
	SceneEffectC rEffect;
	// Fresh instances, not the registry's, show that the name each class reports is its
	// descriptor's.
	EXPECT_STREQ(rEffect.get_class_name(), scene_effect_desc().get_name());
	SceneToImageImportC rPicture;
	EXPECT_STREQ(rPicture.get_class_name(), scene_to_image_desc().get_name());
	SceneImportC rScene;
	EXPECT_STREQ(rScene.get_class_name(), scene_import_desc().get_name());
}

// ---------------------------------------------------------------------------
// The Scene importable

TEST(SceneImport, NewSceneFileAndItsTexts)
{
	SceneImportC rImport;
	// With no context create_file still succeeds. The new scene gets the defaults checked below:
	// 640 x 480 and 20480 ticks.
	ASSERT_TRUE(rImport.create_file(nullptr));
	SceneC* pScene = rImport.get_scene();
	EXPECT_STREQ(rImport.get_filename(), "Scene");
	EXPECT_EQ(pScene->get_width(), 640);
	EXPECT_EQ(pScene->get_height(), 480);
	EXPECT_EQ(rImport.get_duration(nullptr), 20480);
	// The info text is built from the scene's size and its current layer count, so it changes as
	// layers are added.
	EXPECT_STREQ(rImport.get_info(), "640 x 480, 0 layers");
	pScene->add_layer();
	pScene->add_layer();
	EXPECT_STREQ(rImport.get_info(), "640 x 480, 2 layers");
	EXPECT_EQ(rImport.get_super_class_id(), SUPERCLASS_IMPORT);
	EXPECT_EQ(rImport.get_default_effect(), CLASS_SCENE_EFFECT);
	EXPECT_TRUE(rImport.has_properties());
	// This importable loads no file by name, whatever the extension.
	EXPECT_FALSE(rImport.load_file("anything.vkt", nullptr));
	// equals is false even against the same instance.
	EXPECT_FALSE(rImport.equals(&rImport));
	// The end label counts edit steps: 20480 ticks at accuracy 4.
	pScene->set_edit_accuracy(4);
	// 20480 / 320 = 64 ticks for each label unit at accuracy 4; the start label stays 0.
	EXPECT_EQ(rImport.get_end_label(nullptr), 320.0f);
	EXPECT_EQ(rImport.get_start_label(nullptr), 0.0f);
}

TEST(SceneImport, ReferencedFilesInLayerEffectGizmoParameterAndKeyOrder)
{
	FileListC rList;
	// Each call adds an image importable of a test class to the list and returns its handle. The
	// scene refers to these only through file parameters.
	auto image = [&](const char* szName) {
		TestImportableC* pImage = new TestImportableC(ClassIdC(0x7e57, 2), SUPERCLASS_IMAGE_IMPORT);
		pImage->set_filename(szName);
		return rList.add_file(pImage, nullptr);
	};
	FileHandleC* pA = image("a");
	FileHandleC* pB = image("b");
	FileHandleC* pC = image("c");
	SceneImportC rImport;
	SceneC* pScene = rImport.get_scene();
	// A scene without layers refers to nothing.
	EXPECT_EQ(rImport.get_reference_file_count(), 0);

	// First layer: "Image" on A, "Source" keyed with A, A, no file, B.
	LayerC* pFirst = add_back_layer(pScene);
	FileEffectC* pKeyed = add_back_effect(pFirst, new FileEffectC);
	pKeyed->image()->set_file(0, pA);
	// Keys sit at ticks 0, 10, 20 and 30. The empty key at 20 must add no entry, and the repeated
	// A must add two.
	pKeyed->key_source({ { 0, pA }, { 10, pA }, { 20, nullptr }, { 30, pB } });
	// A second effect with C only; an effect without files.
	FileEffectC* pSecond = add_back_effect(pFirst, new FileEffectC);
	pSecond->source()->set_file(0, pC);
	add_back_effect(pFirst, new TestEffectC);
	// Second layer: "Image" on B; a keyed parameter not animated uses its
	// own file, and an animated one without keys does too.
	LayerC* pLast = add_back_layer(pScene);
	FileEffectC* pLastEffect = add_back_effect(pLast, new FileEffectC);
	pLastEffect->image()->set_file(0, pB);
	pLastEffect->source()->set_controller(ControllerC::create(ControllerC::TYPE_FILE));
	pLastEffect->source()->add_flags(PARAM_ANIMATED);
	pLastEffect->source()->set_file(0, pC);

	// The walk goes layer, effect, gizmo, parameter, then keys in time order. The first effect
	// gives Image A, then keys A, A, B (the null is skipped, duplicates are kept). The second
	// effect gives C, and the TestEffectC adds nothing. The second layer gives Image B, then
	// Source's own file C.
	const std::vector<FileHandleC*> rExpected{ pA, pA, pA, pB, pC, pB, pC };
	ASSERT_EQ(rImport.get_reference_file_count(), (int32_t)rExpected.size());
	for (size_t i = 0; i < rExpected.size(); i++)
		EXPECT_EQ(rImport.get_reference_file((int32_t)i), rExpected[i]) << i;
	// Both -1 and the count are out of range and give nullptr.
	EXPECT_EQ(rImport.get_reference_file(-1), nullptr);
	EXPECT_EQ(rImport.get_reference_file((int32_t)rExpected.size()), nullptr);
}

TEST_F(DocTest, ScenePropertiesGoThroughTheHostAndTakeTheTypedDuration)
{
	// The fake host counts scene dialogs and records what each was shown. It answers with
	// m_rSceneAnswer only when m_bAnswerOk is set.
	SceneDialogHostC rHost;
	rHost.m_pRegistry = &m_rRegistry;
	CVilkoretDoc rDoc(&rHost, &rHost);
	// The document is built on this host and given its new main scene before any dialog is asked
	// for.
	ASSERT_TRUE(rDoc.OnNewDocument());
	SceneImportC rImport;
	SceneC* pScene = rImport.get_scene();
	pScene->set_name("Sub");
	pScene->set_layout_color(ColorC(0.5f, 0.25f, 0, 1));

	// Cancel changes nothing.
	EXPECT_FALSE(rImport.prompt_properties(nullptr, nullptr, nullptr));
	EXPECT_EQ(rHost.m_iSceneDialogs, 1);
	EXPECT_EQ(rHost.m_rShownScene.m_sName, "Sub");
	EXPECT_EQ(rHost.m_rShownScene.m_i32Width, 640);
	EXPECT_EQ(rHost.m_rShownScene.m_i32Height, 480);
	EXPECT_EQ(rHost.m_rShownScene.m_rColor.m_fG, 0.25f);
	// 20480 ticks at 120 BPM and 4 quarter-notes per beat.
	EXPECT_EQ(rHost.m_rShownScene.m_sDuration, "0:00:10");
	EXPECT_EQ(pScene->get_duration(), 20480);

	rHost.m_bAnswerOk = true;
	rHost.m_rSceneAnswer.m_sName = "Renamed";
	rHost.m_rSceneAnswer.m_i32Width = 320;
	rHost.m_rSceneAnswer.m_i32Height = 200;
	rHost.m_rSceneAnswer.m_rColor = ColorC(0, 0, 1, 1);
	// "1:30" is read as minutes and seconds, 90 seconds in all.
	rHost.m_rSceneAnswer.m_sDuration = "1:30";
	// OK returns true and writes name, size, colour and duration back. The name also becomes the
	// importable's filename.
	EXPECT_TRUE(rImport.prompt_properties(nullptr, nullptr, nullptr));
	EXPECT_STREQ(rImport.get_filename(), "Renamed");
	EXPECT_EQ(pScene->get_width(), 320);
	EXPECT_EQ(pScene->get_height(), 200);
	EXPECT_EQ(pScene->get_layout_color()->m_fB, 1.0f);
	// 90 seconds at 122880 ticks a minute.
	EXPECT_EQ(pScene->get_duration(), 184320);
	// The second dialog was shown the duration from before its answer, still 20480 ticks, so the
	// shown text did not change.
	EXPECT_EQ(rHost.m_rShownScene.m_sDuration, "0:00:10");
}

TEST_F(DocTest, ScenePropertiesReadTheDurationAtTheTempoTheyShowIt)
{
	SceneDialogHostC rHost;
	rHost.m_pRegistry = &m_rRegistry;
	rHost.m_bAnswerOk = true;
	CVilkoretDoc rDoc(&rHost, &rHost);
	ASSERT_TRUE(rDoc.OnNewDocument());
	struct CaseS
	{
		// Tempos of the document and of the scene, the scene's stored duration, the typed text and
		// the ticks the scene should end with.
		int32_t m_i32DocBpm, m_i32DocQuarterNotes, m_i32Bpm, m_i32QuarterNotes, m_i32Duration;
		const char* m_szTyped; // null: nothing touched
		int32_t m_i32Expected;
	};
	// Untouched durations come back exactly: even 20500 ticks, which is no whole second, and even
	// at tempos unlike the document's. Typed ones are converted at the scene's tempo: 103 x 4 x
	// 256 = 105472 ticks for a minute, and 140 x 3 x 256 x 1.5 = 161280 for 1:30.
	const CaseS aCases[] = {
		{ 120, 4, 103, 4, 20480, nullptr, 20480 },
		{ 120, 4, 120, 4, 20500, nullptr, 20500 },
		{ 60, 1, 140, 3, 99999, nullptr, 99999 },
		// Typed: one minute at the scene's own tempo.
		{ 120, 4, 103, 4, 20480, "0:01:00", 103 * 4 * 256 },
		{ 60, 1, 140, 3, 99999, "1:30", 140 * 3 * 256 * 3 / 2 },
	};
	for (const CaseS& c : aCases) {
		SCOPED_TRACE(c.m_i32Duration);
		// The main scene gets a different tempo in each case, so a conversion at the document's
		// tempo would give other ticks.
		rDoc.GetMainScene()->set_bpm(c.m_i32DocBpm);
		rDoc.GetMainScene()->set_quarter_notes_per_beat(c.m_i32DocQuarterNotes);
		SceneImportC rImport;
		SceneC* pScene = rImport.get_scene();
		pScene->set_bpm(c.m_i32Bpm);
		pScene->set_quarter_notes_per_beat(c.m_i32QuarterNotes);
		pScene->set_duration(c.m_i32Duration);
		// With nothing typed the host answers with exactly what it showed, so the ticks survive
		// only if showing and reading back loses nothing. Otherwise it answers with the typed
		// duration.
		rHost.m_bAnswerShown = !c.m_szTyped;
		if (c.m_szTyped)
			rHost.m_rSceneAnswer.m_sDuration = c.m_szTyped;
		EXPECT_TRUE(rImport.prompt_properties(nullptr, nullptr, nullptr));
		EXPECT_EQ(pScene->get_duration(), c.m_i32Expected);
	}
}

// ---------------------------------------------------------------------------
// The Scene Effect

TEST(SceneEffect, ParametersAndDefaults)
{
	SceneEffectC rEffect;
	EXPECT_EQ(rEffect.get_flags(), 0x24);
	EXPECT_EQ(rEffect.get_class_id(), CLASS_SCENE_EFFECT);
	// There are two gizmos, Transform and Attributes, with two parameters each. The asserts fix
	// the indices used below.
	ASSERT_EQ(rEffect.get_gizmo_count(), 2);
	GizmoC* pTransform = rEffect.get_gizmo(0);
	GizmoC* pAttributes = rEffect.get_gizmo(1);
	EXPECT_STREQ(pTransform->get_name(), "Transform");
	EXPECT_STREQ(pAttributes->get_name(), "Attributes");
	EXPECT_EQ(pAttributes->get_id(), 1);
	ASSERT_EQ(pTransform->get_param_count(), 2);
	ASSERT_EQ(pAttributes->get_param_count(), 2);

	struct Case
	{
		ParamC* pParam;
		const char* szName;
		int32_t i32Type, i32Id, i32Style;
		float fIncrement;
	};
	// Per parameter: name, type, id inside its gizmo, style bits and step. Ids restart at 0 in
	// each gizmo.
	const Case rCases[] = {
		{ pTransform->get_param(0), "Position", PARAM_TYPE_VECTOR2, 0, 0x81, 0.1f },
		{ pTransform->get_param(1), "Scale", PARAM_TYPE_VECTOR2, 1, 0x21, 0.01f },
		{ pAttributes->get_param(0), "Scene", PARAM_TYPE_FILE, 0, 8, 1.0f },
		{ pAttributes->get_param(1), "Clear Layout", PARAM_TYPE_INT, 1, 2, 1.0f },
	};
	for (const Case& c : rCases) {
		SCOPED_TRACE(c.szName);
		EXPECT_STREQ(c.pParam->get_name(), c.szName);
		EXPECT_EQ(c.pParam->get_type(), c.i32Type);
		EXPECT_EQ(c.pParam->get_id(), c.i32Id);
		EXPECT_EQ(c.pParam->get_style(), c.i32Style);
		// Each of the four parameters is animatable.
		EXPECT_TRUE(c.pParam->get_flags() & PARAM_ANIMATABLE);
		EXPECT_EQ(c.pParam->get_increment(), c.fIncrement);
	}
	Vector2C rPosition, rScale;
	rEffect.get_position_param()->get_val(0, &rPosition);
	rEffect.get_scale_param()->get_val(0, &rScale);
	// The defaults are no offset and unit scale.
	EXPECT_EQ(rPosition, Vector2C(0, 0));
	EXPECT_EQ(rScale, Vector2C(1, 1));
	float rMin[4], rMax[4];
	// Scale has no range, so get_min_max returns false.
	EXPECT_FALSE(rEffect.get_scale_param()->get_min_max(rMin, rMax));
	// The Scene parameter is filtered by class, with no super-class filter.
	EXPECT_EQ(rEffect.get_scene_param()->get_super_class_filter(), NULL_SUPERCLASS);
	EXPECT_EQ(rEffect.get_scene_param()->get_class_filter(), CLASS_SCENE_IMPORT);
	IntParamC* pClear = rEffect.get_clear_layout_param();
	int32_t i32Clear = 0;
	pClear->get_val(0, &i32Clear);
	// Clear Layout starts on (1) and ranges up to 1, with the labels Off and On for 0 and 1.
	EXPECT_EQ(i32Clear, 1);
	EXPECT_TRUE(pClear->get_min_max(rMin, rMax));
	EXPECT_EQ(rMax[0], 1.0f);
	ASSERT_EQ(pClear->get_label_count(), 2);
	EXPECT_STREQ(pClear->get_label_name(0), "Off");
	EXPECT_STREQ(pClear->get_label_name(1), "On");

	EXPECT_EQ(rEffect.get_default_param(DEFAULT_PARAM_POSITION), rEffect.get_position_param());
	EXPECT_EQ(rEffect.get_default_param(DEFAULT_PARAM_SCALE), rEffect.get_scale_param());
	// Only position and scale are offered as default parameters; rotation and pivot give nullptr.
	EXPECT_EQ(rEffect.get_default_param(DEFAULT_PARAM_ROTATION), nullptr);
	EXPECT_EQ(rEffect.get_default_param(DEFAULT_PARAM_PIVOT), nullptr);

	// A dropped scene file becomes its scene; any other file is refused.
	FileListC rList;
	FileHandleC* pScene = add_scene_file(rList, 100, 100);
	FileHandleC* pOther = rList.add_file(new TestImportableC, nullptr);
	rEffect.set_default_file(0, pScene);
	EXPECT_EQ(rEffect.get_scene_param()->get_file(0), pScene);
	// A non-scene file does not keep the previous scene: the parameter ends up empty.
	rEffect.set_default_file(0, pOther);
	EXPECT_EQ(rEffect.get_scene_param()->get_file(0), nullptr);
}

TEST(SceneEffect, BoxIsFiftyUnitsWithoutASceneAndTheScenesSizeWithOne)
{
	FileListC rList;
	FileHandleC* pFile = add_scene_file(rList, 640, 480);
	SceneEffectC rEffect;
	// Position (10, 20) and scale (2, 1) apply to both boxes below.
	set_vector(rEffect.get_position_param(), 10, 20);
	set_vector(rEffect.get_scale_param(), 2, 1);
	// Nothing to draw and no device: only the frame is computed.
	rEffect.render(0, nullptr, nullptr);
	// Without a scene the box is 50 x 50 units, scaled to 100 x 50 around the position: x is 10 ±
	// 50 and y is 20 ± 25.
	EXPECT_EQ(rEffect.get_bbox().min, Vector2C(-40, -5));
	EXPECT_EQ(rEffect.get_bbox().max, Vector2C(60, 45));
	// The minimum edge counts as inside and the maximum edge as outside: x = -40 hits, x = 60 does
	// not.
	const Vector2C rInside(-40, 44), rOutside(60, 0);
	EXPECT_TRUE(rEffect.hit_test(&rInside));
	EXPECT_FALSE(rEffect.hit_test(&rOutside));

	rEffect.get_scene_param()->set_file(0, pFile);
	rEffect.render(0, nullptr, nullptr);
	// With the 640 x 480 scene, x is 10 ± 640 x 2 / 2, giving -630..650, and y is 20 ± 480 / 2,
	// giving -220..260.
	EXPECT_EQ(rEffect.get_bbox().min, Vector2C(-630, -220));
	EXPECT_EQ(rEffect.get_bbox().max, Vector2C(650, 260));
	// Row 0 of the matrix is the x axis scaled by 2, and row 2 is the translation (10, 20).
	EXPECT_EQ(rEffect.get_transform_matrix()[0], Vector2C(2, 0));
	EXPECT_EQ(rEffect.get_transform_matrix()[2], Vector2C(10, 20));
}

TEST(SceneEffect, DrawsTheNestedSceneInItsBoxAndPutsTheViewportBack)
{
	RenderRig rRig;
	FileListC rList;
	FileHandleC* pFile = add_scene_file(rList, 320, 240);
	SceneC* pNested = scene_in(pFile);
	pNested->set_layout_color(ColorC(0.5f, 0.25f, 1, 1));
	// Every fake call lands in this log as text. take() hands back the calls logged since the last
	// take, so a bare take() discards them.
	CallLog& rLog = rRig.m_rLog;
	// Front layer: one effect. Second layer from 50: an effect from 10, an
	// invisible one, one that starts late. Last layer: off at the time.
	LayerC* pFront = add_back_layer(pNested);
	add_back_effect(pFront, new LogEffectC(&rLog, "front"));
	LayerC* pSecond = add_back_layer(pNested);
	// The second layer starts at 50, so its effects get the scene time less 50. Clearing
	// ITEM_VISIBLE does not keep it out of the drawing below.
	pSecond->get_time_segment()->set_segment_start(50);
	pSecond->clear_flags(ITEM_VISIBLE);
	add_back_effect(pSecond, new LogEffectC(&rLog, "plain"));
	LogEffectC* pLater = add_back_effect(pSecond, new LogEffectC(&rLog, "shifted"));
	// This effect starts 10 into its layer, so it gets the scene time less 60.
	pLater->get_time_segment()->set_segment_start(10);
	pLater->clear_flags(ITEM_VISIBLE);
	LogEffectC* pLate = add_back_effect(pSecond, new LogEffectC(&rLog, "late"));
	// Starting at 1000, this effect is not yet running at either time drawn below.
	pLate->get_time_segment()->set_segment_start(1000);
	LayerC* pOff = add_back_layer(pNested);
	// A layer starting at 5000 is off at both times.
	pOff->get_time_segment()->set_segment_start(5000);
	add_back_effect(pOff, new LogEffectC(&rLog, "off"));

	// The host shows (0,0)-(640,480) of its layout, 20 units around it.
	const BBox2C rHostLayout(Vector2C(0, 0), Vector2C(640, 480));
	const BBox2C rHostVisible(Vector2C(-20, -20), Vector2C(680, 520));
	rRig.m_pDevice->m_rViewport.set_layout_rect(&rHostLayout);
	rRig.m_pDevice->m_rViewport.set_visible_area(&rHostVisible);
	// Discards the calls made while setting the host's viewport.
	rRig.take();

	// The box (480,120)-(800,360) hangs over the host's right edge: the
	// nested layout is cut to the part inside the host's.
	SceneEffectC rEffect;
	// At scale 1 the 320 x 240 scene is the box 640 ± 160 by 240 ± 120, that is
	// (480,120)-(800,360).
	set_vector(rEffect.get_position_param(), 640, 240);
	FileParamC* pParam = rEffect.get_scene_param();
	pParam->set_file(0, pFile);
	pParam->set_time_offset(0, 100);
	pParam->set_time_scale(0, 0.5f);
	rEffect.render(300, &rRig.m_rContext, &rRig.m_rTime);
	// At 300 the scene's own time is (300 + 100) * 0.5 = 200.
	EXPECT_EQ(rRig.take(),
		(CallLog{ "view.layout 0,0-160,240", "view.visible -500,-140-200,400", "gui.begin", "gui.fill 0.5,0.25,1",
			"gui.end", "shifted@140", "plain@150", "front@200", "view.layout 0,0-640,480",
			"view.visible -20,-20-680,520" }));

	// Twice the size at the origin: the scene is shrunk by half; without
	// "Clear Layout" nothing is filled.
	set_vector(rEffect.get_position_param(), 320, 240);
	// At scale 2 the box is 640 x 480 around (320, 240). That is exactly the host's layout, so
	// nothing is cut.
	set_vector(rEffect.get_scale_param(), 2, 2);
	const int32_t i32Off = 0;
	rEffect.get_clear_layout_param()->set_val(0, &i32Off);
	pParam->set_time_offset(0, 0);
	pParam->set_time_scale(0, 1.0f);
	rEffect.render(60, &rRig.m_rContext, &rRig.m_rTime);
	// The host's visible area is halved: -20 / 2 = -10, 680 / 2 = 340, 520 / 2 = 260. At 60 the
	// effects run at shifted 0, plain 10 and front 60.
	EXPECT_EQ(rRig.take(),
		(CallLog{ "view.layout 0,0-320,240", "view.visible -10,-10-340,260", "shifted@0", "plain@10", "front@60",
			"view.layout 0,0-640,480", "view.visible -20,-20-680,520" }));
}

TEST(SceneEffect, NoAreaNoViewportOrNoDeviceDrawsNothing)
{
	RenderRig rRig;
	FileListC rList;
	FileHandleC* pWide = add_scene_file(rList, 640, 480);
	// A scene with width but zero height.
	FileHandleC* pFlat = add_scene_file(rList, 640, 0);
	add_back_effect(add_back_layer(scene_in(pWide)), new LogEffectC(&rRig.m_rLog, "inner"));
	add_back_effect(add_back_layer(scene_in(pFlat)), new LogEffectC(&rRig.m_rLog, "inner"));
	// A context with no device interface.
	DeviceContextC rEmpty;

	struct Case
	{
		const char* szWhat;
		FileHandleC* pFile;
		Vector2C rScale;
		bool bViewport;
		DeviceContextC* pContext;
	};
	// Each case draws nothing at all, not even a viewport change. The cases are: zero in either
	// scale axis, a zero-height scene, a device without a viewport, a context without a device,
	// and no scene file.
	const Case rCases[] = {
		{ "scale 0", pWide, Vector2C(0, 0), true, &rRig.m_rContext },
		{ "no width", pWide, Vector2C(0, 1), true, &rRig.m_rContext },
		{ "no height", pWide, Vector2C(1, 0), true, &rRig.m_rContext },
		{ "scene without height", pFlat, Vector2C(1, 1), true, &rRig.m_rContext },
		{ "no viewport", pWide, Vector2C(1, 1), false, &rRig.m_rContext },
		{ "no device", pWide, Vector2C(1, 1), true, &rEmpty },
		{ "no scene", nullptr, Vector2C(1, 1), true, &rRig.m_rContext },
	};
	for (const Case& c : rCases) {
		SCOPED_TRACE(c.szWhat);
		SceneEffectC rEffect;
		rEffect.get_scene_param()->set_file(0, c.pFile);
		set_vector(rEffect.get_scale_param(), c.rScale.x, c.rScale.y);
		// The fake device's viewport interface is turned off only for the no-viewport case.
		rRig.m_pDevice->m_bHasViewport = c.bViewport;
		rEffect.render(0, c.pContext, &rRig.m_rTime);
		EXPECT_EQ(rRig.take(), CallLog{});
	}
	// The same effect with an area draws.
	rRig.m_pDevice->m_bHasViewport = true;
	SceneEffectC rEffect;
	rEffect.get_scene_param()->set_file(0, pWide);
	rEffect.render(0, &rRig.m_rContext, &rRig.m_rTime);
	// Eight calls: layout, visible, the three gui calls of Clear Layout, inner@0, and the two
	// restoring calls.
	EXPECT_EQ(rRig.take().size(), 8u);
}

TEST(SceneEffect, ASceneThatShowsItselfIsDrawnOnce)
{
	RenderRig rRig;
	FileListC rList;
	FileHandleC* pFile = add_scene_file(rList, 100, 100);
	SceneC* pScene = scene_in(pFile);
	LayerC* pLayer = add_back_layer(pScene);
	add_back_effect(pLayer, new LogEffectC(&rRig.m_rLog, "inner"));
	// The layer's last effect shows the scene it sits in, and the render below starts from this
	// same effect.
	SceneEffectC* pSelf = add_back_effect(pLayer, new SceneEffectC);
	pSelf->get_scene_param()->set_file(0, pFile);
	const int32_t i32Off = 0;
	// Clear Layout is off, so the log holds only viewport and effect calls.
	pSelf->get_clear_layout_param()->set_val(0, &i32Off);

	pSelf->render(5, &rRig.m_rContext, &rRig.m_rTime);
	const CallLog rCalls = rRig.take();
	EXPECT_EQ(std::count(rCalls.begin(), rCalls.end(), "inner@5"), 1);
	// Five calls: layout, visible, inner@5, and the restoring layout and visible. The
	// self-reference adds no drawing of its own.
	EXPECT_EQ(rCalls.size(), 5u);
	// The frame is the outer drawing's.
	EXPECT_EQ(pSelf->get_bbox().max, Vector2C(50, 50));
}
