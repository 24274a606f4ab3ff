/*
 * Makes the Scene importable, which owns one SceneC, made at construction or cloned from a
 * snapshot's source and released in the destructor. Copy, restore, save, load, initialize and the
 * info and duration queries all pass through to that scene. save wraps the scene in chunk 0x1000
 * version 1, and load reads back only that chunk and passes over any other. The reference files
 * come from walk_reference_files, which visits the scene's file parameters and, for animated ones,
 * each file key. The count, the indexed lookup and the list all run that same walk, so their
 * numbering agrees.
 */
#include "app/SceneImportC.h"

#include <cstdio>

#include "app/CDocumentHost.h"
#include "app/CVilkoretDoc.h"
#include "app/DocumentClasses.h"
#include "app/DurationText.h"
#include "sdk/ChunkLoop.h"
#include "sdk/ControllerC.h"
#include "sdk/EffectC.h"
#include "sdk/FileKeyC.h"
#include "sdk/FileParamC.h"
#include "sdk/GizmoC.h"
#include "sdk/LayerC.h"
#include "sdk/LoadC.h"
#include "sdk/SaveC.h"
#include "sdk/SceneC.h"
#include "sdk/SceneWalk.h"

SceneImportC::SceneImportC() : m_pScene(SceneC::create_new())
{
}

// A snapshot clones the source's scene; with a null source or scene it has none, and copy and
// restore then do nothing.
SceneImportC::SceneImportC(EditableC* pSource) : ImportableC(pSource), m_pScene(nullptr)
{
	SceneImportC* pOther = static_cast<SceneImportC*>(pSource);
	if (pOther && pOther->m_pScene)
		m_pScene = static_cast<SceneC*>(pOther->m_pScene->clone());
}

SceneImportC::~SceneImportC()
{
	release_block(m_pScene);
}

DataBlockC* SceneImportC::create()
{
	return new SceneImportC;
}

EditableC* SceneImportC::create(EditableC* pSource)
{
	return new SceneImportC(pSource);
}

void SceneImportC::copy(EditableC* pSource)
{
	SceneImportC* pOther = static_cast<SceneImportC*>(pSource);
	// Both scenes must be there, else nothing is copied.
	if (m_pScene && pOther && pOther->m_pScene)
		m_pScene->copy(pOther->m_pScene);
}

void SceneImportC::restore(EditableC* pSource)
{
	SceneImportC* pOther = static_cast<SceneImportC*>(pSource);
	if (m_pScene && pOther && pOther->m_pScene)
		m_pScene->restore(pOther->m_pScene);
}

uint32_t SceneImportC::save(SaveC* pSave)
{
	// The result returned is the scene's own save result, not end_chunk's.
	pSave->begin_chunk(0x1000, 1);
	const uint32_t r = m_pScene->save(pSave);
	pSave->end_chunk();
	return r;
}

uint32_t SceneImportC::load(LoadC* pLoad)
{
	// Each chunk is handed to the lambda; the known one loads into the scene already made, any
	// other id or version is passed over.
	return read_chunks(pLoad, [&](uint32_t ui32Id, uint32_t ui32Version) -> uint32_t {
		if (ui32Id == 0x1000 && ui32Version == 1)
			return m_pScene->load(pLoad);
		return pass_over_unknown(pLoad);
	});
}

const char* SceneImportC::get_filename()
{
	// A scene file is listed under its scene's name.
	return m_pScene->get_name();
}

bool SceneImportC::load_file(const char*, ImportInterfaceC*)
{
	return false;
}

bool SceneImportC::create_file(ImportInterfaceC*)
{
	// A new scene file gets the name "Scene"; no file is read.
	m_pScene->set_name("Scene");
	return true;
}

bool SceneImportC::prompt_properties(DeviceContextC*, TimeContextC*, ImportInterfaceC*)
{
	// One time base, taken from the scene's tempo and accuracy before the dialog, is used both to
	// format the duration and to read it back.
	const TimeBase rTime(m_pScene->get_bpm(), m_pScene->get_quarter_notes_per_beat(),
		m_pScene->get_beats_per_measure(), m_pScene->get_edit_accuracy(), m_pScene->get_duration());
	ScenePropertiesS rProperties;
	rProperties.m_sName = m_pScene->get_name();
	rProperties.m_i32Width = m_pScene->get_width();
	rProperties.m_i32Height = m_pScene->get_height();
	rProperties.m_rColor = *m_pScene->get_layout_color();
	rProperties.m_sDuration = rTime.FormatDuration(m_pScene->get_duration());
	// Cancel leaves the scene as it was; the fields are written back only after the dialog
	// succeeds.
	if (!active_host()->EditSceneProperties(rProperties))
		return false;

	m_pScene->set_name(rProperties.m_sName.c_str());
	m_pScene->set_width(rProperties.m_i32Width);
	m_pScene->set_height(rProperties.m_i32Height);
	m_pScene->set_layout_color(rProperties.m_rColor);
	// Read at the scene's own timing, the one it was shown at.
	m_pScene->set_duration(ReadDurationText(rTime, rProperties.m_sDuration, m_pScene->get_duration()));
	return true;
}

bool SceneImportC::has_properties()
{
	return true;
}

void SceneImportC::initialize(uint32_t ui32Reason, DeviceContextC* pDevice, TimeContextC* pTime)
{
	m_pScene->initialize_effects(ui32Reason, pDevice, pTime);
}

template <class F> void SceneImportC::walk_reference_files(F fVisit)
{
	// The lambda's bool tells for_each_param whether to go on, so a visitor that returns false
	// ends the walk.
	for_each_param(m_pScene, [&](ParamC* pParam) {
		if (pParam->get_type() != PARAM_TYPE_FILE)
			return true;
		FileParamC* pFileParam = static_cast<FileParamC*>(pParam);
		ControllerC* pController = pFileParam->get_controller();
		// A parameter that is not animated, or has no controller, uses its file at index 0; a null
		// file is skipped and does not count.
		if (!(pFileParam->get_flags() & PARAM_ANIMATED) || !pController) {
			FileHandleC* pFile = pFileParam->get_file(0);
			return !pFile || fVisit(pFile);
		}
		// Animated: the file of every key that has one, in key order.
		for (int32_t k = 0; k < pController->get_key_count(); k++) {
			KeyC* pKey = pController->get_key(k);
			if (!pKey || !(pKey->get_flags() & KeyC::FileKey))
				continue;
			FileHandleC* pFile = static_cast<FileKeyC*>(pKey)->get_file();
			if (pFile && !fVisit(pFile))
				return false;
		}
		return true;
	});
}

int32_t SceneImportC::get_reference_file_count()
{
	// Counts by walking every file, in the same order get_reference_file indexes them.
	int32_t i32Count = 0;
	walk_reference_files([&](FileHandleC*) {
		i32Count++;
		return true;
	});
	return i32Count;
}

FileHandleC* SceneImportC::get_reference_file(int32_t i)
{
	FileHandleC* pFound = nullptr;
	int32_t i32Index = 0;
	walk_reference_files([&](FileHandleC* pFile) {
		// E.g. for i = 2 the visitor passes files 0 and 1, keeps file 2 and stops; an index past
		// the end leaves pFound null.
		if (i32Index++ != i)
			return true;
		pFound = pFile;
		return false;
	});
	return pFound;
}

void SceneImportC::get_reference_files(std::vector<FileHandleC*>& rFiles)
{
	walk_reference_files([&](FileHandleC* pFile) {
		rFiles.push_back(pFile);
		return true;
	});
}

SuperClassIdC SceneImportC::get_super_class_id()
{
	return SUPERCLASS_IMPORT;
}

ClassIdC SceneImportC::get_class_id()
{
	return CLASS_SCENE_IMPORT;
}

const char* SceneImportC::get_class_name()
{
	return "Scene";
}

const char* SceneImportC::get_info()
{
	// One buffer shared by every scene file, as the inspector reads it at once.
	static char s_szInfo[256];
	// E.g. a 640 by 480 scene with 3 layers reads "640 x 480, 3 layers"; the next call from any
	// scene file overwrites it.
	snprintf(s_szInfo, sizeof(s_szInfo), "%d x %d, %d layers", m_pScene->get_width(), m_pScene->get_height(),
		m_pScene->get_layer_count());
	return s_szInfo;
}

// Keeps no state that depends on time.
void SceneImportC::eval_state(int32_t, DeviceContextC*, TimeContextC*)
{
}

int32_t SceneImportC::get_duration(TimeContextC*)
{
	return m_pScene->get_duration();
}

float SceneImportC::get_start_label(TimeContextC*)
{
	return 0.0f;
}

float SceneImportC::get_end_label(TimeContextC*)
{
	// The duration in edit steps; 64 bits so a long scene cannot overflow.
	return (float)(((int64_t)m_pScene->get_duration() * m_pScene->get_edit_accuracy()) / 256);
}

ClassIdC SceneImportC::get_default_effect()
{
	return CLASS_SCENE_EFFECT;
}

bool SceneImportC::equals(ImportableC*)
{
	// No two scene files compare equal.
	return false;
}

SceneC* SceneImportC::get_scene()
{
	// The owned scene; the destructor releases it.
	return m_pScene;
}
