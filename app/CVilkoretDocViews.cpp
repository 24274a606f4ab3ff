/*
 * Holds a view state, its timeline scroll and view rectangle, for the main scene and for each
 * scene file, answers size, time and time-base queries from the current scene, and passes refresh
 * hints to the host window. RebuildViewStates keeps the states in step with the file list and
 * picks m_i32CurrentViewState; the scroll and rectangle accessors act only while that index is in
 * range. Parameter changes recount file references, and BeginUpdateBatch and EndUpdateBatch fold
 * many changes into one refresh.
 */
#include "app/CVilkoretDoc.h"

#include <cmath>
#include <vector>

#include "app/CAppServices.h"
#include "app/CDocumentHost.h"
#include "app/DocumentClasses.h"
#include "app/KeySelectionC.h"
#include "app/SceneImportC.h"
#include "sdk/CommonDialogC.h"
#include "sdk/DeviceContextC.h"
#include "sdk/FileHandleC.h"
#include "sdk/FileListC.h"
#include "sdk/FileParamC.h"
#include "sdk/GraphicsDeviceC.h"
#include "sdk/ImportInterfaceC.h"
#include "sdk/ImportableC.h"
#include "sdk/PluginClassRegistryC.h"
#include "sdk/SceneC.h"
#include "sdk/SceneWalk.h"
#include "sdk/ParamC.h"
#include "sdk/Vector2C.h"
#include "sdk/ViewportInterfaceC.h"

// The document's settings, view states and refreshing of the windows.

namespace {

// Used as the view size when there is no graphics device or it has no viewport interface.
const int32_t kDefaultViewportWidth = 640;
const int32_t kDefaultViewportHeight = 480;

}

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

	// Walks backwards so erasing a state does not skip the next one. Each scene that matches a
	// state is taken out of rScenes, so the scenes left afterwards are those that still need a
	// state.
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
	// A new state centres the viewport on the scene: an 800 by 600 scene in a 640 by 480 viewport
	// gets min (80, 60) and max (720, 540).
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
	// The last state holding the current scene wins; the index stays -1 only when no state holds
	// it, as when there is no main scene.
	m_i32CurrentViewState = -1;
	for (size_t i = 0; i < m_rViewStates.size(); i++) {
		if (m_rViewStates[i].m_pScene == m_pCurrentScene)
			m_i32CurrentViewState = (int32_t)i;
	}
}

SceneC* CVilkoretDoc::GetViewStateScene(int32_t i) const
{
	// An index out of range gives the main scene.
	if (i < 0 || i >= (int32_t)m_rViewStates.size())
		return m_pMainScene;
	return m_rViewStates[i].m_pScene;
}

void CVilkoretDoc::SelectViewState(int32_t i)
{
	// The selection's rows index the scene being left.
	m_pKeySelection->clear();
	// An index out of range selects the main scene with no view state, so scroll and rectangle
	// setters then do nothing.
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

// Grows each side by the factor times the rectangle's size: a width of 640 with factor 0.1 moves
// both sides out by 64, to 768 wide; a negative factor shrinks it.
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
	// Only a result of 1 leads to a refresh. Inside a batch the change is only marked pending, and
	// EndUpdateBatch does the work once.
	if (i32Result != 1)
		return;
	if (m_bUpdateBatchOpen) {
		m_bUpdateBatchPending = true;
		return;
	}
	// A file parameter may now use another file: the Ref column counts it.
	UpdateFileReferences();
	InvalidateRows();
	UpdateMainFrame(HINT_RELOAD, 0);
}

void CVilkoretDoc::BeginUpdateBatch()
{
	// A single flag, so batches do not nest: the first EndUpdateBatch closes the batch.
	m_bUpdateBatchOpen = true;
}

void CVilkoretDoc::EndUpdateBatch()
{
	m_bUpdateBatchOpen = false;
	if (m_bUpdateBatchPending) {
		UpdateFileReferences();
		InvalidateRows();
		UpdateMainFrame(HINT_RELOAD, 0);
	}
	m_bUpdateBatchPending = false;
}

void CVilkoretDoc::UpdateFileReferences()
{
	// Every count is reset before any is added, so counts are rebuilt from scratch; they come from
	// scene files, from other importables and from the file parameters under the main scene.
	const int32_t i32Files = m_pFileList->get_file_count();
	for (int32_t i = 0; i < i32Files; i++)
		m_pFileList->get_file(i)->reset_refs();
	std::vector<FileHandleC*> rRefs;
	for (int32_t i = 0; i < i32Files; i++) {
		ImportableC* pImportable = m_pFileList->get_file(i)->get_importable();
		if (!pImportable)
			continue;
		if (scene_of(pImportable)) {
			// A scene file lists its references in one walk.
			rRefs.clear();
			static_cast<SceneImportC*>(pImportable)->get_reference_files(rRefs);
			for (FileHandleC* pFile : rRefs)
				pFile->add_ref();
			continue;
		}
		const int32_t i32Refs = pImportable->get_reference_file_count();
		for (int32_t k = 0; k < i32Refs; k++) {
			if (FileHandleC* pFile = pImportable->get_reference_file(k))
				pFile->add_ref();
		}
	}
	for_each_param(m_pMainScene, [](ParamC* pParam) {
		if (pParam->get_type() == PARAM_TYPE_FILE)
			static_cast<FileParamC*>(pParam)->add_references();
	});
}

void CVilkoretDoc::SetupImportInterface(ImportInterfaceC* pInterface)
{
	for (const std::string& sDir : m_pServices->GetCommonDirs())
		pInterface->add_search_path(sDir.c_str());
	// The colour dialog comes from the windows; nothing registers its class.
	if (CommonDialogC* pDialog = m_pServices->CreateColorDialog())
		pInterface->add_common_dialog(pDialog);
}

TimeBase CVilkoretDoc::GetTimeBase() const
{
	// With no current scene a default-constructed TimeBase is returned.
	if (!m_pCurrentScene)
		return TimeBase();
	return TimeBase(m_pCurrentScene->get_bpm(), m_pCurrentScene->get_quarter_notes_per_beat(),
		m_pCurrentScene->get_beats_per_measure(), m_pCurrentScene->get_edit_accuracy(),
		m_pCurrentScene->get_duration());
}
