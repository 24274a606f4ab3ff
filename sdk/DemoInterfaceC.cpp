/*
 * Passes an initialisation reason first to the scene's effects and then to each file's importable.
 * All of them get one time context built from the scene's tempo and edit accuracy. Nothing happens
 * until the scene, file list and device are all set.
 */
#include "sdk/DemoInterfaceC.h"

#include "sdk/FileHandleC.h"
#include "sdk/FileListC.h"
#include "sdk/ImportableC.h"
#include "sdk/SceneC.h"
#include "sdk/TimeContextC.h"

DemoInterfaceC::DemoInterfaceC() : m_pScene(nullptr), m_pFileList(nullptr), m_pDevice(nullptr)
{
}

DemoInterfaceC::~DemoInterfaceC()
{
}

void DemoInterfaceC::set_scene(SceneC* pScene)
{
	m_pScene = pScene;
}

void DemoInterfaceC::set_file_list(FileListC* pFileList)
{
	m_pFileList = pFileList;
}

void DemoInterfaceC::set_device_context(DeviceContextC* pDevice)
{
	m_pDevice = pDevice;
}

void DemoInterfaceC::initialize(uint32_t ui32Reason)
{
	if (!m_pScene || !m_pFileList || !m_pDevice)
		return;
	TimeContextC rTime(m_pScene->get_bpm(), m_pScene->get_quarter_notes_per_beat(), m_pScene->get_edit_accuracy());
	m_pScene->initialize_effects(ui32Reason, m_pDevice, &rTime);
	const int32_t i32Count = m_pFileList->get_file_count();
	for (int32_t i = 0; i < i32Count; i++) {
		// Null handles are skipped like folders.
		FileHandleC* pHandle = m_pFileList->get_file(i);
		// Folders have no importable.
		ImportableC* pImportable = pHandle ? pHandle->get_importable() : nullptr;
		if (pImportable)
			pImportable->initialize(ui32Reason, m_pDevice, &rTime);
	}
}
