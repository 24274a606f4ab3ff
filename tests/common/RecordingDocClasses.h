#pragma once
// The classes a document drawn by the recording device is made with: that
// device as the OpenGL driver, scene files and the test effect.
#include "app/SceneImportC.h"
#include "common/RecordingDeviceC.h"
#include "common/TestEffectC.h"
#include "sdk/PluginClassRegistryC.h"

struct RecordingDocClassesS
{
	RecordingDocClassesS()
		: m_rDeviceDesc("OpenGL Device Driver", CLASS_OPENGL_DEVICE, SUPERCLASS_GRAPHICSDEVICE,
			  CLASS_TYPE_DEVICEDRIVER, create_device),
		  m_rSceneDesc("Scene", CLASS_SCENE_IMPORT, SUPERCLASS_IMPORT, CLASS_TYPE_INTERNAL, create_scene)
	{
	}
	void register_in(PluginClassRegistryC& rRegistry)
	{
		rRegistry.add_internal_class(&m_rSceneDesc);
		rRegistry.add_internal_class(&m_rDeviceDesc);
		register_test_effect(rRegistry);
	}

	static DataBlockC* create_device() { return new RecordingDeviceC; }
	static DataBlockC* create_scene() { return new SceneImportC; }

	TestClassDescC m_rDeviceDesc;
	TestClassDescC m_rSceneDesc;
};
