#pragma once
#include <cstdint>
#include <string>

class DeviceContextC;
class FileHandleC;
class FileListC;
class ImportableC;
class LoadC;
class SaveC;
class SceneC;
class TimeContextC;

// The document's values that the native file keeps besides the demo.
struct VktSettingsS
{
	std::string m_sComments;
	std::string m_sMusicPath;
	bool m_bShowWaveform = true;
	bool m_bShowRulers = false;
	bool m_bShowGrid = false;
	bool m_bSnapToGrid = false;
	int32_t m_i32GridSize = 10;
};

// How a merge takes the other file in.
struct VktMergeS
{
	// The folder the merged entries go to; null for the root.
	FileHandleC* m_pTarget = nullptr;
	// Entries equal to one the document has are not added again.
	bool m_bSkipDuplicates = false;
	// The merged main scene becomes a scene file of its own.
	bool m_bAsSceneFile = false;
	// Timing of the scene being edited, for the new scene file.
	const TimeContextC* m_pSceneTime = nullptr;
};

// Reads and writes the native document file over the document's demo: the
// main scene, the file list, the device context and the settings. Knows no
// window: setting devices up in the view, music and messages to the user
// are the document's part.
class VktFile
{
public:
	static const uint8_t kaui8Signature[];
	enum { SIGNATURE_LENGTH = 14 };
	enum { FILE_VERSION = 0x10001, FILE_VERSION_OLD = 0x10000 };
	enum
	{
		CHUNK_FILE_ENTRY = 0x1000,
		CHUNK_MAIN_SCENE = 0x2000,
		CHUNK_COMMENTS = 0x3000,
		CHUNK_MUSIC = 0x4000,
		CHUNK_DEVICE = 0x5000,
		CHUNK_SETTINGS = 0x6000,
		CHUNK_SHOW_WAVEFORM = 0x6001,
		CHUNK_GRID = 0x6002,
		CHUNK_SHOW_RULERS = 0x6003
	};
	// Byte limits of the stored texts.
	enum { MAX_TEXT_BYTES = 2048, MAX_FOLDER_NAME_BYTES = 256 };

	VktFile(SceneC* pMainScene, FileListC* pFileList, DeviceContextC* pDevices, VktSettingsS* pSettings);

	// 0 on success, else the stream's code.
	uint32_t save(SaveC* pSave) const;
	// Reads a whole file into the demo; with pMerge, adds it to what is
	// there instead. 0 on success. A failed merge leaves the demo as it was;
	// a failed open leaves a partial demo for the caller to discard.
	uint32_t load(LoadC* pLoad, const VktMergeS* pMerge);
	// The settings chunk's children; 0 on success.
	uint32_t load_settings(LoadC* pLoad);

	// Devices from this index on were added by the last load and still need
	// their window.
	int32_t get_first_new_device() const { return m_i32FirstNewDevice; }

private:
	struct LoadStateS;

	uint32_t load_device_chunk(LoadC* pLoad);
	uint32_t load_file_entry_chunk(LoadC* pLoad, LoadStateS& rState);
	uint32_t load_scene_file_chunk(LoadC* pLoad, LoadStateS& rState);
	// The entry equal to pImportable, for the skip-duplicates rule; null when none.
	FileHandleC* find_equal_file(LoadStateS& rState, ImportableC* pImportable);
	void finish_load(LoadC* pLoad, LoadStateS& rState);
	void resolve_parents(LoadC* pLoad, LoadStateS& rState);
	void roll_back_merge(LoadStateS& rState);
	bool has_graphics_device() const;

	SceneC* m_pMainScene;
	FileListC* m_pFileList;
	DeviceContextC* m_pDevices;
	VktSettingsS* m_pSettings;
	int32_t m_i32FirstNewDevice;
};
