/*
 * Checks that DemoInterfaceC::initialize forwards a reason to every effect in every scene layer
 * and to every importable in the file list. It does so only once the scene, the file list and the
 * device context are all set. The test doubles record each reason, device and tempo they are
 * given.
 */
#include <memory>

#include <gtest/gtest.h>

#include "common/TestEffectC.h"
#include "common/TestImportableC.h"
#include "sdk/DemoInterfaceC.h"
#include "sdk/DeviceContextC.h"
#include "sdk/FileHandleC.h"
#include "sdk/FileListC.h"
#include "sdk/LayerC.h"
#include "sdk/SceneC.h"

TEST(DemoInterface, InitialisesEveryEffectThenEveryImportable)
{
	SceneC rScene;
	rScene.set_bpm(90);
	LayerC* pBack = rScene.add_layer();
	TestEffectC* pFirst = new TestEffectC;
	TestEffectC* pSecond = new TestEffectC;
	pBack->add_effect(pFirst);
	pBack->add_effect(pSecond);
	rScene.add_layer();  // an empty layer
	TestEffectC* pFront = new TestEffectC;
	rScene.get_layer(0)->add_effect(pFront);

	FileListC rList;
	rList.add_folder("F", nullptr);
	TestImportableC* pImportable = new TestImportableC;
	// One importable sits under the folder and one at the top level, and both must be reached.
	rList.add_file(pImportable, rList.get_file(0));
	TestImportableC* pOther = new TestImportableC;
	rList.add_file(pOther, nullptr);
	DeviceContextC rDevice;

	DemoInterfaceC rDemo;
	rDemo.initialize(INIT_DEVICE_READY);  // nothing set yet
	rDemo.set_scene(&rScene);
	rDemo.set_file_list(&rList);
	rDemo.initialize(INIT_DEVICE_READY);  // still no device context
	for (TestEffectC* pEffect : {pFirst, pSecond, pFront})
		EXPECT_TRUE(pEffect->m_rInitReasons.empty());
	EXPECT_TRUE(pImportable->m_rReasons.empty());

	rDemo.set_device_context(&rDevice);
	rDemo.initialize(INIT_DEVICE_RELEASE);
	// Reasons are recorded in call order: release, then ready.
	rDemo.initialize(INIT_DEVICE_READY);
	const std::vector<uint32_t> rExpected = {INIT_DEVICE_RELEASE, INIT_DEVICE_READY};
	for (TestEffectC* pEffect : {pFirst, pSecond, pFront})
		EXPECT_EQ(pEffect->m_rInitReasons, rExpected);
	for (TestImportableC* pFile : {pImportable, pOther}) {
		EXPECT_EQ(pFile->m_rReasons, rExpected);
		// Each importable receives the device context set above.
		EXPECT_EQ(pFile->m_pLastDevice, &rDevice);
		// A time context of the scene's tempo.
		EXPECT_EQ(pFile->m_i32LastBpm, 90);
	}
}
