#include "app/InternalClipboard.h"

#include "sdk/EffectC.h"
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
