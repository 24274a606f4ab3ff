/*
 * Builds and tears down the document's contents and its graphics device. make_contents creates the
 * main scene, the file list and the device context together and points the demo interface at them;
 * release_contents releases them together. DeleteContents resets everything to a fresh demo: it
 * clears the undo history, rebuilds the contents and restores the default row height, comments and
 * music. OnNewDocument resets before and after the framework's own step, then makes sure the
 * context holds a graphics device of the default class, set up in the host's view. The first
 * document constructed becomes the one GetActiveDoc returns until it is destroyed.
 */
#include "app/CVilkoretDoc.h"

#include <unistd.h>

#include <cstdlib>

#include <wx/defs.h>

#include "app/CAppServices.h"
#include "app/CDocumentHost.h"
#include "app/DocumentClasses.h"
#include "app/KeySelectionC.h"
#include "sdk/DeviceContextC.h"
#include "sdk/FileHandleC.h"
#include "sdk/FileListC.h"
#include "sdk/GUIDrawInterfaceC.h"
#include "sdk/GraphicsDeviceC.h"
#include "sdk/ImportableC.h"
#include "sdk/SceneC.h"
#include "sdk/TimeContextC.h"
#include "sdk/Vector2C.h"
#include "sdk/ViewportInterfaceC.h"

// The document's lifecycle: construction, New, Close and the graphics
// device's set-up. The file, view-state, refresh and music operations are in
// files of their own.

wxIMPLEMENT_DYNAMIC_CLASS(CVilkoretDoc, wxDocument);

// Loop toggles m_bLoop, and both update handlers set their menu item's check mark from the
// document's flag.
wxBEGIN_EVENT_TABLE(CVilkoretDoc, wxDocument)
	EVT_MENU(ID_LOOP, CVilkoretDoc::OnLoop)
	EVT_UPDATE_UI(ID_LOOP, CVilkoretDoc::OnUpdateLoop)
	EVT_MENU(ID_PLAY_MUSIC, CVilkoretDoc::OnPlayMusic)
	EVT_UPDATE_UI(ID_PLAY_MUSIC, CVilkoretDoc::OnUpdatePlayMusic)
wxEND_EVENT_TABLE()

namespace {

// Set by the first constructed document while it is null, and cleared only by that same document's
// destructor.
CVilkoretDoc* s_pActiveDoc = nullptr;

const char* const kszMainSceneName = "Main Scene";
const char* const kszDefaultComments = "Made in Qurno Vilkoret";
const int32_t kRowHeight = 16;

// getcwd with a null buffer and size 0 allocates the string, so it is copied and then freed; "."
// is used when getcwd fails.
std::string working_dir()
{
	std::string sDir = ".";
	if (char* szCwd = getcwd(nullptr, 0)) {
		sDir = szCwd;
		free(szCwd);
	}
	return sDir;
}

// The swatch set's warning callback: pUser must be the CDocumentHost passed alongside it, as the
// constructor does with m_pHost.
void warn_through_host(const char* szText, const char* szCaption, void* pUser)
{
	static_cast<CDocumentHost*>(pUser)->MessageBox(szText, szCaption, wxOK | wxICON_WARNING);
}

}

CVilkoretDoc* GetActiveDoc()
{
	return s_pActiveDoc;
}

// The nulls are replaced by the application's host and services in the other constructor.
CVilkoretDoc::CVilkoretDoc() : CVilkoretDoc(nullptr, nullptr)
{
}

CVilkoretDoc::CVilkoretDoc(CDocumentHost* pHost, CAppServices* pServices)
	: m_pHost(pHost ? pHost : CDocumentHost::GetApplicationHost()),
	  m_pServices(pServices ? pServices : CAppServices::GetApplicationServices()), m_i32CurrentViewState(-1),
	  m_pMainScene(nullptr), m_pCurrentScene(nullptr), m_i32RowsHeight(0), m_i32RowHeight(kRowHeight), m_bRowsValid(false),
	  m_pFileList(nullptr), m_bFirstNew(true), m_i32EditFocus(EditFocusLayout), m_pKeySelection(nullptr),
	  m_i32Tool(LayoutToolArrow), m_pDeviceContext(nullptr), m_bLoop(false),
	  m_bMusicOn(true), m_bUpdateBatchOpen(false), m_bUpdateBatchPending(false), m_ui32FrameCounter(0)
{
	m_rFileSettings.m_sComments = kszDefaultComments;
	// The contents come first, so the key selection below is made on a document that already has a
	// scene.
	make_contents();
	m_pKeySelection = new KeySelectionC(this);
	// Default swatch profiles are opened from the working directory, with warnings shown through
	// the host. A swatch file set in the services is then loaded on top, unless its path is empty.
	m_rSwatchSet.OpenDefaultProfiles(working_dir().c_str(), warn_through_host, m_pHost);
	const std::string sSwatches = m_pServices->GetSwatchPath();
	if (!sSwatches.empty())
		m_rSwatchSet.Load(sSwatches.c_str(), false);
	m_ui32FrameCounter = 0;
	if (!s_pActiveDoc)
		s_pActiveDoc = this;
}

CVilkoretDoc::~CVilkoretDoc()
{
	// The undo records are deleted first, while the scene and the file list they were made on
	// still exist.
	m_rUndoStack.Clear();
	release_block(m_pKeySelection);
	m_pKeySelection = nullptr;
	m_rClipboard.clear();
	m_rRows.clear();
	m_rViewStates.clear();
	m_i32CurrentViewState = -1;
	release_block(m_pMainScene);
	m_pMainScene = nullptr;
	m_pCurrentScene = nullptr;
	release_block(m_pFileList);
	m_pFileList = nullptr;
	UnloadMusic();
	delete m_pDeviceContext;
	m_pDeviceContext = nullptr;
	// The demo interface is left pointing at nothing, because its scene, list and context have
	// been released above.
	m_rDemoInterface.set_scene(nullptr);
	m_rDemoInterface.set_file_list(nullptr);
	m_rDemoInterface.set_device_context(nullptr);
	if (s_pActiveDoc == this)
		s_pActiveDoc = nullptr;
}

void CVilkoretDoc::make_contents()
{
	// The previous scene, list and context must already be released by release_contents, because
	// these pointers are overwritten.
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
	// The demo interface is not cleared here; make_contents re-points it right after in
	// DeleteContents.
	release_block(m_pMainScene);
	m_pMainScene = nullptr;
	m_pCurrentScene = nullptr;
	release_block(m_pFileList);
	m_pFileList = nullptr;
	InvalidateRows();
	delete m_pDeviceContext;
	m_pDeviceContext = nullptr;
}

bool CVilkoretDoc::DeleteContents()
{
	// History goes before the contents it refers to. A reset therefore can never be undone.
	m_rUndoStack.Clear();
	release_contents();
	make_contents();
	m_i32RowsHeight = 0;
	m_i32RowHeight = kRowHeight;
	InvalidateRows();
	m_rFileSettings.m_sComments = kszDefaultComments;
	m_rFileSettings.m_sMusicPath.clear();
	UnloadMusic();
	m_rViewStates.clear();
	// The view states are rebuilt for the new main scene after release_contents cleared them.
	RebuildViewStates();
	return true;
}

GraphicsDeviceC* CVilkoretDoc::GetGraphicsDevice() const
{
	if (!m_pDeviceContext)
		return nullptr;
	// The device is found among the context's interfaces by the graphics-device superclass, and is
	// null when there is no such interface.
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

void CVilkoretDoc::forget_previous_demo()
{
	// The clipboard's copies may point at files of the list about to go,
	// and the selection's rows into its scenes.
	m_rClipboard.clear();
	m_pKeySelection->clear();
}

bool CVilkoretDoc::OnNewDocument()
{
	forget_previous_demo();
	// The framework's part: an empty, unmodified document without a file.
	DeleteContents();
	Modify(false);
	// A document made without a document manager resets its file name and saved flag itself
	// instead of through the base class.
	if (GetDocumentManager()) {
		if (!wxDocument::OnNewDocument())
			return false;
	} else {
		SetDocumentSaved(false);
		SetFilename(wxEmptyString);
	}

	// A second reset, after the framework's step and before the properties sheet.
	DeleteContents();
	// After the reset, so that what the sheet sets is kept.
	if (!m_bFirstNew)
		EditDemoProperties();

	// A device already in the context is kept. A failed set-up makes New fail.
	if (!create_default_device())
		return false;

	// The start-up New, when m_bFirstNew is still true, shows no properties sheet and sends no
	// HINT_RESET refresh.
	if (!m_bFirstNew)
		UpdateMainFrame(HINT_RESET, 0);
	m_bFirstNew = false;
	return true;
}

bool CVilkoretDoc::create_default_device()
{
	// A device that cannot be created still lets New succeed, only with the box shown. A device
	// that is created but fails its set-up is released, and false is returned.
	if (GetGraphicsDevice())
		return true;
	GraphicsDeviceC* pDevice = create_graphics_device(m_pServices->GetPluginRegistry(), m_pServices->GetDefaultDeviceId());
	if (!pDevice) {
		m_pHost->MessageBox("Could not initialise graphics device (create).", "Error", kErrorBox);
		return true;
	}
	// A failed init stops the set-up. A zero-sized client area leaves the device's size unset.
	const int iSetup = setup_device(pDevice, true, true);
	if (iSetup != SETUP_OK) {
		m_pHost->MessageBox(iSetup == SETUP_NO_VIEW ? "Could not initialise graphics device (view)."
													: "Could not initialise graphics device (init).",
			"Error", kErrorBox);
		pDevice->release();
		return false;
	}
	// Only a device whose set-up succeeded joins the context.
	m_pDeviceContext->add_interface(pDevice);
	return true;
}

int CVilkoretDoc::setup_device(GraphicsDeviceC* pDevice, bool bInitFailureStops, bool bTestClientSize)
{
	wxWindow* pView = m_pHost->GetViewWindow();
	if (!pView)
		return SETUP_NO_VIEW;
	int iResult = SETUP_OK;
	// When bInitFailureStops is false, a failed init still gets the font, the viewport areas and
	// the size, and SETUP_INIT_FAILED is returned at the end.
	if (!pDevice->init(nullptr, pView, ID_DEVICE_WINDOW, GRAPHICSDEVICE_WINDOW_CHILD, 0, 0, 0, &m_rDemoInterface)) {
		if (bInitFailureStops)
			return SETUP_INIT_FAILED;
		iResult = SETUP_INIT_FAILED;
	}
	if (DeviceInterfaceC* pGui = pDevice->get_interface(&SUPERCLASS_GUIDRAWINTERFACE))
		static_cast<GUIDrawInterfaceC*>(pGui)->set_font(GetGuiFont());
	if (DeviceInterfaceC* pInterface = pDevice->get_interface(&SUPERCLASS_VIEWPORT)) {
		ViewportInterfaceC* pViewport = static_cast<ViewportInterfaceC*>(pInterface);
		// The visible area is fixed; the layout rectangle spans the current layout width and
		// height.
		const BBox2C rVisible(Vector2C(-20, -20), Vector2C(680, 520));
		pViewport->set_visible_area(&rVisible);
		const BBox2C rLayout(Vector2C(0, 0), Vector2C((float)GetLayoutWidth(), (float)GetLayoutHeight()));
		pViewport->set_layout_rect(&rLayout);
	}
	int32_t i32Width = 0, i32Height = 0;
	m_pHost->GetViewClientSize(i32Width, i32Height);
	// With bTestClientSize, a 0×300 client area sets no size, and the device keeps its previous
	// one.
	if (!bTestClientSize || (i32Width && i32Height))
		pDevice->set_size(0, 0, i32Width, i32Height);
	return iResult;
}

bool CVilkoretDoc::OnCloseDocument()
{
	// The contents are reset before the swatch question. The swatch set is not reset and is saved
	// to its own file.
	DeleteContents();
	if (m_rSwatchSet.IsModified()
		&& m_pHost->MessageBox("The color swatch set has been changed.\n\nSave changes?", "Color Swatches not saved",
			   wxYES_NO | wxICON_QUESTION)
			== wxYES) {
		std::string sPath;
		if (m_pHost->PromptSaveFile(m_pServices->GetSwatchPath().c_str(), ColorSwatchSet::kszFileFilter, sPath)) {
			// A failed save keeps the old file; the user is told rather than
			// left believing the swatches were kept.
			if (m_rSwatchSet.Save(sPath.c_str()))
				m_pServices->SetSwatchPath(sPath.c_str());
			else
				m_pHost->MessageBox(m_rSwatchSet.GetLastError().c_str(), "Color Swatches not saved", kErrorBox);
		}
	}
	// The base close runs whatever the swatch answer or save result was.
	return wxDocument::OnCloseDocument();
}

void CVilkoretDoc::InitializeAll(uint32_t ui32Reason)
{
	if (!m_pCurrentScene || !m_pMainScene)
		return;
	// One time context, using the current scene's timing and the frame counter, serves both the
	// main scene's effects and every importable. Handles without an importable are skipped.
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

void CVilkoretDoc::OnUpdatePlayMusic(wxUpdateUIEvent& rEvent)
{
	rEvent.Check(m_bMusicOn);
}
