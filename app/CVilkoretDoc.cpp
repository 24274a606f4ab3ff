#include "app/CVilkoretDoc.h"

#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <utility>

#include <wx/config.h>
#include <wx/defs.h>

#include "app/CDocumentHost.h"
#include "app/SceneImportC.h"
#include "sdk/CommonDialogC.h"
#include "sdk/DeviceContextC.h"
#include "sdk/EffectC.h"
#include "sdk/FileHandleC.h"
#include "sdk/FileListC.h"
#include "sdk/FileParamC.h"
#include "sdk/GUIDrawInterfaceC.h"
#include "sdk/GizmoC.h"
#include "sdk/GraphicsDeviceC.h"
#include "sdk/ImportInterfaceC.h"
#include "sdk/ImportableC.h"
#include "sdk/LayerC.h"
#include "sdk/LoadC.h"
#include "sdk/ParamC.h"
#include "sdk/PluginClassRegistryC.h"
#include "sdk/SaveC.h"
#include "sdk/SceneC.h"
#include "sdk/TextCut.h"
#include "sdk/TimeContextC.h"
#include "sdk/Vector2C.h"
#include "sdk/ViewportInterfaceC.h"

wxIMPLEMENT_DYNAMIC_CLASS(CVilkoretDoc, wxDocument);

wxBEGIN_EVENT_TABLE(CVilkoretDoc, wxDocument)
	EVT_MENU(ID_LOOP, CVilkoretDoc::OnLoop)
	EVT_UPDATE_UI(ID_LOOP, CVilkoretDoc::OnUpdateLoop)
	EVT_MENU(ID_PLAY_MUSIC, CVilkoretDoc::OnPlayMusic)
	EVT_UPDATE_UI(ID_PLAY_MUSIC, CVilkoretDoc::OnUpdatePlayMusic)
wxEND_EVENT_TABLE()

const uint8_t CVilkoretDoc::kaui8Signature[] = { 'Q', 'U', 'R', 'N', 'O', '|', 'V', 'I', 'L', 'K', 'O', 'R', 'E', 'T' };

namespace {

CVilkoretDoc* s_pActiveDoc = nullptr;

const char* const kszMainSceneName = "Main Scene";
const char* const kszDefaultComments = "Made in Qurno Vilkoret";
const char* const kszOpenGLDeviceName = "OpenGL Device Driver";
const char* const kszSwatchFilter = "Color Swatches (*.aco)|*.aco;*.ACO|All Files (*.*)|*";
const char* const kszPatchFailed = "Load Doc: FileHandle patching failed.";
const int32_t kDefaultGridSize = 10;
const int32_t kDefaultEditFocus = 1;  // the layout view
const int32_t kDefaultViewportWidth = 640;
const int32_t kDefaultViewportHeight = 480;
const long kErrorBox = wxOK | wxICON_ERROR;

enum { SETUP_OK = 0, SETUP_NO_VIEW = 1, SETUP_INIT_FAILED = 2 };

// The load message of a class that cannot be created.
std::string cannot_create_text(const char* szPrefix, const char* szName, uint32_t a, uint32_t b)
{
	char szIds[32];
	snprintf(szIds, sizeof(szIds), " (0x%08x, 0x%08x)", a, b);
	return std::string(szPrefix) + szName + szIds + " cannot be created. Propably missing DLL.";
}

// The class id (two words) and class name that open a device chunk and a
// file entry.
uint32_t read_class_header(LoadC* pLoad, uint32_t& rA, uint32_t& rB, std::vector<char>& rName)
{
	uint32_t r = pLoad->read_u32(rA);
	if (r == IO_OK)
		r = pLoad->read_u32(rB);
	if (r == IO_OK)
		r = pLoad->read_str(rName.data(), (uint32_t)rName.size());
	return r;
}

bool is_graphics_device_family(const SuperClassIdC& rSuper)
{
	return rSuper == SUPERCLASS_GRAPHICSDEVICE;
}

bool is_importable_family(const SuperClassIdC& rSuper)
{
	return rSuper == SUPERCLASS_IMPORT || rSuper == SUPERCLASS_IMAGE_IMPORT;
}

// A new instance of the class, made only when its descriptor belongs to the
// family the caller is going to treat it as: a class id read from a file may
// name anything.
DataBlockC* create_in_family(PluginClassRegistryC* pRegistry, const ClassIdC& rId,
	bool (*fFits)(const SuperClassIdC&))
{
	if (!pRegistry)
		return nullptr;
	PluginClass::ClassDescC* pDesc = pRegistry->find_classdesc(rId);
	if (!pDesc || !fFits(pDesc->get_super_class_id()))
		return nullptr;
	return pDesc->create();
}

GraphicsDeviceC* create_graphics_device(PluginClassRegistryC* pRegistry, const ClassIdC& rId)
{
	return static_cast<GraphicsDeviceC*>(create_in_family(pRegistry, rId, is_graphics_device_family));
}

ImportableC* create_importable(PluginClassRegistryC* pRegistry, const ClassIdC& rId)
{
	return static_cast<ImportableC*>(create_in_family(pRegistry, rId, is_importable_family));
}

std::string working_dir()
{
	std::string sDir = ".";
	if (char* szCwd = getcwd(nullptr, 0)) {
		sDir = szCwd;
		free(szCwd);
	}
	return sDir;
}

void warn_through_host(const char* szText, const char* szCaption, void* pUser)
{
	static_cast<CDocumentHost*>(pUser)->MessageBox(szText, szCaption, wxOK | wxICON_WARNING);
}

SceneC* scene_of(ImportableC* pImportable)
{
	if (!pImportable || pImportable->get_class_id() != CLASS_SCENE_IMPORT)
		return nullptr;
	return static_cast<SceneImportC*>(pImportable)->get_scene();
}

}

// What one load keeps until it finishes.
struct CVilkoretDoc::LoadStateS
{
	explicit LoadStateS(bool bMerge)
		: m_bMerge(bMerge), m_pSceneBackup(nullptr), m_i32Layers(0), m_i32Files(0), m_i32Devices(0)
	{
	}
	~LoadStateS() { release_block(m_pSceneBackup); }

	bool m_bMerge;
	// Entry index of the file -> the entry, null for an empty slot.
	std::vector<FileHandleC*> m_rTable;
	// False for a slot that holds an entry the document had before a merge.
	std::vector<bool> m_rOwnSlots;
	// Fix-ups registered by objects that were released during the load.
	std::vector<std::pair<uint32_t, uint32_t>> m_rDeadPatches;
	// How the document was before a merge, to put it back when the merge fails.
	SceneC* m_pSceneBackup;
	int32_t m_i32Layers;
	int32_t m_i32Files;
	int32_t m_i32Devices;
};

CVilkoretDoc* GetActiveDoc()
{
	return s_pActiveDoc;
}

CVilkoretDoc::CVilkoretDoc() : CVilkoretDoc(CDocumentHost::GetApplicationHost())
{
}

CVilkoretDoc::CVilkoretDoc(CDocumentHost* pHost)
	: m_pHost(pHost ? pHost : CDocumentHost::GetApplicationHost()), m_i32CurrentViewState(-1),
	  m_pMainScene(nullptr), m_pCurrentScene(nullptr), m_bRowsValid(false), m_pFileList(nullptr),
	  m_sComments(kszDefaultComments), m_bFirstNew(true), m_bShowRulers(false), m_bShowGrid(false),
	  m_bSnapToGrid(false), m_i32GridSize(kDefaultGridSize), m_i32EditFocus(kDefaultEditFocus),
	  m_i32Tool(LayoutToolArrow), m_pDeviceContext(nullptr), m_bShowWaveform(true), m_bLoop(false),
	  m_bMusicOn(true), m_pMergeTarget(nullptr), m_bSkipDuplicates(false), m_bAsSceneFile(false),
	  m_bUpdateBatchOpen(false), m_bUpdateBatchPending(false), m_ui32FrameCounter(0)
{
	make_contents();
	m_rSwatchSet.OpenDefaultProfiles(working_dir().c_str(), warn_through_host, m_pHost);
	const std::string sSwatches = m_pHost->GetSwatchPath();
	if (!sSwatches.empty())
		m_rSwatchSet.Load(sSwatches.c_str(), false);
	m_ui32FrameCounter = 0;
	if (!s_pActiveDoc)
		s_pActiveDoc = this;
}

CVilkoretDoc::~CVilkoretDoc()
{
	m_rUndoStack.Clear();
	m_rViewStates.clear();
	m_i32CurrentViewState = -1;
	release_block(m_pMainScene);
	m_pMainScene = nullptr;
	m_pCurrentScene = nullptr;
	release_block(m_pFileList);
	m_pFileList = nullptr;
	m_pHost->UnloadMusic();
	delete m_pDeviceContext;
	m_pDeviceContext = nullptr;
	m_rDemoInterface.set_scene(nullptr);
	m_rDemoInterface.set_file_list(nullptr);
	m_rDemoInterface.set_device_context(nullptr);
	if (s_pActiveDoc == this)
		s_pActiveDoc = nullptr;
}

void CVilkoretDoc::make_contents()
{
	m_pMainScene = SceneC::create_new();
	m_pMainScene->set_name(kszMainSceneName);
	m_pCurrentScene = m_pMainScene;
	m_pFileList = new FileListC;
	m_pDeviceContext = new DeviceContextC;
	m_rDemoInterface.set_scene(m_pMainScene);
	m_rDemoInterface.set_file_list(m_pFileList);
	m_rDemoInterface.set_device_context(m_pDeviceContext);
}

void CVilkoretDoc::release_contents()
{
	// The view states point at the scenes about to go.
	m_rViewStates.clear();
	m_i32CurrentViewState = -1;
	release_block(m_pMainScene);
	m_pMainScene = nullptr;
	m_pCurrentScene = nullptr;
	release_block(m_pFileList);
	m_pFileList = nullptr;
	m_bRowsValid = false;
	delete m_pDeviceContext;
	m_pDeviceContext = nullptr;
	m_pMergeTarget = nullptr;
}

bool CVilkoretDoc::DeleteContents()
{
	m_rUndoStack.Clear();
	release_contents();
	make_contents();
	m_bRowsValid = false;
	m_sComments = kszDefaultComments;
	m_sMusicPath.clear();
	m_pHost->UnloadMusic();
	m_rViewStates.clear();
	RebuildViewStates();
	return true;
}

GraphicsDeviceC* CVilkoretDoc::GetGraphicsDevice() const
{
	if (!m_pDeviceContext)
		return nullptr;
	return static_cast<GraphicsDeviceC*>(m_pDeviceContext->find_interface_by_super(SUPERCLASS_GRAPHICSDEVICE));
}

const wxFont* CVilkoretDoc::GetGuiFont()
{
	// Made on first use: a font needs the window system, which a document
	// that never had a view does not.
	if (!m_rGuiFont.IsOk()) {
		// Arial in a 12-pixel cell, variable pitch, Swiss; the lightest weight
		// asked for gives Arial's regular face.
		m_rGuiFont = wxFont(wxFontInfo(wxSize(0, 12)).FaceName("Arial").Family(wxFONTFAMILY_SWISS));
	}
	return &m_rGuiFont;
}

bool CVilkoretDoc::OnNewDocument()
{
	// The framework's part: an empty, unmodified document without a file.
	DeleteContents();
	Modify(false);
	if (GetDocumentManager()) {
		if (!wxDocument::OnNewDocument())
			return false;
	} else {
		SetDocumentSaved(false);
		SetFilename(wxEmptyString);
	}

	DeleteContents();
	// After the reset, so that what the sheet sets is kept.
	if (!m_bFirstNew)
		EditDemoProperties();

	if (!GetGraphicsDevice()) {
		GraphicsDeviceC* pDevice = create_graphics_device(m_pHost->GetPluginRegistry(), m_pHost->GetDefaultDeviceId());
		if (!pDevice) {
			m_pHost->MessageBox("Could not initialise graphics device (create).", "Error", kErrorBox);
		} else {
			const int iSetup = setup_device(pDevice, true, true);
			if (iSetup != SETUP_OK) {
				m_pHost->MessageBox(iSetup == SETUP_NO_VIEW ? "Could not initialise graphics device (view)."
															: "Could not initialise graphics device (init).",
					"Error", kErrorBox);
				pDevice->release();
				return false;
			}
			m_pDeviceContext->add_interface(pDevice);
		}
	}

	if (!m_bFirstNew)
		UpdateMainFrame(HINT_RESET, 0);
	m_bFirstNew = false;
	return true;
}

int CVilkoretDoc::setup_device(GraphicsDeviceC* pDevice, bool bInitFailureStops, bool bTestClientSize)
{
	wxWindow* pView = m_pHost->GetViewWindow();
	if (!pView)
		return SETUP_NO_VIEW;
	int iResult = SETUP_OK;
	if (!pDevice->init(nullptr, pView, DEVICE_WINDOW_ID, GRAPHICSDEVICE_WINDOW_CHILD, 0, 0, 0, &m_rDemoInterface)) {
		if (bInitFailureStops)
			return SETUP_INIT_FAILED;
		iResult = SETUP_INIT_FAILED;
	}
	if (DeviceInterfaceC* pGui = pDevice->get_interface(&SUPERCLASS_GUIDRAWINTERFACE))
		static_cast<GUIDrawInterfaceC*>(pGui)->set_font(GetGuiFont());
	if (DeviceInterfaceC* pInterface = pDevice->get_interface(&SUPERCLASS_VIEWPORT)) {
		ViewportInterfaceC* pViewport = static_cast<ViewportInterfaceC*>(pInterface);
		const BBox2C rVisible(Vector2C(-20, -20), Vector2C(680, 520));
		pViewport->set_visible_area(&rVisible);
		const BBox2C rLayout(Vector2C(0, 0), Vector2C((float)GetLayoutWidth(), (float)GetLayoutHeight()));
		pViewport->set_layout_rect(&rLayout);
	}
	int32_t i32Width = 0, i32Height = 0;
	m_pHost->GetViewClientSize(i32Width, i32Height);
	if (!bTestClientSize || (i32Width && i32Height))
		pDevice->set_size(0, 0, i32Width, i32Height);
	return iResult;
}

bool CVilkoretDoc::OnCloseDocument()
{
	DeleteContents();
	if (m_rSwatchSet.IsModified()
		&& m_pHost->MessageBox("The color swatch set has been changed.\n\nSave changes?", "Color Swatches not saved",
			   wxYES_NO | wxICON_QUESTION)
			== wxYES) {
		std::string sPath;
		if (m_pHost->PromptSaveFile(m_pHost->GetSwatchPath().c_str(), kszSwatchFilter, sPath)) {
			// A failed save keeps the old file; the user is told rather than
			// left believing the swatches were kept.
			if (m_rSwatchSet.Save(sPath.c_str()))
				m_pHost->SetSwatchPath(sPath.c_str());
			else
				m_pHost->MessageBox(m_rSwatchSet.GetLastError().c_str(), "Color Swatches not saved", kErrorBox);
		}
	}
	return wxDocument::OnCloseDocument();
}

void CVilkoretDoc::InitializeAll(uint32_t ui32Reason)
{
	if (!m_pCurrentScene || !m_pMainScene)
		return;
	TimeContextC rTime(m_pCurrentScene->get_bpm(), m_pCurrentScene->get_quarter_notes_per_beat(),
		m_pCurrentScene->get_edit_accuracy());
	rTime.set_frame_id((int32_t)m_ui32FrameCounter);
	m_pMainScene->initialize_effects(ui32Reason, m_pDeviceContext, &rTime);
	for (int32_t i = 0; i < m_pFileList->get_file_count(); i++) {
		FileHandleC* pHandle = m_pFileList->get_file(i);
		if (ImportableC* pImportable = pHandle ? pHandle->get_importable() : nullptr)
			pImportable->initialize(ui32Reason, m_pDeviceContext, &rTime);
	}
}

void CVilkoretDoc::EditDemoProperties()
{
	m_pHost->EditDemoProperties(this);
}

void CVilkoretDoc::OnLoop(wxCommandEvent&)
{
	m_bLoop = !m_bLoop;
}

void CVilkoretDoc::OnUpdateLoop(wxUpdateUIEvent& rEvent)
{
	rEvent.Check(m_bLoop);
}

void CVilkoretDoc::OnPlayMusic(wxCommandEvent&)
{
	m_bMusicOn = !m_bMusicOn;
	m_pHost->MuteMusic(!m_bMusicOn);
}

void CVilkoretDoc::OnUpdatePlayMusic(wxUpdateUIEvent& rEvent)
{
	rEvent.Check(m_bMusicOn);
}

// ---------------------------------------------------------------------------
// The native file

bool CVilkoretDoc::Save()
{
	if (!AlreadySaved() || GetFilename().empty())
		return SaveAs();
	return OnSaveDocument(GetFilename());
}

bool CVilkoretDoc::OnSaveDocument(const wxString& rPath)
{
	const std::string sPath(rPath.fn_str());
	SaveC rSave;
	if (rSave.open(sPath.c_str(), kaui8Signature, SIGNATURE_LENGTH) != IO_OK) {
		m_pHost->MessageBox("Cannot open file for output.", "Save Error", kErrorBox);
		return false;
	}
	const int iResult = SaveDemo(&rSave);
	// Only a complete file replaces the previous one.
	const uint32_t ui32Close = rSave.close();
	if (iResult != 0 || ui32Close != IO_OK) {
		m_pHost->MessageBox("Saving file failed.", "Save Error", kErrorBox);
		return false;
	}
	Modify(false);
	SetFilename(rPath, true);
	SetDocumentSaved(true);
	return true;
}

int CVilkoretDoc::SaveDemo(SaveC* pSave)
{
	pSave->begin_chunk(CHUNK_COMMENTS, FILE_VERSION);
	pSave->write_str(cut_text(m_sComments.c_str(), MAX_TEXT_BYTES).c_str());
	pSave->end_chunk();

	pSave->begin_chunk(CHUNK_SETTINGS, FILE_VERSION);
	if (m_bShowWaveform) {
		pSave->begin_chunk(CHUNK_SHOW_WAVEFORM, FILE_VERSION);
		pSave->end_chunk();
	}
	if (m_bShowRulers) {
		pSave->begin_chunk(CHUNK_SHOW_RULERS, FILE_VERSION);
		pSave->end_chunk();
	}
	pSave->begin_chunk(CHUNK_GRID, FILE_VERSION);
	pSave->write_u8(m_bShowGrid ? 1 : 0);
	pSave->write_u8(m_bSnapToGrid ? 1 : 0);
	pSave->write_i32(m_i32GridSize);
	pSave->end_chunk();
	pSave->end_chunk();

	pSave->begin_chunk(CHUNK_MUSIC, FILE_VERSION);
	pSave->write_str(cut_text(m_sMusicPath.c_str(), MAX_TEXT_BYTES).c_str());
	pSave->end_chunk();

	for (int32_t i = 0; i < m_pDeviceContext->get_interface_count(); i++) {
		DeviceInterfaceC* pDevice = m_pDeviceContext->get_interface(i);
		if (!pDevice)
			continue;
		const ClassIdC rId = pDevice->get_class_id();
		pSave->begin_chunk(CHUNK_DEVICE, FILE_VERSION);
		pSave->write_u32(rId.get_class_a());
		pSave->write_u32(rId.get_class_b());
		write_name(pSave, pDevice->get_class_name());
		pDevice->save(pSave);
		pSave->end_chunk();
	}

	// File parameters and file keys store these indices.
	const int32_t i32Files = m_pFileList->get_file_count();
	for (int32_t i = 0; i < i32Files; i++)
		m_pFileList->get_file(i)->set_id(i);
	for (int32_t i = 0; i < i32Files; i++) {
		FileHandleC* pHandle = m_pFileList->get_file(i);
		ImportableC* pImportable = pHandle->get_importable();
		int32_t i32Flags = pHandle->get_flags();
		// An entry without content is kept as a folder, so the indices after
		// it stay valid.
		if (!pImportable)
			i32Flags |= FILEHANDLE_FOLDER;
		// A parent that is no longer in the list is written as the root.
		int32_t i32Parent = -1;
		if (FileHandleC* pParent = pHandle->get_parent()) {
			const int32_t i32Id = pParent->get_id();
			if (i32Id >= 0 && i32Id < i32Files && m_pFileList->get_file(i32Id) == pParent)
				i32Parent = i32Id;
		}
		pSave->begin_chunk(CHUNK_FILE_ENTRY, FILE_VERSION);
		pSave->write_u32((uint32_t)i32Flags);
		pSave->write_i32(i32Parent);
		if (i32Flags & FILEHANDLE_FOLDER) {
			pSave->write_str(cut_text(pHandle->get_name(), MAX_FOLDER_NAME_BYTES).c_str());
		} else {
			const ClassIdC rId = pImportable->get_class_id();
			pSave->write_u32(rId.get_class_a());
			pSave->write_u32(rId.get_class_b());
			write_name(pSave, pImportable->get_class_name());
			pImportable->save(pSave);
		}
		pSave->end_chunk();
	}

	pSave->begin_chunk(CHUNK_MAIN_SCENE, FILE_VERSION);
	const uint32_t ui32Result = m_pMainScene->save(pSave);
	pSave->end_chunk();
	// Writes fail for good once one has failed, so this covers the whole file.
	return (int)(ui32Result != IO_OK ? ui32Result : pSave->get_error());
}

void CVilkoretDoc::show_load_failure(const LoadC& rLoad)
{
	std::string sText = "Loading file failed.\n\n";
	if (rLoad.get_message_count() > 0) {
		sText += "Following error occured:\n";
		for (uint32_t i = 0; i < rLoad.get_message_count(); i++) {
			sText += rLoad.get_message(i);
			sText += "\n";
		}
	}
	m_pHost->MessageBox(sText.c_str(), "Load Error", kErrorBox);
}

bool CVilkoretDoc::OnOpenDocument(const wxString& rPath)
{
	DeleteContents();
	m_rLoadMessages.clear();
	const std::string sPath(rPath.fn_str());
	LoadC rLoad(m_pHost->GetPluginRegistry());
	const uint32_t ui32Open = rLoad.open(sPath.c_str(), kaui8Signature, SIGNATURE_LENGTH);
	if (ui32Open != IO_OK) {
		m_pHost->MessageBox(ui32Open == IO_BADSIGNATURE ? "File is in wrong format." : "Cannot open file for input.",
			"Load Error", kErrorBox);
		return false;
	}
	const int iResult = LoadDemo(&rLoad, false);
	for (uint32_t i = 0; i < rLoad.get_message_count(); i++)
		m_rLoadMessages.push_back(rLoad.get_message(i));
	if (iResult == 0) {
		InvalidateRows();
		RebuildViewStates();
		UpdateMainFrame(HINT_RESET, 0);
		Modify(false);
		SetFilename(rPath, true);
		SetDocumentSaved(true);
		return true;
	}
	show_load_failure(rLoad);
	InvalidateRows();
	UpdateMainFrame(HINT_RESET, 0);
	return false;
}

bool CVilkoretDoc::MergeFile(const char* szPath, FileHandleC* pTargetFolder, bool bSkipDuplicates, bool bAsSceneFile)
{
	m_rLoadMessages.clear();
	LoadC rLoad(m_pHost->GetPluginRegistry());
	const uint32_t ui32Open = rLoad.open(szPath, kaui8Signature, SIGNATURE_LENGTH);
	if (ui32Open != IO_OK) {
		m_pHost->MessageBox(ui32Open == IO_BADSIGNATURE ? "File is in wrong format." : "Cannot open file for input.",
			"Load Error", kErrorBox);
		return false;
	}
	m_pMergeTarget = pTargetFolder;
	m_bSkipDuplicates = bSkipDuplicates;
	m_bAsSceneFile = bAsSceneFile;
	const int iResult = LoadDemo(&rLoad, true);
	for (uint32_t i = 0; i < rLoad.get_message_count(); i++)
		m_rLoadMessages.push_back(rLoad.get_message(i));
	if (iResult == 0) {
		// Merging cannot be undone; a merge that failed changed nothing, so
		// the history stays usable then.
		m_rUndoStack.Clear();
		InvalidateRows();
		RebuildViewStates();
		UpdateMainFrame(HINT_RESET, 0);
		SetModifiedFlag(true);
		return true;
	}
	show_load_failure(rLoad);
	InvalidateRows();
	UpdateMainFrame(HINT_RESET, 0);
	return false;
}

int CVilkoretDoc::LoadDemo(LoadC* pLoad, bool bMerge)
{
	m_pHost->SetDefaultDevice(kszOpenGLDeviceName, CLASS_OPENGL_DEVICE);

	LoadStateS rState(bMerge);
	if (bMerge) {
		// A snapshot shares the layers and keeps the values the merge may change.
		rState.m_pSceneBackup = static_cast<SceneC*>(m_pMainScene->clone());
		rState.m_i32Layers = m_pMainScene->get_layer_count();
		rState.m_i32Files = m_pFileList->get_file_count();
		rState.m_i32Devices = m_pDeviceContext->get_interface_count();
	}

	std::vector<char> rText(MAX_TEXT_BYTES + 1);
	uint32_t ui32Result = IO_OK;
	uint32_t ui32Code = pLoad->open_chunk();
	while (ui32Code == IO_OK) {
		const uint32_t ui32Id = pLoad->get_chunk_id();
		uint32_t r = IO_OK;
		if (pLoad->get_chunk_version() <= FILE_VERSION) {
			switch (ui32Id) {
			case CHUNK_COMMENTS:
				if (!bMerge) {
					r = pLoad->read_str(rText.data(), (uint32_t)rText.size());
					if (r == IO_OK)
						m_sComments = rText.data();
				}
				break;
			case CHUNK_SETTINGS:
				if (!bMerge)
					r = (uint32_t)LoadSettingsChunk(pLoad);
				break;
			case CHUNK_MUSIC:
				if (!bMerge) {
					r = pLoad->read_str(rText.data(), (uint32_t)rText.size());
					if (r == IO_OK)
						m_sMusicPath = rText.data();
				}
				break;
			case CHUNK_DEVICE:
				if (!bMerge)
					r = load_device_chunk(pLoad);
				break;
			case CHUNK_FILE_ENTRY:
				r = load_file_entry_chunk(pLoad, rState);
				break;
			case CHUNK_MAIN_SCENE:
				if (!bMerge)
					r = m_pMainScene->load_ex(pLoad, false);
				else if (m_bAsSceneFile)
					r = load_scene_file_chunk(pLoad, rState);
				else
					r = m_pMainScene->load_ex(pLoad, true);
				break;
			default:
				break;
			}
		}
		pLoad->close_chunk();
		if (r != IO_OK && r != IO_END) {
			ui32Result = r;
			break;
		}
		ui32Code = pLoad->open_chunk();
	}
	if (ui32Result == IO_OK && ui32Code != IO_END)
		ui32Result = ui32Code;

	if (ui32Result != IO_OK) {
		// A failed merge must not cost the user the document it was merged into.
		if (bMerge)
			roll_back_merge(rState);
		else
			DeleteContents();
		return (int)ui32Result;
	}
	finish_load(pLoad, rState);
	return 0;
}

int CVilkoretDoc::LoadSettingsChunk(LoadC* pLoad)
{
	m_bShowWaveform = false;
	m_bShowRulers = false;
	uint32_t ui32Code = pLoad->open_chunk();
	while (ui32Code == IO_OK) {
		uint32_t r = IO_OK;
		if (pLoad->get_chunk_version() <= FILE_VERSION) {
			switch (pLoad->get_chunk_id()) {
			case CHUNK_SHOW_WAVEFORM:
				m_bShowWaveform = true;
				break;
			case CHUNK_SHOW_RULERS:
				m_bShowRulers = true;
				break;
			case CHUNK_GRID: {
				uint8_t ui8Grid = 0, ui8Snap = 0;
				int32_t i32Size = 0;
				r = pLoad->read_u8(ui8Grid);
				if (r == IO_OK)
					r = pLoad->read_u8(ui8Snap);
				if (r == IO_OK)
					r = pLoad->read_i32(i32Size);
				if (r == IO_OK) {
					m_bShowGrid = ui8Grid != 0;
					m_bSnapToGrid = ui8Snap != 0;
					// The grid is drawn and snapped to in steps of this size: a
					// step that is not positive keeps the current one.
					if (i32Size > 0)
						m_i32GridSize = i32Size;
				}
				break;
			}
			default:
				break;
			}
		}
		pLoad->close_chunk();
		if (r != IO_OK && r != IO_END)
			return (int)r;
		ui32Code = pLoad->open_chunk();
	}
	return ui32Code == IO_END ? 0 : (int)ui32Code;
}

uint32_t CVilkoretDoc::load_device_chunk(LoadC* pLoad)
{
	uint32_t ui32ClassA = 0, ui32ClassB = 0;
	std::vector<char> rName(MAX_TEXT_BYTES + 1);
	uint32_t r = read_class_header(pLoad, ui32ClassA, ui32ClassB, rName);
	if (r != IO_OK)
		return r;
	GraphicsDeviceC* pDevice = create_graphics_device(pLoad->get_class_registry(), ClassIdC(ui32ClassA, ui32ClassB));
	if (!pDevice) {
		pLoad->add_message(
			cannot_create_text("- Device driver: Device driver ", rName.data(), ui32ClassA, ui32ClassB).c_str());
		return IO_READERROR;
	}
	// A document keeps at most one graphics device.
	if (GetGraphicsDevice()) {
		pDevice->release();
		return IO_OK;
	}
	r = pDevice->load(pLoad);
	if (r != IO_OK && r != IO_END) {
		pDevice->release();
		return r;
	}
	m_pDeviceContext->add_interface(pDevice);
	return IO_OK;
}

uint32_t CVilkoretDoc::load_file_entry_chunk(LoadC* pLoad, LoadStateS& rState)
{
	uint32_t ui32Flags = 0;
	int32_t i32Parent = -1;
	uint32_t r = IO_OK;
	std::vector<char> rText(MAX_TEXT_BYTES + 1);
	if (pLoad->get_chunk_version() == FILE_VERSION) {
		r = pLoad->read_u32(ui32Flags);
		if (r == IO_OK)
			r = pLoad->read_i32(i32Parent);
		if (r != IO_OK)
			return r;
		if (ui32Flags & FILEHANDLE_FOLDER) {
			r = pLoad->read_str(rText.data(), (uint32_t)rText.size());
			if (r != IO_OK)
				return r;
			FileHandleC* pFolder = m_pFileList->add_folder(rText.data(), nullptr);
			pFolder->set_flags((int32_t)ui32Flags);
			pFolder->set_parent_index(i32Parent);
			rState.m_rTable.push_back(pFolder);
			rState.m_rOwnSlots.push_back(true);
			return IO_OK;
		}
	}

	uint32_t ui32ClassA = 0, ui32ClassB = 0;
	r = read_class_header(pLoad, ui32ClassA, ui32ClassB, rText);
	if (r != IO_OK)
		return r;
	ImportableC* pImportable = create_importable(pLoad->get_class_registry(), ClassIdC(ui32ClassA, ui32ClassB));
	if (!pImportable) {
		pLoad->add_message(
			cannot_create_text("- Load File: Importable ", rText.data(), ui32ClassA, ui32ClassB).c_str());
		return IO_READERROR;
	}
	const uint32_t ui32FirstPatch = pLoad->get_file_handle_patch_count();
	r = pImportable->load(pLoad);
	if (r != IO_OK && r != IO_END) {
		rState.m_rDeadPatches.emplace_back(ui32FirstPatch, pLoad->get_file_handle_patch_count());
		pImportable->release();
		return r;
	}
	if (rState.m_bMerge && m_bSkipDuplicates) {
		if (FileHandleC* pExisting = m_pFileList->find_file_by_importable(pImportable)) {
			rState.m_rDeadPatches.emplace_back(ui32FirstPatch, pLoad->get_file_handle_patch_count());
			pImportable->release();
			// The merged scene uses the equal file the document already has,
			// which stays where it is.
			rState.m_rTable.push_back(pExisting);
			rState.m_rOwnSlots.push_back(false);
			return IO_OK;
		}
	}
	FileHandleC* pHandle = m_pFileList->add_file(pImportable, nullptr);
	pHandle->set_flags((int32_t)ui32Flags);
	pHandle->set_parent_index(i32Parent);
	rState.m_rTable.push_back(pHandle);
	rState.m_rOwnSlots.push_back(true);
	return IO_OK;
}

uint32_t CVilkoretDoc::load_scene_file_chunk(LoadC* pLoad, LoadStateS&)
{
	PluginClassRegistryC* pRegistry = pLoad->get_class_registry();
	ImportableC* pImportable = create_importable(pRegistry, CLASS_SCENE_IMPORT);
	SceneC* pScene = scene_of(pImportable);
	if (!pScene) {
		release_block(pImportable);
		pLoad->add_message(cannot_create_text("- Load File: Importable ", "Scene", CLASS_SCENE_IMPORT.get_class_a(),
			CLASS_SCENE_IMPORT.get_class_b())
							   .c_str());
		return IO_READERROR;
	}
	FileHandleC* pHandle = m_pFileList->add_file(pImportable, nullptr);
	TimeContextC rTime(m_pCurrentScene->get_bpm(), m_pCurrentScene->get_quarter_notes_per_beat(),
		m_pCurrentScene->get_edit_accuracy());
	ImportInterfaceC rInterface(m_pDeviceContext, &rTime, m_pFileList, pRegistry, pHandle);
	if (!pImportable->create_file(&rInterface)) {
		m_pFileList->remove_file(pHandle);
		pImportable->release();
		pHandle->release();
		return IO_OK;
	}
	return pScene->load_ex(pLoad, false);
}

void CVilkoretDoc::roll_back_merge(LoadStateS& rState)
{
	// Nothing the merge took out of the document may go to an undo record.
	UndoC* pSceneUndo = m_pMainScene->get_undo();
	m_pMainScene->set_undo(nullptr);
	for (int32_t i = m_pMainScene->get_layer_count() - 1; i >= rState.m_i32Layers; i--) {
		LayerC* pLayer = m_pMainScene->get_layer(i);
		m_pMainScene->delete_layer(i);
		release_block(pLayer);
	}
	if (rState.m_pSceneBackup)
		m_pMainScene->restore(rState.m_pSceneBackup);
	m_pMainScene->set_undo(pSceneUndo);

	UndoC* pListUndo = m_pFileList->get_undo();
	m_pFileList->set_undo(nullptr);
	for (int32_t i = m_pFileList->get_file_count() - 1; i >= rState.m_i32Files; i--) {
		FileHandleC* pHandle = m_pFileList->get_file(i);
		ImportableC* pImportable = pHandle->get_importable();
		m_pFileList->remove_file_at(i);
		release_block(pImportable);
		release_block(pHandle);
	}
	m_pFileList->set_undo(pListUndo);
}

void CVilkoretDoc::resolve_parents(LoadC* pLoad, LoadStateS& rState)
{
	const int32_t n = (int32_t)rState.m_rTable.size();
	auto own = [&](int32_t i) { return rState.m_rOwnSlots[i] && rState.m_rTable[i]; };
	auto report = [&](int32_t i) {
		char szText[96];
		snprintf(szText, sizeof(szText), "Load Doc: File entry %d has an invalid parent folder.", i);
		pLoad->add_message(szText);
	};

	// A parent must be a folder read from this file, not the entry itself.
	std::vector<int32_t> rParent(n, -1);
	for (int32_t i = 0; i < n; i++) {
		if (!own(i))
			continue;
		const int32_t p = rState.m_rTable[i]->get_parent_index();
		if (p == -1)
			continue;
		if (p < 0 || p >= n || p == i || !own(p) || !(rState.m_rTable[p]->get_flags() & FILEHANDLE_FOLDER)) {
			report(i);
			continue;
		}
		rParent[i] = p;
	}
	// Walking up must reach the root: each loop is cut at the entry that
	// closes it.
	std::vector<uint8_t> rVisit(n, 0);  // 0 not seen, 1 on the current walk, 2 done
	std::vector<int32_t> rWalk;
	for (int32_t i = 0; i < n; i++) {
		if (!own(i) || rVisit[i])
			continue;
		rWalk.clear();
		int32_t c = i;
		while (c != -1 && rVisit[c] == 0) {
			rVisit[c] = 1;
			rWalk.push_back(c);
			c = rParent[c];
		}
		if (c != -1 && rVisit[c] == 1) {
			report(rWalk.back());
			rParent[rWalk.back()] = -1;
		}
		for (int32_t k : rWalk)
			rVisit[k] = 2;
	}

	// The merge target must be one of the document's folders.
	FileHandleC* pRoot = nullptr;
	if (rState.m_bMerge && m_pMergeTarget) {
		for (int32_t i = 0; i < rState.m_i32Files; i++) {
			FileHandleC* pHandle = m_pFileList->get_file(i);
			if (pHandle == m_pMergeTarget && (pHandle->get_flags() & FILEHANDLE_FOLDER))
				pRoot = pHandle;
		}
	}
	for (int32_t i = 0; i < n; i++) {
		if (own(i))
			rState.m_rTable[i]->set_parent(rParent[i] == -1 ? pRoot : rState.m_rTable[rParent[i]]);
	}
}

void CVilkoretDoc::finish_load(LoadC* pLoad, LoadStateS& rState)
{
	resolve_parents(pLoad, rState);
	for (int32_t i = 0; i < m_pFileList->get_file_count(); i++)
		m_pFileList->get_file(i)->set_parent_index(-1);

	const uint32_t ui32Patches = pLoad->get_file_handle_patch_count();
	for (uint32_t i = 0; i < ui32Patches; i++) {
		bool bDead = false;
		for (const auto& rRange : rState.m_rDeadPatches)
			bDead = bDead || (i >= rRange.first && i < rRange.second);
		if (bDead)
			continue;
		const int32_t i32Index = pLoad->get_file_handle_patch_index(i);
		// A file key without a file stores -1.
		if (i32Index < 0 || i32Index >= (int32_t)rState.m_rTable.size())
			continue;
		FileHandleC* pHandle = rState.m_rTable[i32Index];
		// A folder is no file to draw or play.
		if (pHandle && !(pHandle->get_flags() & FILEHANDLE_FOLDER))
			*pLoad->get_file_handle_patch_location(i) = pHandle;
		else
			pLoad->add_message(kszPatchFailed);
	}

	if (!GetGraphicsDevice()) {
		if (GraphicsDeviceC* pDevice = create_graphics_device(pLoad->get_class_registry(), CLASS_OPENGL_DEVICE))
			m_pDeviceContext->add_interface(pDevice);
		else
			pLoad->add_message("Load Doc: Could not initialise graphics device.");
	}
	// A merge leaves the device the document already has alone: it lives in
	// its window already.
	const int32_t i32First = rState.m_bMerge ? rState.m_i32Devices : 0;
	for (int32_t i = i32First; i < m_pDeviceContext->get_interface_count(); i++) {
		DeviceInterfaceC* pInterface = m_pDeviceContext->get_interface(i);
		if (!pInterface || pInterface->get_super_class_id() != SUPERCLASS_GRAPHICSDEVICE)
			continue;
		const int iSetup = setup_device(static_cast<GraphicsDeviceC*>(pInterface), false, false);
		if (iSetup == SETUP_NO_VIEW)
			pLoad->add_message("Load Doc: Could not initialise graphics device (view).");
		else if (iSetup == SETUP_INIT_FAILED)
			pLoad->add_message("Load Doc: Could not initialise graphics device (init).");
	}

	InitializeAll(INIT_LOADED);
	UpdateFileReferences();

	if (m_sMusicPath.empty())
		m_pHost->UnloadMusic();
	else if (!m_pHost->LoadMusic(m_sMusicPath.c_str()))
		pLoad->add_message("Load Doc: Could not load music file.");
}

// ---------------------------------------------------------------------------
// Settings, view states and refreshing

int32_t CVilkoretDoc::GetLayoutWidth() const
{
	return m_pCurrentScene ? m_pCurrentScene->get_width() : 0;
}

int32_t CVilkoretDoc::GetLayoutHeight() const
{
	return m_pCurrentScene ? m_pCurrentScene->get_height() : 0;
}

void CVilkoretDoc::SetCurrentTime(int32_t i32Ticks)
{
	if (m_pCurrentScene)
		m_pCurrentScene->set_current_time(i32Ticks);
}

int32_t CVilkoretDoc::GetCurrentTime() const
{
	return m_pCurrentScene ? m_pCurrentScene->get_current_time() : 0;
}

void CVilkoretDoc::find_viewport_size(int32_t& i32Width, int32_t& i32Height) const
{
	i32Width = kDefaultViewportWidth;
	i32Height = kDefaultViewportHeight;
	GraphicsDeviceC* pDevice = GetGraphicsDevice();
	if (!pDevice)
		return;
	if (DeviceInterfaceC* pInterface = pDevice->get_interface(&SUPERCLASS_VIEWPORT)) {
		ViewportInterfaceC* pViewport = static_cast<ViewportInterfaceC*>(pInterface);
		i32Width = pViewport->get_width();
		i32Height = pViewport->get_height();
	}
}

void CVilkoretDoc::RebuildViewStates()
{
	std::vector<SceneC*> rScenes;
	if (m_pMainScene)
		rScenes.push_back(m_pMainScene);
	for (int32_t i = 0; m_pFileList && i < m_pFileList->get_file_count(); i++) {
		FileHandleC* pHandle = m_pFileList->get_file(i);
		if (SceneC* pScene = scene_of(pHandle ? pHandle->get_importable() : nullptr))
			rScenes.push_back(pScene);
	}

	for (int32_t i = (int32_t)m_rViewStates.size() - 1; i >= 0; i--) {
		bool bFound = false;
		for (size_t k = 0; k < rScenes.size(); k++) {
			if (rScenes[k] == m_rViewStates[i].m_pScene) {
				rScenes.erase(rScenes.begin() + k);
				bFound = true;
				break;
			}
		}
		if (!bFound)
			m_rViewStates.erase(m_rViewStates.begin() + i);
	}

	int32_t i32Width = 0, i32Height = 0;
	find_viewport_size(i32Width, i32Height);
	for (SceneC* pScene : rScenes) {
		SceneViewState rState;
		rState.m_pScene = pScene;
		rState.m_i32TimelineScroll = 0;
		rState.m_rViewRect.min = Vector2C((float)pScene->get_width() * 0.5f - (float)(i32Width / 2),
			(float)pScene->get_height() * 0.5f - (float)(i32Height / 2));
		rState.m_rViewRect.max = rState.m_rViewRect.min + Vector2C((float)i32Width, (float)i32Height);
		m_rViewStates.push_back(rState);
	}

	// A current scene that is gone (its file was removed) must not be
	// edited further: the main scene takes its place.
	bool bFound = false;
	for (const SceneViewState& rState : m_rViewStates)
		bFound = bFound || rState.m_pScene == m_pCurrentScene;
	if (!bFound)
		m_pCurrentScene = m_pMainScene;
	m_i32CurrentViewState = -1;
	for (size_t i = 0; i < m_rViewStates.size(); i++) {
		if (m_rViewStates[i].m_pScene == m_pCurrentScene)
			m_i32CurrentViewState = (int32_t)i;
	}
}

SceneC* CVilkoretDoc::GetViewStateScene(int32_t i) const
{
	if (i < 0 || i >= (int32_t)m_rViewStates.size())
		return m_pMainScene;
	return m_rViewStates[i].m_pScene;
}

void CVilkoretDoc::SelectViewState(int32_t i)
{
	if (i >= 0 && i < (int32_t)m_rViewStates.size()) {
		m_i32CurrentViewState = i;
		m_pCurrentScene = m_rViewStates[i].m_pScene;
	} else {
		m_i32CurrentViewState = -1;
		m_pCurrentScene = m_pMainScene;
	}
	InvalidateRows();
}

int32_t CVilkoretDoc::GetTimelineScroll() const
{
	if (m_i32CurrentViewState < 0 || m_i32CurrentViewState >= (int32_t)m_rViewStates.size())
		return 0;
	return m_rViewStates[m_i32CurrentViewState].m_i32TimelineScroll;
}

void CVilkoretDoc::SetTimelineScroll(int32_t i32Scroll)
{
	if (m_i32CurrentViewState >= 0 && m_i32CurrentViewState < (int32_t)m_rViewStates.size())
		m_rViewStates[m_i32CurrentViewState].m_i32TimelineScroll = i32Scroll;
}

BBox2C CVilkoretDoc::GetViewRect() const
{
	if (m_i32CurrentViewState < 0 || m_i32CurrentViewState >= (int32_t)m_rViewStates.size())
		return BBox2C(Vector2C(0, 0), Vector2C(10, 0));
	return m_rViewStates[m_i32CurrentViewState].m_rViewRect;
}

void CVilkoretDoc::SetViewRect(const BBox2C& rRect)
{
	if (m_i32CurrentViewState >= 0 && m_i32CurrentViewState < (int32_t)m_rViewStates.size())
		m_rViewStates[m_i32CurrentViewState].m_rViewRect = rRect;
}

void CVilkoretDoc::ResizeViewRects(const Vector2C& rFactor)
{
	for (SceneViewState& rState : m_rViewStates) {
		BBox2C& rRect = rState.m_rViewRect;
		const float dx = rFactor.x * std::fabs(rRect.max.x - rRect.min.x);
		const float dy = rFactor.y * std::fabs(rRect.max.y - rRect.min.y);
		rRect.min = rRect.min - Vector2C(dx, dy);
		rRect.max = rRect.max + Vector2C(dx, dy);
	}
}

void CVilkoretDoc::SetTool(int32_t i32Tool)
{
	m_i32Tool = i32Tool;
	UpdateMainFrame(HINT_REPAINT, 0);
}

void CVilkoretDoc::UpdateMainFrame(int32_t i32Hint, int32_t i32Skip)
{
	m_pHost->RefreshMainFrame(i32Hint, i32Skip);
}

void CVilkoretDoc::NotifySelectionChanged()
{
	UpdateMainFrame(HINT_REBUILD, 0);
}

void CVilkoretDoc::OnParamChanged(int32_t i32Result)
{
	if (i32Result != 1)
		return;
	if (m_bUpdateBatchOpen) {
		m_bUpdateBatchPending = true;
		return;
	}
	InvalidateRows();
	UpdateMainFrame(HINT_RELOAD, 0);
}

void CVilkoretDoc::BeginUpdateBatch()
{
	m_bUpdateBatchOpen = true;
}

void CVilkoretDoc::EndUpdateBatch()
{
	m_bUpdateBatchOpen = false;
	if (m_bUpdateBatchPending) {
		InvalidateRows();
		UpdateMainFrame(HINT_RELOAD, 0);
	}
	m_bUpdateBatchPending = false;
}

void CVilkoretDoc::UpdateFileReferences()
{
	const int32_t i32Files = m_pFileList->get_file_count();
	for (int32_t i = 0; i < i32Files; i++)
		m_pFileList->get_file(i)->reset_refs();
	for (int32_t i = 0; i < i32Files; i++) {
		ImportableC* pImportable = m_pFileList->get_file(i)->get_importable();
		if (!pImportable)
			continue;
		const int32_t i32Refs = pImportable->get_reference_file_count();
		for (int32_t k = 0; k < i32Refs; k++) {
			if (FileHandleC* pFile = pImportable->get_reference_file(k))
				pFile->add_ref();
		}
	}
	for (int32_t l = 0; l < m_pMainScene->get_layer_count(); l++) {
		LayerC* pLayer = m_pMainScene->get_layer(l);
		for (int32_t e = 0; pLayer && e < pLayer->get_effect_count(); e++) {
			EffectC* pEffect = pLayer->get_effect(e);
			for (int32_t g = 0; pEffect && g < pEffect->get_gizmo_count(); g++) {
				GizmoC* pGizmo = pEffect->get_gizmo(g);
				for (int32_t p = 0; pGizmo && p < pGizmo->get_param_count(); p++) {
					ParamC* pParam = pGizmo->get_param(p);
					if (pParam && pParam->get_type() == PARAM_TYPE_FILE)
						static_cast<FileParamC*>(pParam)->add_references();
				}
			}
		}
	}
}

void CVilkoretDoc::SetupImportInterface(ImportInterfaceC* pInterface)
{
	wxConfigBase* pConfig = wxConfigBase::Get();
	if (pConfig) {
		const long lCount = pConfig->ReadLong("/CommonDirs/DirCount", 0);
		for (long i = 0; i < lCount; i++) {
			const wxString sDir = pConfig->Read(wxString::Format("/CommonDirs/Dir%03ld", i), wxString());
			pInterface->add_search_path(sDir.utf8_str());
		}
	}
	// The colour dialog comes with the dialogs; until its class exists
	// importables get none.
	PluginClassRegistryC* pRegistry = m_pHost->GetPluginRegistry();
	if (pRegistry && pRegistry->find_classdesc(CLASS_COLOR_COMMON_DIALOG)) {
		if (DataBlockC* pDialog = pRegistry->create_class(CLASS_COLOR_COMMON_DIALOG))
			pInterface->add_common_dialog(static_cast<CommonDialogC*>(pDialog));
	}
}

TimeBase CVilkoretDoc::GetTimeBase() const
{
	if (!m_pCurrentScene)
		return TimeBase();
	return TimeBase(m_pCurrentScene->get_bpm(), m_pCurrentScene->get_quarter_notes_per_beat(),
		m_pCurrentScene->get_beats_per_measure(), m_pCurrentScene->get_edit_accuracy(),
		m_pCurrentScene->get_duration());
}
