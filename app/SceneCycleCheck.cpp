/*
 * Checks whether a scene would end up drawing itself, or whether a Scene to Image file would sit
 * inside another one. It does this with a depth-first walk from the scene, through its effects'
 * file parameters (each file key of an animated one), into the files they name and those files'
 * own reference files. check starts the chain with the scene. check_scene goes through the
 * effects, check_effect goes through the file parameters and keys, and check_file either walks
 * into a nested scene or follows an importable's references. Every step is pushed on rPath before
 * it is checked and popped after, so a report lists the chain from the start. The first finding is
 * shown through the host and returns true all the way up. m_rFreeScenes is never cleared, so one
 * object carries it between check calls.
 */
#include "app/SceneCycleCheck.h"

#include <cstdio>

#include "app/CDocumentHost.h"
#include "app/DocumentClasses.h"
#include "sdk/ControllerC.h"
#include "sdk/EffectC.h"
#include "sdk/FileHandleC.h"
#include "sdk/FileKeyC.h"
#include "sdk/FileParamC.h"
#include "sdk/GizmoC.h"
#include "sdk/ImportableC.h"
#include "sdk/SceneC.h"
#include "sdk/SceneWalk.h"
#include "sdk/TextCut.h"

namespace {

// Shown when a scene already on the chain is reached again.
const char* const kszCycleText =
	"The file parameter you are about to set would cause infinite loop while rendering the demo.\n\n"
	"To prevent the infinite loop, the file parameter will be set to <empty>.";
// Shown when a Scene to Image file is reached below another Scene to Image.
const char* const kszNestedText =
	"The system cannot use two \"Scene to Image\" files inside each other, file parameter will be set to <empty>.";

// The limit given to cut_text for every step's name.
const size_t kMaxItemText = 255;

// Builds one path step; pScene stays null for every kind but KIND_SCENE, the only kind the cycle
// test in check_file compares.
SceneRefItemS item(int32_t i32Kind, const std::string& sName, SceneC* pScene = nullptr)
{
	return SceneRefItemS{ i32Kind, cut_text(sName.c_str(), kMaxItemText), pScene };
}

// Joins gizmo and parameter names with a slash, e.g. gizmo "Attributes" and parameter "Scene" give
// "Attributes/Scene".
std::string param_text(GizmoC* pGizmo, ParamC* pParam)
{
	return std::string(pGizmo->get_name()) + "/" + pParam->get_name();
}

// Appends the key index, so key 2 of that parameter reads "Attributes/Scene (key 2)"; 32 bytes
// hold the text for any int.
std::string key_text(GizmoC* pGizmo, ParamC* pParam, int32_t i32Key)
{
	char szKey[32];
	std::snprintf(szKey, sizeof(szKey), " (key %d)", (int)i32Key);
	return param_text(pGizmo, pParam) + szKey;
}

// Turns a null name into an empty one, so no std::string is built from null.
const char* name_of(const char* szName)
{
	return szName ? szName : "";
}

}

SceneCycleCheck::SceneCycleCheck(CDocumentHost* pHost) : m_pHost(pHost)
{
}

bool SceneCycleCheck::check(SceneC* pScene)
{
	// A null scene has nothing to walk and counts as no problem.
	if (!pScene)
		return false;
	PathT rPath;
	// The starting scene is the first KIND_SCENE step, so a reference back to it is caught as a
	// cycle.
	rPath.push_back(item(SceneRefItemS::KIND_SCENE, name_of(pScene->get_name()), pScene));
	return check_scene(pScene, rPath, false);
}

bool SceneCycleCheck::check_scene(SceneC* pScene, PathT& rPath, bool bInside)
{
	// The memo key holds bInside as well: a scene with no problem when reached outside may still
	// hold a Scene to Image that is nested when it is reached inside one, so the two results are
	// kept apart.
	const std::pair<const SceneC*, bool> rKey(pScene, bInside);
	if (m_rFreeScenes.count(rKey))
		return false;
	// The lambda turns check_effect's true (problem found) into false for for_each_effect, and a
	// false result is taken as a found and reported problem.
	const bool bClean =
		for_each_effect(pScene, [&](EffectC* pEffect) { return !check_effect(pEffect, rPath, bInside); });
	if (!bClean)
		return true;
	// Only a scene whose whole walk found nothing is remembered, so a later reference to it in the
	// same state returns at once.
	m_rFreeScenes.insert(rKey);
	return false;
}

bool SceneCycleCheck::check_effect(EffectC* pEffect, PathT& rPath, bool bInside)
{
	// The effect becomes a step so a report names it; it is popped after a walk that found
	// nothing.
	rPath.push_back(item(SceneRefItemS::KIND_EFFECT, name_of(pEffect->get_name())));
	for (int32_t g = 0; g < pEffect->get_gizmo_count(); g++) {
		GizmoC* pGizmo = pEffect->get_gizmo(g);
		// A null gizmo skips its parameters through the loop condition.
		for (int32_t p = 0; pGizmo && p < pGizmo->get_param_count(); p++) {
			ParamC* pParam = pGizmo->get_param(p);
			if (!pParam || pParam->get_type() != PARAM_TYPE_FILE)
				continue;
			FileParamC* pFileParam = static_cast<FileParamC*>(pParam);
			ControllerC* pController = pFileParam->get_controller();
			// An animated parameter with keys is checked key by key, since each key can name a
			// different file; any other file parameter is checked through its file at index 0.
			if ((pFileParam->get_flags() & PARAM_ANIMATED) && pController && pController->get_key_count() > 0) {
				for (int32_t k = 0; k < pController->get_key_count(); k++) {
					KeyC* pKey = pController->get_key(k);
					// Only keys flagged FileKey carry a file.
					if (!pKey || !(pKey->get_flags() & KeyC::FileKey))
						continue;
					// Each key gets its own step, popped right after its check so the next key
					// starts from the same path.
					rPath.push_back(item(SceneRefItemS::KIND_PARAM, key_text(pGizmo, pParam, k)));
					const bool bFound = check_file(static_cast<FileKeyC*>(pKey)->get_file(), rPath, bInside);
					rPath.pop_back();
					if (bFound)
						return true;
				}
			} else {
				rPath.push_back(item(SceneRefItemS::KIND_PARAM, param_text(pGizmo, pParam)));
				const bool bFound = check_file(pFileParam->get_file(0), rPath, bInside);
				rPath.pop_back();
				if (bFound)
					return true;
			}
		}
	}
	rPath.pop_back();
	return false;
}

bool SceneCycleCheck::check_file(FileHandleC* pFile, PathT& rPath, bool bInside)
{
	ImportableC* pImportable = pFile ? pFile->get_importable() : nullptr;
	if (!pImportable)
		return false;

	// A nested scene is a cycle when it is already a KIND_SCENE step; otherwise it is walked in
	// the same bInside state.
	if (pImportable->get_class_id() == CLASS_SCENE_IMPORT) {
		SceneC* pScene = scene_of(pImportable);
		if (!pScene)
			return false;
		// E.g. a path of scene A, an effect and a parameter, then a file whose scene is A, reports
		// A.
		for (const SceneRefItemS& rItem : rPath) {
			if (rItem.m_i32Kind == SceneRefItemS::KIND_SCENE && rItem.m_pScene == pScene) {
				report(kszCycleText, rPath, name_of(pScene->get_name()));
				return true;
			}
		}
		rPath.push_back(item(SceneRefItemS::KIND_SCENE, name_of(pScene->get_name()), pScene));
		const bool bFound = check_scene(pScene, rPath, bInside);
		rPath.pop_back();
		return bFound;
	}

	const char* szName = name_of(pImportable->get_filename());
	const bool bSceneToImage = pImportable->get_class_id() == CLASS_SCENE_TO_IMAGE;
	// For any importable other than a scene, being a Scene to Image below another Scene to Image
	// (bInside) is the nested case.
	if (bSceneToImage && bInside) {
		report(kszNestedText, rPath, szName);
		return true;
	}
	// A file already on the chain is being walked: its references are
	// looked at there.
	if (m_rFilesOnPath.count(pFile))
		return false;
	m_rFilesOnPath.insert(pFile);
	// Steps from a Scene to Image down are marked KIND_SCENE_TO_IMAGE, the Scene to Image file
	// included.
	rPath.push_back(item(bSceneToImage || bInside ? SceneRefItemS::KIND_SCENE_TO_IMAGE : SceneRefItemS::KIND_FILE, szName));
	// Everything below counts as inside, so a scene reached through this file is remembered under
	// its inside key.
	const bool bInsideBelow = bInside || bSceneToImage;
	bool bFound = false;
	const int32_t i32Refs = pImportable->get_reference_file_count();
	// References are walked until the first finding.
	for (int32_t i = 0; i < i32Refs && !bFound; i++)
		bFound = check_file(pImportable->get_reference_file(i), rPath, bInsideBelow);
	rPath.pop_back();
	// Removing the file on the way out keeps the set to the current chain, so the same file on a
	// sibling branch is walked again.
	m_rFilesOnPath.erase(pFile);
	return bFound;
}

void SceneCycleCheck::report(const char* szText, const PathT& rPath, const char* szOffender)
{
	// Copied so the offender can be added as the last step without changing the caller's path,
	// which its callers still pop.
	std::vector<SceneRefItemS> rStack = rPath;
	rStack.push_back(item(SceneRefItemS::KIND_OFFENDER, szOffender));
	m_pHost->ShowRecursionError(szText, rStack);
}
