/*
 * Owns the blocks the internal clipboard holds. clear releases every held block and resets the
 * kind, the filters and the source scene, so get_kind then reads empty. drop_files_not_in walks
 * every copied effect, the held layer's effects and the copied file keys, and nulls their
 * references to file handles the list no longer holds.
 */
#include "app/InternalClipboard.h"

#include <unordered_set>

#include "sdk/EffectC.h"
#include "sdk/FileHandleC.h"
#include "sdk/FileKeyC.h"
#include "sdk/FileListC.h"
#include "sdk/FileParamC.h"
#include "sdk/SceneWalk.h"
#include "sdk/KeyC.h"
#include "sdk/LayerC.h"

InternalClipboard::InternalClipboard()
	: m_i32Kind(KIND_EMPTY), m_pSourceScene(nullptr), m_pLayer(nullptr), m_i32ParamType(0),
	  m_rClassFilter(NULL_CLASSID), m_rSuperClassFilter(NULL_SUPERCLASS)
{
}

InternalClipboard::~InternalClipboard()
{
	clear();
}

void InternalClipboard::clear()
{
	release_block(m_pLayer);
	m_pLayer = nullptr;
	for (EffectC* pEffect : m_rEffects)
		release_block(pEffect);
	m_rEffects.clear();
	for (KeyC* pKey : m_rKeys)
		release_block(pKey);
	m_rKeys.clear();
	m_i32Kind = KIND_EMPTY;
	m_i32ParamType = 0;
	m_rClassFilter = NULL_CLASSID;
	m_rSuperClassFilter = NULL_SUPERCLASS;
	m_pSourceScene = nullptr;
}

void InternalClipboard::set_layer(LayerC* pLayer)
{
	// Setting the same layer again must not release it, or the clipboard would go on holding a
	// freed layer.
	if (pLayer != m_pLayer)
		release_block(m_pLayer);
	m_pLayer = pLayer;
}

void InternalClipboard::add_effect(EffectC* pEffect)
{
	if (pEffect)
		m_rEffects.push_back(pEffect);
}

void InternalClipboard::add_key(KeyC* pKey)
{
	if (pKey)
		m_rKeys.push_back(pKey);
}

void InternalClipboard::drop_files_not_in(FileListC* pList)
{
	// The list's handles go into a set first, so each reference is checked by one lookup rather
	// than a scan of the list.
	std::unordered_set<const FileHandleC*> rHeld;
	for (int32_t i = 0; pList && i < pList->get_file_count(); i++)
		rHeld.insert(pList->get_file(i));
	auto gone = [&rHeld](FileHandleC* pFile) { return rHeld.count(pFile) == 0; };
	auto scrub = [&gone](EffectC* pEffect) {
		for_each_param(pEffect, [&gone](ParamC* pParam) {
			if (pParam->get_type() == PARAM_TYPE_FILE)
				static_cast<FileParamC*>(pParam)->drop_files(gone);
		});
	};
	for (EffectC* pEffect : m_rEffects)
		scrub(pEffect);
	for (int32_t e = 0; m_pLayer && e < m_pLayer->get_effect_count(); e++) {
		if (EffectC* pEffect = m_pLayer->get_effect(e))
			scrub(pEffect);
	}
	for (KeyC* pKey : m_rKeys) {
		// Only keys flagged as file keys are cast; a file key that has no file is left as it is.
		FileKeyC* pFileKey = (pKey->get_flags() & KeyC::FileKey) ? static_cast<FileKeyC*>(pKey) : nullptr;
		if (pFileKey && pFileKey->get_file() && gone(pFileKey->get_file()))
			pFileKey->set_file(nullptr);
	}
}
