#pragma once
// A document with the recording graphics device, for the layout view's
// window-free parts: a registry with the device, the scene class and the
// test effect, the tests' host, and helpers that put effects on layers.
#include <memory>

#include <gtest/gtest.h>
#include <wx/config.h>
#include <wx/fileconf.h>

#include "app/DocumentTestSupport.h"
#include "common/RecordingDeviceC.h"
#include "common/RecordingDocClasses.h"
#include "common/TestEffectC.h"
#include "sdk/KeyC.h"
#include "sdk/LayerC.h"
#include "sdk/SceneC.h"
#include "sdk/TimeSegmentC.h"

class ViewDocTest : public ::testing::Test
{
protected:
	ViewDocTest()
	{
		m_rClasses.register_in(m_rRegistry);
		m_rHost.m_pRegistry = &m_rRegistry;
		delete wxConfigBase::Set(new wxFileConfig(wxEmptyString, wxEmptyString, m_rDir.file("config.ini"),
			wxEmptyString, wxCONFIG_USE_LOCAL_FILE));
		m_pDoc.reset(new CVilkoretDoc(&m_rHost, &m_rHost));
		m_pDoc->OnNewDocument();
		m_pDoc->RebuildViewStates();
		log().m_rCalls.clear();
	}
	~ViewDocTest() override
	{
		m_pDoc.reset();
		delete wxConfigBase::Set(nullptr);
	}

	RecordingDeviceC* device() { return static_cast<RecordingDeviceC*>(m_pDoc->GetGraphicsDevice()); }
	DrawLogS& log() { return device()->m_rLog; }
	SceneC* scene() { return m_pDoc->GetCurrentScene(); }

	// A segment on from 0 to far past any test's time.
	static void switch_on(TimeSegmentC* pSegment)
	{
		pSegment->add_key(0);
		pSegment->add_key(1 << 20);
	}
	// A new layer at the front, on for the whole scene.
	LayerC* add_layer()
	{
		LayerC* pLayer = scene()->add_layer();
		switch_on(pLayer->get_time_segment());
		return pLayer;
	}
	// A test effect on the layer, on at all times, at the position with the
	// half size (its box is position +- scale).
	TestEffectC* add_effect(LayerC* pLayer, Vector2C rPosition, Vector2C rHalfSize, bool bSelected)
	{
		TestEffectC* pEffect = new TestEffectC;
		switch_on(pEffect->get_time_segment());
		pEffect->position()->set_val(0, &rPosition);
		pEffect->scale()->set_val(0, &rHalfSize);
		if (bSelected)
			pEffect->add_flags(ITEM_SELECTED);
		pLayer->add_effect(pEffect);
		return pEffect;
	}

	TempDir m_rDir;
	PluginClassRegistryC m_rRegistry;
	FakeHostC m_rHost;
	RecordingDocClassesS m_rClasses;
	std::unique_ptr<CVilkoretDoc> m_pDoc;
};
