// Scene to Image and its module-wide buffer pool, through a device that
// makes logging buffers instead of drawing.
#include <algorithm>
#include <memory>
#include <string>

#include "RenderFakes.h"
#include "app/BuiltinClasses.h"
#include "app/DocumentClasses.h"
#include "app/SceneEffectC.h"
#include "app/SceneToImageImportC.h"
#include "common/TempDir.h"
#include "model/scene/SceneStreams.h"

namespace {

// Fixture for every picture test. It requires the module-wide pool to be empty before and after
// each test, and every fake buffer made during a test to be released again.
class PictureTest : public ::testing::Test
{
protected:
	// The pool is the module's: every test starts and ends without
	// instances or buffers.
	void SetUp() override
	{
		// SceneBufferPool::get() is one pool for the whole module. A test that leaves files or
		// entries behind makes the next test fail here.
		ASSERT_EQ(SceneBufferPool::get().get_instance_count(), 0);
		ASSERT_EQ(SceneBufferPool::get().get_entry_count(), 0);
		// Live fake buffers before the test. TearDown expects the same count, so each test must
		// release every buffer it made.
		m_iBuffers = FakeBufferC::live();
	}
	void TearDown() override
	{
		EXPECT_EQ(SceneBufferPool::get().get_instance_count(), 0);
		EXPECT_EQ(SceneBufferPool::get().get_entry_count(), 0);
		EXPECT_EQ(FakeBufferC::live(), m_iBuffers);
	}

	// A Scene to Image file of the list showing the given scene file.
	static SceneToImageImportC* add_picture(FileListC& rList, FileHandleC* pScene)
	{
		// create_file gives the default name "Scene to Image". The picture is pointed at its scene
		// before it joins the list.
		SceneToImageImportC* pPicture = new SceneToImageImportC;
		pPicture->create_file(nullptr);
		pPicture->set_scene_file(pScene);
		rList.add_file(pPicture, nullptr);
		return pPicture;
	}

	static const SceneBufferPool::EntryS* entry_of(SceneToImageImportC* pPicture)
	{
		// Looks the entry up by the picture's pool index.
		return SceneBufferPool::get().get_entry(pPicture->get_pool_index());
	}

	int m_iBuffers = 0;
};

// What one evaluation into buffer b of a scene with colour c logs around
// the scene's own calls.
CallLog frame_into(const std::string& b, const char* szSize, const char* szColor, const CallLog& rInner,
	const std::string& sBack, const char* szPrevious = "0,0-0,0")
{
	// Expected opening of one evaluation: switch the target to buffer b, size its viewport to the
	// scene, begin the frame, clear with the layout colour and save state. The scene's own calls
	// follow.
	CallLog r{ "target " + b, b + ".layout 0,0-" + szSize, b + ".visible 0,0-" + szSize, "begin_frame",
		std::string("clear 15 ") + szColor + " 1 0", "push_state" };
	r.insert(r.end(), rInner.begin(), rInner.end());
	// Afterwards the buffer's viewport goes back to szPrevious, empty by default. State and frame
	// are then closed and flushed, and the target returns to sBack.
	const CallLog rEnd{ b + ".layout " + szPrevious, b + ".visible " + szPrevious, "pop_state", "end_frame", "flush",
		"target " + sBack };
	r.insert(r.end(), rEnd.begin(), rEnd.end());
	return r;
}

}

TEST_F(PictureTest, OneBufferPerPowerOfTwoSizeSharedByTheFilesThatRoundToIt)
{
	RenderRig rRig;
	FileListC rList;
	// The scene is added while the argument is evaluated, so each scene comes just before its
	// picture. Files 0, 2 and 4 are scenes, and 6 is pNone.
	SceneToImageImportC* pWide = add_picture(rList, add_scene_file(rList, 640, 480));
	SceneToImageImportC* pSquare = add_picture(rList, add_scene_file(rList, 600, 500));
	SceneToImageImportC* pSmall = add_picture(rList, add_scene_file(rList, 320, 240));
	SceneToImageImportC* pNone = add_picture(rList, nullptr);
	// No pool is built before the first initialisation.
	EXPECT_FALSE(SceneBufferPool::get().is_valid());

	pNone->initialize(INIT_LOADED, &rRig.m_rContext, &rRig.m_rTime);
	// Initialising one file, even one without a scene, builds entries for all files. Each side
	// goes to a power of two: 640, 600, 480 and 500 to 512, and 320 and 240 to 256. Wide and
	// square share the 512 x 512 buffer b1, and small gets b2.
	EXPECT_EQ(rRig.take(), (CallLog{ "b1.init 1 512x512", "b2.init 1 256x256" }));
	EXPECT_EQ(pWide->get_pool_index(), 0);
	EXPECT_EQ(pSquare->get_pool_index(), 0);
	EXPECT_EQ(pSmall->get_pool_index(), 1);
	// A file without a scene has no entry, so its index is -1.
	EXPECT_EQ(pNone->get_pool_index(), -1);
	EXPECT_EQ(entry_of(pSmall)->m_i32Width, 256);
	// Nothing changed: the next initialisation and evaluation rebuild nothing.
	pWide->initialize(INIT_LOADED, &rRig.m_rContext, &rRig.m_rTime);
	pNone->eval_state(0, &rRig.m_rContext, &rRig.m_rTime);
	// Neither call logs anything: the pool is only rebuilt after a change.
	EXPECT_EQ(rRig.take(), CallLog{});

	// Texts and sizes come from the scene; without one they are empty.
	EXPECT_STREQ(pSquare->get_info(), "600 x 500");
	// Without a scene the info text is empty, and size, duration and labels are 0.
	EXPECT_STREQ(pNone->get_info(), "");
	EXPECT_EQ(pSquare->get_width(), 600.0f);
	EXPECT_EQ(pNone->get_height(), 0.0f);
	EXPECT_EQ(pWide->get_duration(nullptr), 20480);
	EXPECT_EQ(pNone->get_duration(nullptr), 0);
	// 20480 ticks / 160 = 128 ticks for each label unit.
	EXPECT_EQ(pWide->get_end_label(nullptr), 160.0f);
	EXPECT_EQ(pNone->get_end_label(nullptr), 0.0f);
	EXPECT_EQ(pWide->get_reference_file_count(), 1);
	// The only referenced file is its scene, file 0; index 1 is out of range.
	EXPECT_EQ(pWide->get_reference_file(0), rList.get_file(0));
	EXPECT_EQ(pWide->get_reference_file(1), nullptr);
	EXPECT_EQ(pNone->get_reference_file_count(), 0);
	EXPECT_STREQ(pNone->get_filename(), "Scene to Image");
	EXPECT_EQ(pNone->get_data(), nullptr);
	// There is no pixel data to hand out: get_data is null and the data width 0.
	EXPECT_EQ(pNone->get_data_width(), 0);
	// Dropped on a layer it makes the effect that shows images.
	EXPECT_EQ(pNone->get_default_effect(), ClassIdC(0xb4a49fec, 0xe56f4a24));

	// A scene resized to another size class moves its file to a new entry;
	// the sizes no file uses lose their buffers.
	scene_in(rList.get_file(4))->set_width(1000);
	pSmall->set_scene_file(rList.get_file(4));
	pSmall->initialize(INIT_LOADED, &rRig.m_rContext, &rRig.m_rTime);
	EXPECT_EQ(rRig.take(), (CallLog{ "b2.release", "b3.init 1 1024x256" }));
}

TEST_F(PictureTest, EvaluationRendersTheSceneIntoTheBufferAndPutsTheTargetBack)
{
	RenderRig rRig;
	FileListC rList;
	FileHandleC* pScene = add_scene_file(rList, 640, 480);
	scene_in(pScene)->set_layout_color(ColorC(0.5f, 0.25f, 1, 1));
	LayerC* pLayer = add_back_layer(scene_in(pScene));
	add_back_effect(pLayer, new LogEffectC(&rRig.m_rLog, "front"));
	LogEffectC* pHidden = add_back_effect(pLayer, new LogEffectC(&rRig.m_rLog, "hidden"));
	pHidden->clear_flags(ITEM_VISIBLE);
	// This effect is invisible and starts at 100, yet it is still drawn, at the scene time less
	// 100.
	pHidden->get_time_segment()->set_segment_start(100);
	LayerC* pOff = add_back_layer(scene_in(pScene));
	// Starting at 1000, this layer is off at 300.
	pOff->get_time_segment()->set_segment_start(1000);
	add_back_effect(pOff, new LogEffectC(&rRig.m_rLog, "off"));
	SceneToImageImportC* pPicture = add_picture(rList, pScene);

	// Evaluation rebuilds the pool first.
	pPicture->eval_state(300, &rRig.m_rContext, &rRig.m_rTime);
	CallLog rExpected{ "b1.init 1 512x512" };
	// b1 is 512 x 512 while the viewport is the scene's 640 x 480. Effects run last to first, with
	// hidden at 300 - 100 = 200. No target was set before, so the target returns to the window.
	const CallLog rFrame = frame_into("b1", "640,480", "0.5,0.25,1,1", { "hidden@200", "front@300" }, "window");
	rExpected.insert(rExpected.end(), rFrame.begin(), rFrame.end());
	EXPECT_EQ(rRig.take(), rExpected);
	// A marker showing that the bind comes after the frame.
	rRig.m_pDevice->log("draw");
	// 0x30 is logged in decimal, as 48.
	pPicture->bind_texture(rRig.m_pDevice, 0x30);
	// Only a graphics device binds.
	pPicture->bind_texture(&rRig.m_pDevice->m_rViewport, 0x30);
	pPicture->bind_texture(nullptr, 0x30);
	// Of the three binds only the first logs; the viewport interface and nullptr are ignored.
	EXPECT_EQ(rRig.take(), (CallLog{ "draw", "b1.bind 48" }));

	// Evaluated twice in a frame, the scene is drawn twice into the buffer;
	// a target that was set before is given back.
	GraphicsBufferC* pOuter = rRig.m_pDevice->create_buffer();
	rRig.m_pDevice->set_render_target(pOuter);
	rRig.take();
	pPicture->eval_state(300, &rRig.m_rContext, &rRig.m_rTime);
	pPicture->eval_state(300, &rRig.m_rContext, &rRig.m_rTime);
	const CallLog rOnce = frame_into("b1", "640,480", "0.5,0.25,1,1", { "hidden@200", "front@300" }, "b2");
	CallLog rTwice = rOnce;
	rTwice.insert(rTwice.end(), rOnce.begin(), rOnce.end());
	// Each evaluation draws a full frame; a second one at the same time is not skipped.
	EXPECT_EQ(rRig.take(), rTwice);
	rRig.m_pDevice->set_render_target(nullptr);
	pOuter->release();
	// Discards the calls of resetting the target.
	rRig.take();

	// A buffer that is not ready is given up at once.
	const_cast<GraphicsBufferC*>(entry_of(pPicture)->m_pBuffer)->set_state(1);
	pPicture->eval_state(300, &rRig.m_rContext, &rRig.m_rTime);
	EXPECT_EQ(rRig.take(), (CallLog{ "target b1", "target window" }));
}

TEST_F(PictureTest, RemovingUndoingAndRedoingTheFileDropsAndRemakesItsBuffer)
{
	RenderRig rRig;
	FileListC rList;
	FileHandleC* pScene = add_scene_file(rList, 640, 480);
	SceneToImageImportC* pPicture = add_picture(rList, pScene);
	pPicture->initialize(INIT_LOADED, &rRig.m_rContext, &rRig.m_rTime);
	EXPECT_EQ(rRig.take(), CallLog{ "b1.init 1 512x512" });

	// unique_ptr deletes the record, and with it the removed file, at the end of the test.
	std::unique_ptr<UndoC> pRecord(new UndoC("Delete File"));
	rList.set_undo(pRecord.get());
	// File 1 is the picture, removed while the record is set.
	rList.remove_file_at(1);
	rList.set_undo(nullptr);
	// The next evaluation anywhere rebuilds the pool without it.
	SceneToImageImportC* pOther = add_picture(rList, nullptr);
	// pOther has no scene, so after the rebuild no entry remains and b1 is released.
	pOther->eval_state(0, &rRig.m_rContext, &rRig.m_rTime);
	EXPECT_EQ(rRig.take(), CallLog{ "b1.release" });
	EXPECT_EQ(SceneBufferPool::get().get_entry_count(), 0);

	pRecord->undo();
	pOther->eval_state(0, &rRig.m_rContext, &rRig.m_rTime);
	// Undo puts the picture back. The rebuild makes a new buffer, b2, rather than bringing back
	// b1.
	EXPECT_EQ(rRig.take(), CallLog{ "b2.init 1 512x512" });
	pPicture->eval_state(0, &rRig.m_rContext, &rRig.m_rTime);
	// The restored picture draws into that new buffer.
	EXPECT_EQ(rRig.take().front(), "target b2");

	pRecord->redo();
	pOther->eval_state(0, &rRig.m_rContext, &rRig.m_rTime);
	// Redo removes it again, and b2 goes with the next rebuild.
	EXPECT_EQ(rRig.take(), CallLog{ "b2.release" });
	// The record owns the removed file and destroys it; one file remains.
	pRecord.reset();
	// Only pOther is still counted; the list's destruction at the end of the test takes it.
	EXPECT_EQ(SceneBufferPool::get().get_instance_count(), 1);
}

TEST_F(PictureTest, TheLastFileGoingReleasesEveryBuffer)
{
	RenderRig rRig;
	{
		FileListC rList;
		add_picture(rList, add_scene_file(rList, 640, 480));
		// Initialising the second picture builds the pool for both, giving two init calls.
		add_picture(rList, add_scene_file(rList, 100, 100))->initialize(INIT_LOADED, &rRig.m_rContext, &rRig.m_rTime);
		EXPECT_EQ(rRig.take().size(), 2u);
	}
	// Destroying the list removes the last files, and every buffer is released in order without
	// any evaluation.
	EXPECT_EQ(rRig.take(), (CallLog{ "b1.release", "b2.release" }));
}

TEST_F(PictureTest, ADeviceGoingAwayTakesItsBuffersAndANewDeviceGetsNewOnes)
{
	RenderRig rRig;
	FileListC rList;
	SceneToImageImportC* pPicture = add_picture(rList, add_scene_file(rList, 640, 480));

	// Without a device the pool stays empty and nothing is drawn.
	DeviceContextC rNoDevice;
	// With a context that has no device, initialising and evaluating log nothing and build no
	// entry.
	pPicture->initialize(INIT_LOADED, &rNoDevice, &rRig.m_rTime);
	pPicture->eval_state(0, &rNoDevice, &rRig.m_rTime);
	EXPECT_EQ(SceneBufferPool::get().get_entry_count(), 0);
	// A device made ready later gets the buffers at once.
	pPicture->initialize(INIT_DEVICE_READY, &rRig.m_rContext, &rRig.m_rTime);
	EXPECT_EQ(rRig.take(), CallLog{ "b1.init 1 512x512" });

	// Going away: every buffer goes before the device does.
	pPicture->initialize(INIT_DEVICE_RELEASE, &rRig.m_rContext, &rRig.m_rTime);
	EXPECT_EQ(rRig.take(), CallLog{ "b1.release" });
	EXPECT_EQ(SceneBufferPool::get().get_entry_count(), 0);
	rRig.m_rContext.remove_interface(CLASS_OPENGL_DEVICE);
	RenderDeviceC* pNew = new RenderDeviceC(&rRig.m_rLog);
	// The new device numbers its buffers from 10, so its first is b11. That shows the buffer comes
	// from the new device, not the old one.
	pNew->m_iBuffers = 10;
	rRig.m_rContext.add_interface(pNew);
	pPicture->initialize(INIT_DEVICE_READY, &rRig.m_rContext, &rRig.m_rTime);
	pPicture->bind_texture(pNew, 0x50);
	// 0x50 is logged as 80.
	EXPECT_EQ(rRig.take(), (CallLog{ "b11.init 1 512x512", "b11.bind 80" }));
}

TEST_F(PictureTest, BuffersThatCannotBeMadeLeaveTheFileUndrawn)
{
	RenderRig rRig;
	FileListC rList;
	SceneToImageImportC* pPicture = add_picture(rList, add_scene_file(rList, 640, 480));
	// The fake device makes buffers whose init fails.
	rRig.m_pDevice->m_bBufferInit = false;
	pPicture->eval_state(0, &rRig.m_rContext, &rRig.m_rTime);
	pPicture->bind_texture(rRig.m_pDevice, 0x30);
	// The failed buffer is released at once. The entry stays, without a buffer, and bind logs
	// nothing.
	EXPECT_EQ(rRig.take(), (CallLog{ "b1.init 1 512x512", "b1.release" }));
	ASSERT_NE(entry_of(pPicture), nullptr);
	EXPECT_EQ(entry_of(pPicture)->m_pBuffer, nullptr);

	// Now the device makes no buffer at all, so initialise, evaluate and bind log nothing.
	rRig.m_pDevice->m_bMakesBuffers = false;
	pPicture->initialize(INIT_DEVICE_READY, &rRig.m_rContext, &rRig.m_rTime);
	pPicture->eval_state(0, &rRig.m_rContext, &rRig.m_rTime);
	pPicture->bind_texture(rRig.m_pDevice, 0x30);
	EXPECT_EQ(rRig.take(), CallLog{});
}

TEST_F(PictureTest, AFileShownInsideAFileOfTheSameSizeDrawsIntoABufferOfItsOwn)
{
	RenderRig rRig;
	{
		FileListC rList;
		// Y shows scene C; scene B shows Y and is shown by X. Both round to
		// 512 x 512, so they share one pool buffer.
		FileHandleC* pC = add_scene_file(rList, 640, 480, "C");
		add_back_effect(add_back_layer(scene_in(pC)), new LogEffectC(&rRig.m_rLog, "c"));
		SceneToImageImportC* pY = add_picture(rList, pC);
		// Files 0 to 3 are C, Y, B and X; the handles of Y and X are fetched by index.
		FileHandleC* pYFile = rList.get_file(1);
		FileHandleC* pB = add_scene_file(rList, 600, 500, "B");
		LayerC* pLayer = add_back_layer(scene_in(pB));
		ShowImageEffectC* pShowY = add_back_effect(pLayer, new ShowImageEffectC);
		pShowY->image()->set_file(0, pYFile);
		add_back_effect(pLayer, new LogEffectC(&rRig.m_rLog, "b"));
		SceneToImageImportC* pX = add_picture(rList, pB);
		FileHandleC* pXFile = rList.get_file(3);
		// rShowX sits in no scene; it only draws X.
		ShowImageEffectC rShowX;
		rShowX.image()->set_file(0, pXFile);

		pX->initialize(INIT_LOADED, &rRig.m_rContext, &rRig.m_rTime);
		// C at 640 x 480 and B at 600 x 500 both go to 512 x 512, so they share one entry and
		// buffer b1.
		EXPECT_EQ(rRig.take(), CallLog{ "b1.init 1 512x512" });
		EXPECT_EQ(pX->get_pool_index(), pY->get_pool_index());

		rShowX.render(7, &rRig.m_rContext, &rRig.m_rTime);
		// X draws B into b1 with effects last to first, so b@7 comes first, then pShowY evaluates
		// Y. b1 is already the target, so Y gets a buffer of its own, b2. Y draws C into it,
		// returns the target to b1, and pShowY binds b2. Then X's frame ends and rShowX binds b1.
		CallLog rInner{ "b@7", "b2.init 1 512x512" };
		// C and B both keep the default layout colour 0,0,0,1.
		const CallLog rY = frame_into("b2", "640,480", "0,0,0,1", { "c@7" }, "b1");
		rInner.insert(rInner.end(), rY.begin(), rY.end());
		rInner.push_back("b2.bind 48");
		CallLog rExpected = frame_into("b1", "600,500", "0,0,0,1", rInner, "window");
		rExpected.push_back("b1.bind 48");
		EXPECT_EQ(rRig.take(), rExpected);

		// The own buffer is kept for the next frame; shown by itself, Y uses
		// the pool's buffer again.
		rShowX.render(8, &rRig.m_rContext, &rRig.m_rTime);
		const CallLog rAgain = rRig.take();
		// The second frame makes no new buffer and draws into b2 once.
		EXPECT_EQ(std::count(rAgain.begin(), rAgain.end(), "b2.init 1 512x512"), 0);
		EXPECT_EQ(std::count(rAgain.begin(), rAgain.end(), "target b2"), 1);
		pShowY->render(9, &rRig.m_rContext, &rRig.m_rTime);
		const CallLog rAlone = rRig.take();
		// Shown alone, Y draws into the pool's b1 and binds it.
		EXPECT_EQ(rAlone.front(), "target b1");
		EXPECT_EQ(rAlone.back(), "b1.bind 48");

		// A device going away takes the own buffer too.
		pY->initialize(INIT_DEVICE_RELEASE, &rRig.m_rContext, &rRig.m_rTime);
		const CallLog rReleased = rRig.take();
		// Device release frees b2 as well as the pool's buffer.
		EXPECT_EQ(std::count(rReleased.begin(), rReleased.end(), "b2.release"), 1);
	}
	// Everything was freed at device release, so destroying the list logs nothing.
	EXPECT_EQ(rRig.take(), CallLog{});
}

TEST_F(PictureTest, AFileWhoseSceneShowsItselfIsDrawnOnce)
{
	RenderRig rRig;
	FileListC rList;
	FileHandleC* pScene = add_scene_file(rList, 100, 100);
	SceneToImageImportC* pPicture = add_picture(rList, pScene);
	LayerC* pLayer = add_back_layer(scene_in(pScene));
	// The scene's first effect shows the picture of this very scene.
	add_back_effect(pLayer, new ShowImageEffectC)->image()->set_file(0, rList.get_file(1));
	add_back_effect(pLayer, new LogEffectC(&rRig.m_rLog, "d"));
	pPicture->initialize(INIT_LOADED, &rRig.m_rContext, &rRig.m_rTime);
	rRig.take();

	pPicture->eval_state(0, &rRig.m_rContext, &rRig.m_rTime);
	// Inside itself the picture is neither drawn again nor bound.
	EXPECT_EQ(rRig.take(), frame_into("b1", "100,100", "0,0,0,1", { "d@0" }, "window"));
}

TEST_F(PictureTest, LoadsNameAndSceneIdWithAFixUpAndSavesThemBack)
{
	TempDir rDir;
	FileListC rList;
	FileHandleC* pScene = add_scene_file(rList, 640, 480);
	// Id 3 is the one the first case stores, so its patch can be filled with this handle.
	pScene->set_id(3);
	struct Case
	{
		std::string sName;
		int32_t i32Id;
		size_t uKept;
	};
	// Each case gives a name, the stored scene id, and how much of the name survives. "Pic" and
	// "Scene to Image" are kept whole at 3 and 14 characters, while a 300-character name is cut to
	// 255. Id -1 stores no scene.
	const Case rCases[] = { { "Pic", 3, 3 }, { "Scene to Image", -1, 14 }, { std::string(300, 'n'), -1, 255 } };
	for (const Case& c : rCases) {
		SCOPED_TRACE(c.uKept);
		// Chunk 0x1000 version 1: the name, then the scene file's id; a
		// chunk of a later version is passed over.
		auto stored = [&](const std::string& sName) {
			Bytes r;
			put_header(r, 0x1000, 1, (uint32_t)(12 + 2 + sName.size() + 4));
			put_str(r, sName.c_str());
			put_u32(r, (uint32_t)c.i32Id);
			return r;
		};
		// The scene stream signature comes first, then the version 1 chunk.
		Bytes rFile(kSceneSig, kSceneSig + sizeof(kSceneSig));
		const Bytes rChunk = stored(c.sName);
		rFile.insert(rFile.end(), rChunk.begin(), rChunk.end());
		// The later chunk, holding a 7, does not appear in the saved payload compared below.
		put_header(rFile, 0x1000, 2, 16);
		put_u32(rFile, 7);
		const std::string sPath = rDir.file("picture.bin");
		{
			std::ofstream rOut(sPath, std::ios::binary | std::ios::trunc);
			rOut.write((const char*)rFile.data(), (std::streamsize)rFile.size());
		}

		SceneToImageImportC rLoaded;
		std::unique_ptr<LoadC> pLoad = open_stream(sPath, nullptr);
		ASSERT_TRUE(pLoad);
		EXPECT_EQ(rLoaded.load(pLoad.get()), (uint32_t)IO_OK);
		EXPECT_EQ(rLoaded.get_filename(), c.sName.substr(0, c.uKept));
		// The scene stays null after loading; the id is only resolved through a patch.
		EXPECT_EQ(rLoaded.get_scene_file(), nullptr);
		// Only a real id asks the document for the file.
		ASSERT_EQ(pLoad->get_file_handle_patch_count(), c.i32Id == -1 ? 0u : 1u);
		if (c.i32Id != -1) {
			EXPECT_EQ(pLoad->get_file_handle_patch_index(0), c.i32Id);
			*pLoad->get_file_handle_patch_location(0) = pScene;
			EXPECT_EQ(rLoaded.get_scene_file(), pScene);
			EXPECT_STREQ(rLoaded.get_info(), "640 x 480");
		}

		const std::string sSaved = rDir.file("saved.bin");
		ASSERT_EQ(save_object(sSaved, rLoaded), (uint32_t)IO_OK);
		// Saving writes one version 1 chunk with the cut name and the same id, byte for byte what
		// stored builds.
		EXPECT_EQ(payload(sSaved), stored(c.sName.substr(0, c.uKept)));
	}
}

TEST_F(DocTest, SceneToImagePropertiesChooseAmongTheDocumentsFilesAndUndoRebuildsThePool)
{
	SceneDialogHostC rHost;
	rHost.m_pRegistry = &m_rRegistry;
	RenderRig rRig;
	CVilkoretDoc rDoc(&rHost, &rHost);
	ASSERT_TRUE(rDoc.OnNewDocument());
	FileListC* pList = rDoc.GetFileList();
	FileHandleC* pLarge = add_scene_file(*pList, 640, 480, "Large");
	FileHandleC* pSmall = add_scene_file(*pList, 320, 240, "Small");
	// A picture with no scene in the document's own list. It is file 2, after the two scenes.
	SceneToImageImportC* pPicture = new SceneToImageImportC;
	pPicture->create_file(nullptr);
	pList->add_file(pPicture, nullptr);

	// Cancel changes nothing.
	EXPECT_FALSE(pPicture->prompt_properties(&rRig.m_rContext, &rRig.m_rTime, nullptr));
	EXPECT_EQ(rHost.m_iPictureDialogs, 1);
	EXPECT_EQ(rHost.m_rShownPicture.m_sName, "Scene to Image");
	EXPECT_EQ(rHost.m_rShownPicture.m_pScene, nullptr);
	// The dialog is given the document's file list to choose the scene from.
	EXPECT_EQ(rHost.m_rShownPicture.m_pFileList, pList);
	EXPECT_STREQ(pPicture->get_filename(), "Scene to Image");

	// OK takes name and scene and makes the buffer at once.
	rHost.m_bAnswerOk = true;
	rHost.m_rPictureAnswer.m_sName = "Picture";
	rHost.m_rPictureAnswer.m_pScene = pLarge;
	EXPECT_TRUE(pPicture->prompt_properties(&rRig.m_rContext, &rRig.m_rTime, nullptr));
	EXPECT_STREQ(pPicture->get_filename(), "Picture");
	EXPECT_EQ(pPicture->get_scene_file(), pLarge);
	// With a context passed, OK builds the pool at once: the 640 x 480 scene gets a 512 x 512
	// buffer.
	EXPECT_EQ(rRig.take(), CallLog{ "b1.init 1 512x512" });

	// Changed as the file commands change it, under a record, and undone:
	// the next evaluation finds the old size again.
	UndoC rRecord("Change Properties");
	pList->set_undo(&rRecord);
	rHost.m_rPictureAnswer.m_pScene = pSmall;
	// edit_file_properties shows the dialog for file 2 with the current scene, Large. The answer
	// Small moves the picture to a 256 x 256 buffer at once.
	EXPECT_TRUE(pList->edit_file_properties(2, &rRig.m_rContext, &rRig.m_rTime, nullptr));
	pList->set_undo(nullptr);
	EXPECT_EQ(rRig.take(), (CallLog{ "b1.release", "b2.init 1 256x256" }));
	EXPECT_EQ(rHost.m_rShownPicture.m_pScene, pLarge);
	// Undo brings back Large without logging. The pool is rebuilt at the next evaluation, which
	// then draws into the new b3.
	rRecord.undo();
	EXPECT_EQ(pPicture->get_scene_file(), pLarge);
	pPicture->eval_state(0, &rRig.m_rContext, &rRig.m_rTime);
	const CallLog rCalls = rRig.take();
	ASSERT_GE(rCalls.size(), 3u);
	EXPECT_EQ(rCalls[0], "b2.release");
	EXPECT_EQ(rCalls[1], "b3.init 1 512x512");
	EXPECT_EQ(rCalls[2], "target b3");
	// The document goes first: its files take the buffers with them.
	rDoc.DeleteContents();
	// Deleting the contents removes the files, and with them the last buffer.
	EXPECT_EQ(rRig.take(), CallLog{ "b3.release" });
}

TEST_F(DocTest, BuiltinClassesSurviveSaveAndOpen)
{
	// Registering the built-in classes lets loading make Scene, Scene to Image and Scene Effect
	// objects again.
	register_builtin_classes(&m_rRegistry);
	const std::string sPath = m_rDir.file("scenes.vkt");
	{
		CVilkoretDoc rDoc(&m_rHost, &m_rHost);
		ASSERT_TRUE(rDoc.OnNewDocument());
		FileListC* pList = rDoc.GetFileList();
		// The folder is entry 0, so after loading the scene is 1 and the pictures are 2 and 3.
		FileHandleC* pFolder = pList->add_folder("Scenes", nullptr);
		SceneImportC* pImport = new SceneImportC;
		pImport->create_file(nullptr);
		pImport->get_scene()->set_width(320);
		add_back_effect(add_back_layer(pImport->get_scene()), new TestEffectC);
		FileHandleC* pScene = pList->add_file(pImport, pFolder);
		SceneToImageImportC* pPicture = new SceneToImageImportC;
		pPicture->create_file(nullptr);
		pPicture->set_scene_file(pScene);
		pList->add_file(pPicture, nullptr);
		// This picture never gets create_file, so it has no name and loads back with "".
		SceneToImageImportC* pEmpty = new SceneToImageImportC;
		pList->add_file(pEmpty, nullptr);

		SceneEffectC* pEffect = add_back_effect(add_back_layer(rDoc.GetMainScene()), new SceneEffectC);
		pEffect->set_name("Nested");
		set_vector(pEffect->get_position_param(), 5, 6);
		pEffect->get_scene_param()->set_file(0, pScene);
		pEffect->get_scene_param()->set_time_offset(0, 100);
		const int32_t i32Off = 0;
		// Clear Layout is set off, away from its default, so the round trip shows it was stored.
		pEffect->get_clear_layout_param()->set_val(0, &i32Off);
		ASSERT_TRUE(rDoc.OnSaveDocument(wxString::FromUTF8(sPath)));
	}
	// Destroying the saved document leaves no Scene to Image instance in the pool.
	EXPECT_EQ(SceneBufferPool::get().get_instance_count(), 0);

	CVilkoretDoc rDoc(&m_rHost, &m_rHost);
	ASSERT_TRUE(rDoc.OnNewDocument());
	ASSERT_TRUE(rDoc.OnOpenDocument(wxString::FromUTF8(sPath)));
	EXPECT_TRUE(rDoc.GetLoadMessages().empty());
	FileListC* pList = rDoc.GetFileList();
	ASSERT_EQ(pList->get_file_count(), 4);
	FileHandleC* pScene = pList->get_file(1);
	ASSERT_NE(scene_of(pScene->get_importable()), nullptr);
	// Only the width was changed, so the name stays the default "Scene".
	EXPECT_STREQ(pScene->get_importable()->get_filename(), "Scene");
	EXPECT_EQ(scene_of(pScene->get_importable())->get_width(), 320);
	ASSERT_EQ(pList->get_file(2)->get_importable()->get_class_id(), CLASS_SCENE_TO_IMAGE);
	SceneToImageImportC* pPicture = static_cast<SceneToImageImportC*>(pList->get_file(2)->get_importable());
	EXPECT_STREQ(pPicture->get_filename(), "Scene to Image");
	EXPECT_EQ(pPicture->get_scene_file(), pScene);
	SceneToImageImportC* pEmpty = static_cast<SceneToImageImportC*>(pList->get_file(3)->get_importable());
	EXPECT_EQ(pEmpty->get_scene_file(), nullptr);
	EXPECT_STREQ(pEmpty->get_filename(), "");

	EffectC* pLoaded = rDoc.GetMainScene()->get_layer(0)->get_effect(0);
	ASSERT_EQ(pLoaded->get_class_id(), CLASS_SCENE_EFFECT);
	SceneEffectC* pEffect = static_cast<SceneEffectC*>(pLoaded);
	EXPECT_STREQ(pEffect->get_name(), "Nested");
	EXPECT_EQ(pEffect->get_scene_param()->get_file(0), pScene);
	EXPECT_EQ(pEffect->get_scene_param()->get_time_offset(0), 100);
	Vector2C rPosition;
	pEffect->get_position_param()->get_val(0, &rPosition);
	EXPECT_EQ(rPosition, Vector2C(5, 6));
	int32_t i32Clear = 1;
	pEffect->get_clear_layout_param()->get_val(0, &i32Clear);
	EXPECT_EQ(i32Clear, 0);
	// With no context only the box is computed. The scene is 320 x 480 at (5, 6), so max is 5 +
	// 160 = 165 and 6 + 240 = 246.
	pEffect->render(0, nullptr, nullptr);
	EXPECT_EQ(pEffect->get_bbox().max, Vector2C(165, 246));
}
