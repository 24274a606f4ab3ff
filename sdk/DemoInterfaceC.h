#pragma once
#include <cstdint>

class DeviceContextC;
class FileListC;
class SceneC;

// The main scene, the file list and the device context, handed to the
// graphics device when it is initialised. Owns none of them; broadcasts
// initialisation to every effect and importable.
class DemoInterfaceC
{
public:
	DemoInterfaceC();
	virtual ~DemoInterfaceC();

	virtual void set_scene(SceneC* pScene);
	virtual void set_file_list(FileListC* pFileList);
	virtual void set_device_context(DeviceContextC* pDevice);
	// Reasons as for effects; nothing happens until all three are set.
	virtual void initialize(uint32_t ui32Reason);

private:
	SceneC* m_pScene;
	FileListC* m_pFileList;
	DeviceContextC* m_pDevice;
};
