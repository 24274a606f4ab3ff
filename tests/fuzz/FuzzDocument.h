#pragma once
// What the document fuzz targets share: wx started without the window
// system, a quiet host that knows the tests' classes, and the checks a
// loaded document must pass. A failed check aborts, so libFuzzer keeps the
// input as a finding.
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
	FuzzHostC() { m_rClasses.register_in(m_rRegistry); }

	int MessageBox(const char* szText, const char* szCaption, long lStyle) override
	{
		m_iBoxes++;
		m_rTexts.emplace_back(szText ? szText : "");
		return CDocumentHost::MessageBox(szText, szCaption, lStyle);
	}
	PluginClassRegistryC* GetPluginRegistry() override { return &m_rRegistry; }

	int m_iBoxes = 0;
	std::vector<std::string> m_rTexts;

private:
	PluginClassRegistryC m_rRegistry;
	DocumentClassesS m_rClasses;
};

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
