#pragma once
// What the document fuzz targets share: wx started without the window
// system, a quiet host that knows the tests' classes, a demo with every kind
// of chunk, and the checks a loaded document must pass. A failed check
// aborts, so libFuzzer keeps the input as a finding.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <wx/app.h>
#include <wx/init.h>

#include "FuzzSupport.h"
#include "app/CAppServices.h"
#include "app/CDocumentHost.h"
#include "app/CVilkoretDoc.h"
#include "app/DocumentClasses.h"
#include "app/SceneImportC.h"
#include "common/ByteIO.h"
#include "common/DocumentFakes.h"
#include "common/FileEffectC.h"
#include "common/KeyOrder.h"
#include "common/TestEffectC.h"
#include "sdk/ControllerC.h"
#include "sdk/DeviceContextC.h"
#include "sdk/FileHandleC.h"
#include "sdk/FileKeyC.h"
#include "sdk/FileListC.h"
#include "sdk/FileParamC.h"
#include "sdk/LayerC.h"
#include "sdk/SaveC.h"
#include "sdk/SceneC.h"
#include "sdk/SceneWalk.h"
#include "sdk/TimeSegmentC.h"
#include "sdk/Vector2ParamC.h"

// wx's base, once: the document is a wxDocument, but nothing here opens a
// window, so no display is needed.
inline void fuzz_start_wx()
{
	static wxInitializer* s_pInit = nullptr;
	if (!s_pInit) {
		wxApp::SetInstance(new wxAppConsole);
		s_pInit = new wxInitializer;
	}
}

// The host: no view, boxes counted, the tests' classes registered.
class FuzzHostC : public CDocumentHost, public CAppServices
{
public:
	FuzzHostC()
		: m_rSceneDesc("Scene", CLASS_SCENE_IMPORT, SUPERCLASS_IMPORT, CLASS_TYPE_INTERNAL, create_scene),
		  m_rDeviceDesc("OpenGL Device Driver", CLASS_OPENGL_DEVICE, SUPERCLASS_GRAPHICSDEVICE,
			  CLASS_TYPE_DEVICEDRIVER, create_device),
		  m_rFileDesc("Test File", ClassIdC(0x7e57, 1), SUPERCLASS_IMPORT, { "txt" }),
		  m_rImageDesc("Test Image", StoredImportableC::image_class(), SUPERCLASS_IMAGE_IMPORT, { "img" })
	{
		m_rRegistry.add_internal_class(&m_rSceneDesc);
		m_rRegistry.add_internal_class(&m_rDeviceDesc);
		m_rRegistry.add_internal_class(&file_effect_desc());
		m_rRegistry.add_internal_class(&m_rFileDesc);
		m_rRegistry.add_internal_class(&m_rImageDesc);
		register_test_effect(m_rRegistry);
	}

	int MessageBox(const char* szText, const char* szCaption, long lStyle) override
	{
		m_iBoxes++;
		return CDocumentHost::MessageBox(szText, szCaption, lStyle);
	}
	PluginClassRegistryC* GetPluginRegistry() override { return &m_rRegistry; }

	int m_iBoxes = 0;

private:
	static DataBlockC* create_scene() { return new SceneImportC; }
	static DataBlockC* create_device() { return new FakeDeviceC; }

	PluginClassRegistryC m_rRegistry;
	TestClassDescC m_rSceneDesc;
	TestClassDescC m_rDeviceDesc;
	StoredImportDescC m_rFileDesc;
	StoredImportDescC m_rImageDesc;
};

inline StoredImportableC* fuzz_file(const char* szName, bool bImage)
{
	StoredImportableC* pFile = bImage ? new StoredImportableC(StoredImportableC::image_class(), SUPERCLASS_IMAGE_IMPORT)
									  : new StoredImportableC();
	pFile->set_filename(szName);
	return pFile;
}

// A demo with every kind of chunk: settings, a device, nested folders,
// files, a scene file using a file, and a main scene with layers, effects,
// keys of segments and parameters, file references and markers.
inline void fuzz_build_demo(CVilkoretDoc& rDoc)
{
	rDoc.SetComments("Notes");
	rDoc.SetMusicPath("music/song.ogg");
	rDoc.SetShowRulers(true);
	rDoc.SetGridSize(25);
	if (!rDoc.GetGraphicsDevice()) {
		FakeDeviceC* pDevice = new FakeDeviceC;
		pDevice->m_ui32Setting = 7;
		rDoc.GetDeviceContext()->add_interface(pDevice);
	}
	FileListC* pList = rDoc.GetFileList();
	FileHandleC* pImages = pList->add_folder("Images", nullptr);
	FileHandleC* pNested = pList->add_folder("Nested", pImages);
	FileHandleC* pA = pList->add_file(fuzz_file("a.img", true), pNested);
	FileHandleC* pB = pList->add_file(fuzz_file("b.img", true), nullptr);
	FileHandleC* pC = pList->add_file(fuzz_file("c.txt", false), pImages);
	SceneImportC* pSub = new SceneImportC;
	pSub->get_scene()->set_name("Sub");
	FileEffectC* pSubEffect = new FileEffectC;
	pSub->get_scene()->add_layer()->add_effect(pSubEffect);
	pSubEffect->image()->set_file(0, pB);
	pList->add_file(pSub, nullptr);

	SceneC* pScene = rDoc.GetMainScene();
	pScene->set_bpm(130);
	pScene->add_marker(0, "Intro");
	pScene->add_marker(512, "Drop");
	LayerC* pFront = pScene->add_layer();
	pFront->set_name("Front");
	pFront->add_effect(new TestEffectC);
	LayerC* pBack = pScene->add_layer();
	pBack->set_name("Back");
	pBack->get_time_segment()->add_key(0);
	pBack->get_time_segment()->add_key(1024);
	TestEffectC* pMoving = new TestEffectC;
	pMoving->get_time_segment()->add_key(16);
	pMoving->get_time_segment()->add_key(512);
	Vector2ParamC* pPosition = pMoving->position();
	pPosition->add_flags(PARAM_ANIMATED);
	const Vector2C rFrom(1, 2), rTo(30, -4), rBack(5, 5);
	pPosition->set_val(0, &rFrom);
	pPosition->set_val(256, &rTo);
	pPosition->set_val(384, &rBack);
	const int32_t i32Mode = 2;
	pMoving->mode()->add_flags(PARAM_ANIMATED);
	pMoving->mode()->set_val(64, &i32Mode);
	FileEffectC* pFiles = new FileEffectC;
	pFiles->image()->set_file(0, pA);
	pFiles->key_source({ { 0, pC }, { 100, pA }, { 200, nullptr } });
	pBack->add_effect(pMoving);
	pBack->add_effect(pFiles);
}

// The document's file bytes, written without touching its state.
inline std::string fuzz_demo_bytes(CVilkoretDoc& rDoc)
{
	const std::string sPath = fuzz_path("snapshot.vkt");
	SaveC rSave;
	FUZZ_CHECK(rSave.open(sPath.c_str(), CVilkoretDoc::kaui8Signature, CVilkoretDoc::SIGNATURE_LENGTH) == IO_OK);
	FUZZ_CHECK(rDoc.SaveDemo(&rSave) == 0);
	FUZZ_CHECK(rSave.close() == IO_OK);
	const std::string sBytes = read_file_text(sPath);
	unlink(sPath.c_str());
	return sBytes;
}

// The main scene and every scene file.
inline std::vector<SceneC*> fuzz_scenes(CVilkoretDoc& rDoc)
{
	std::vector<SceneC*> rScenes{ rDoc.GetMainScene() };
	FileListC* pList = rDoc.GetFileList();
	for (int32_t i = 0; i < pList->get_file_count(); i++) {
		if (SceneC* pScene = scene_of(pList->get_file(i)->get_importable()))
			rScenes.push_back(pScene);
	}
	return rScenes;
}

// Every key list in order, and every file reference on a file of the list.
inline void fuzz_check_consistent(CVilkoretDoc& rDoc)
{
	FileListC* pList = rDoc.GetFileList();
	std::set<FileHandleC*> rFiles;
	for (int32_t i = 0; i < pList->get_file_count(); i++) {
		FileHandleC* pHandle = pList->get_file(i);
		if (pHandle->get_importable())
			rFiles.insert(pHandle);
	}
	auto check_file = [&](FileHandleC* pFile) { FUZZ_CHECK(!pFile || rFiles.count(pFile)); };
	for (SceneC* pScene : fuzz_scenes(rDoc)) {
		FUZZ_CHECK(key_lists_in_order(pScene));
		for_each_param(pScene, [&](ParamC* pParam) {
			if (pParam->get_type() != PARAM_TYPE_FILE)
				return;
			FileParamC* pFileParam = static_cast<FileParamC*>(pParam);
			check_file(pFileParam->get_file(0));
			ControllerC* pController = pFileParam->get_controller();
			for (int32_t k = 0; pController && k < pController->get_key_count(); k++) {
				KeyC* pKey = pController->get_key(k);
				if (pKey->get_flags() & KeyC::FileKey)
					check_file(static_cast<FileKeyC*>(pKey)->get_file());
			}
		});
	}
}

// What a document that loaded saves must read back whole, into rAgain, and
// save again unchanged.
inline void fuzz_check_round_trip(CVilkoretDoc& rDoc, CVilkoretDoc& rAgain, FuzzHostC& rHost)
{
	const std::string sFirst = fuzz_demo_bytes(rDoc);
	const std::string sPath = fuzz_path("again.vkt");
	write_file(sPath, sFirst);
	const int iBoxes = rHost.m_iBoxes;
	FUZZ_CHECK(rAgain.OnOpenDocument(wxString::FromUTF8(sPath)));
	unlink(sPath.c_str());
	// A document saved whole opens in silence.
	FUZZ_CHECK(rHost.m_iBoxes == iBoxes);
	FUZZ_CHECK(!rAgain.IsModified());
	FUZZ_CHECK(fuzz_demo_bytes(rAgain) == sFirst);
}
