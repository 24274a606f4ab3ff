#pragma once
// Stand-ins the document is run with: a graphics device class that counts
// its initialisations (with its viewport and GUI drawing), an importable
// that keeps its data in the document file, their descriptors, and a demo
// that uses every kind of chunk of the document file.
#include <cstdint>
#include <string>

#include "app/CVilkoretDoc.h"
#include "app/SceneImportC.h"
#include "common/FileEffectC.h"
#include "common/StubDevices.h"
#include "common/TestEffectC.h"
#include "common/TestImportableC.h"
#include "sdk/BBox2C.h"
#include "sdk/ControllerC.h"
#include "sdk/DeviceContextC.h"
#include "sdk/FileHandleC.h"
#include "sdk/FileListC.h"
#include "sdk/FileParamC.h"
#include "sdk/GUIDrawInterfaceC.h"
#include "sdk/GraphicsDeviceC.h"
#include "sdk/LayerC.h"
#include "sdk/LoadC.h"
#include "sdk/SaveC.h"
#include "sdk/SceneC.h"
#include "sdk/TimeSegmentC.h"
#include "sdk/Vector2C.h"
#include "sdk/Vector2ParamC.h"
#include "sdk/ViewportInterfaceC.h"

// ---------------------------------------------------------------------------
// The graphics device

// Converts one to one; the sets of its areas are counted.
class FakeViewportC : public StubViewportC
{
public:
	DataBlockC* create() override { return new FakeViewportC; }
	Vector2C* client_to_layout(Vector2C* pOut, const Vector2C* pIn) override { return &(*pOut = *pIn); }
	Vector2C* layout_to_client(Vector2C* pOut, const Vector2C* pIn) override { return &(*pOut = *pIn); }
	void set_visible_area(const BBox2C* pBox) override
	{
		StubViewportC::set_visible_area(pBox);
		m_iVisibleSets++;
	}
	void set_layout_rect(const BBox2C* pBox) override
	{
		StubViewportC::set_layout_rect(pBox);
		m_iLayoutSets++;
	}

	int m_iVisibleSets = 0;
	int m_iLayoutSets = 0;
};

class FakeGuiC : public StubGuiC
{
public:
	DataBlockC* create() override { return new FakeGuiC; }
};

// Registered as (0, 10000). Its settings are one number, so a file shows
// which device chunk was read. Instances and initialisations are counted.
class FakeDeviceC : public StubGraphicsDeviceC
{
public:
	static int& live()
	{
		static int s_iLive = 0;
		return s_iLive;
	}
	static int& inits()
	{
		static int s_iInits = 0;
		return s_iInits;
	}
	static bool& init_result()
	{
		static bool s_bResult = true;
		return s_bResult;
	}

	FakeDeviceC() { live()++; }
	~FakeDeviceC() override { live()--; }

	DataBlockC* create() override { return new FakeDeviceC; }
	uint32_t save(SaveC* pSave) override { return pSave->write_u32(m_ui32Setting); }
	uint32_t load(LoadC* pLoad) override { return pLoad->read_u32(m_ui32Setting); }
	DeviceInterfaceC* get_interface(const SuperClassIdC* pSuper) override { return pick(pSuper, &m_rViewport, &m_rGui); }
	bool init(void* pInstance, void* pParent, int32_t i32Id, int32_t i32Type, int32_t i32Width, int32_t i32Height,
		int32_t i32BPP, DemoInterfaceC* pDemo) override
	{
		inits()++;
		m_iInits++;
		m_pParent = pParent;
		m_i32Id = i32Id;
		m_i32Type = i32Type;
		m_i32InitSize = i32Width | i32Height | i32BPP;
		m_pDemo = pDemo;
		return init_result();
	}
	void set_size(int32_t i32X, int32_t i32Y, int32_t i32Width, int32_t i32Height) override
	{
		m_iSizeSets++;
		m_rViewport.set_viewport(i32X, i32Y, i32Width, i32Height);
	}

	uint32_t m_ui32Setting = 0;
	int m_iInits = 0;
	void* m_pParent = nullptr;
	int32_t m_i32Id = 0;
	int32_t m_i32Type = 0;
	int32_t m_i32InitSize = -1;
	DemoInterfaceC* m_pDemo = nullptr;
	int m_iSizeSets = 0;
	FakeViewportC m_rViewport;
	FakeGuiC m_rGui;
};

inline FakeDeviceC* fake_device(CVilkoretDoc& rDoc)
{
	return static_cast<FakeDeviceC*>(rDoc.GetGraphicsDevice());
}

// ---------------------------------------------------------------------------
// Files

// The test importable with its data kept in the document: the file name and
// the setting, as it saves them.
class StoredImportableC : public TestImportableC
{
public:
	static ClassIdC image_class() { return ClassIdC(0x7e57, 2); }

	using TestImportableC::TestImportableC;

	DataBlockC* create() override { return new StoredImportableC(m_rClass, m_rSuper); }
	EditableC* create(EditableC* pSource) override { return new StoredImportableC(pSource); }
	uint32_t load(LoadC* pLoad) override
	{
		char szName[256];
		uint32_t r = pLoad->read_str(szName, sizeof(szName));
		if (r == IO_OK)
			r = pLoad->read_i32(m_i32Setting);
		if (r == IO_OK)
			m_sFileName = szName;
		return r;
	}
};

class StoredImportDescC : public TestImportDescC
{
public:
	using TestImportDescC::TestImportDescC;
	DataBlockC* create() override { return new StoredImportableC(get_class_id(), get_super_class_id()); }
};

// The classes a document test registers: scene files, the fake device, the
// stored importables as a file and as an image class, the file effect and
// the test effect.
struct DocumentClassesS
{
	DocumentClassesS()
		: m_rSceneDesc("Scene", CLASS_SCENE_IMPORT, SUPERCLASS_IMPORT, CLASS_TYPE_INTERNAL, create_scene_import),
		  m_rDeviceDesc("OpenGL Device Driver", CLASS_OPENGL_DEVICE, SUPERCLASS_GRAPHICSDEVICE,
			  CLASS_TYPE_DEVICEDRIVER, create_fake_device),
		  m_rImportDesc("Test File", ClassIdC(0x7e57, 1), SUPERCLASS_IMPORT, { "txt" }),
		  m_rImageDesc("Test Image", StoredImportableC::image_class(), SUPERCLASS_IMAGE_IMPORT, { "img" })
	{
	}
	void register_in(PluginClassRegistryC& rRegistry)
	{
		rRegistry.add_internal_class(&m_rSceneDesc);
		rRegistry.add_internal_class(&m_rDeviceDesc);
		rRegistry.add_internal_class(&file_effect_desc());
		rRegistry.add_internal_class(&m_rImportDesc);
		rRegistry.add_internal_class(&m_rImageDesc);
		register_test_effect(rRegistry);
	}

	static DataBlockC* create_scene_import() { return new SceneImportC; }
	static DataBlockC* create_fake_device() { return new FakeDeviceC; }

	TestClassDescC m_rSceneDesc;
	TestClassDescC m_rDeviceDesc;
	StoredImportDescC m_rImportDesc;
	StoredImportDescC m_rImageDesc;
};

// A new importable of a stored test class, named as a file.
inline StoredImportableC* stored_file_named(const char* szName, ClassIdC rClass = ClassIdC(0x7e57, 1),
	SuperClassIdC rSuper = SUPERCLASS_IMPORT)
{
	StoredImportableC* pImportable = new StoredImportableC(rClass, rSuper);
	pImportable->set_filename(szName);
	return pImportable;
}

// A demo with every kind of chunk: comments, settings, music, a device
// (the document's own, or a new one), nested folders, files, a scene file,
// and a main scene with layers, effects, keys, file references and markers.
inline void build_full_demo(CVilkoretDoc& rDoc)
{
	if (!rDoc.GetGraphicsDevice())
		rDoc.GetDeviceContext()->add_interface(new FakeDeviceC);
	fake_device(rDoc)->m_ui32Setting = 0xABCD;
	rDoc.SetComments("Notes\nsecond line \xc3\x84\xc3\x96");
	rDoc.SetMusicPath("music/song.ogg");
	rDoc.SetShowRulers(true);
	rDoc.SetShowGrid(true);
	rDoc.SetSnapToGrid(true);
	rDoc.SetGridSize(25);

	FileListC* pList = rDoc.GetFileList();
	FileHandleC* pImages = pList->add_folder("Images", nullptr);
	pImages->add_flags(FILEHANDLE_FOLDER_OPEN | (0x10 << 2));
	FileHandleC* pNested = pList->add_folder("Nested", pImages);
	StoredImportableC* pA = stored_file_named("dir/a.txt", StoredImportableC::image_class(), SUPERCLASS_IMAGE_IMPORT);
	pA->m_i32Setting = 7;
	FileHandleC* pFileA = pList->add_file(pA, pNested);
	FileHandleC* pFileB =
		pList->add_file(stored_file_named("b.img", StoredImportableC::image_class(), SUPERCLASS_IMAGE_IMPORT), nullptr);
	FileHandleC* pFileC = pList->add_file(stored_file_named("c.txt"), pImages);
	SceneImportC* pSub = new SceneImportC;
	pSub->get_scene()->set_name("Sub");
	pSub->get_scene()->set_width(256);
	FileEffectC* pSubEffect = new FileEffectC;
	pSub->get_scene()->add_layer()->add_effect(pSubEffect);
	pSubEffect->image()->set_file(0, pFileB);
	pList->add_file(pSub, nullptr);

	SceneC* pScene = rDoc.GetMainScene();
	pScene->set_bpm(130);
	pScene->set_quarter_notes_per_beat(2);
	pScene->set_edit_accuracy(8);
	pScene->set_width(800);
	pScene->set_height(600);
	pScene->set_duration(40000);
	pScene->set_time_ruler_start(128);
	pScene->set_layout_color(ColorC(0.1f, 0.2f, 0.3f, 1.0f));
	pScene->add_marker(0, "Intro");
	pScene->add_marker(512, "Drop");
	LayerC* pFront = pScene->add_layer();
	pFront->set_name("Front");
	pFront->add_effect(new TestEffectC);
	LayerC* pBack = pScene->add_layer();
	pBack->set_name("Back");
	pBack->get_time_segment()->add_key(0);
	pBack->get_time_segment()->add_key(1024);
	TestEffectC* pMoving = new TestEffectC;
	Vector2ParamC* pPosition = pMoving->position();
	pPosition->add_flags(PARAM_ANIMATED);
	pPosition->set_controller(ControllerC::create(ControllerC::TYPE_VECTOR2));
	const Vector2C rFrom(1, 2), rTo(30, -4);
	pPosition->set_val(0, &rFrom);
	pPosition->set_val(256, &rTo);
	FileEffectC* pFiles = new FileEffectC;
	pFiles->image()->set_file(0, pFileA);
	pFiles->key_source({ { 0, pFileC }, { 100, pFileA }, { 200, nullptr } });
	pBack->add_effect(pMoving);
	pBack->add_effect(pFiles);
}
