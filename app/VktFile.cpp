#include "app/VktFile.h"

#include <cstdio>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/DocumentClasses.h"
#include "app/SceneImportC.h"
#include "app/SceneToImageImportC.h"
#include "sdk/ChunkLoop.h"
#include "sdk/DeviceContextC.h"
#include "sdk/FileHandleC.h"
#include "sdk/FileListC.h"
#include "sdk/FileParamC.h"
#include "sdk/GraphicsDeviceC.h"
#include "sdk/ImportInterfaceC.h"
#include "sdk/ImportableC.h"
#include "sdk/LayerC.h"
#include "sdk/LoadC.h"
#include "sdk/PluginClassRegistryC.h"
#include "sdk/SaveC.h"
#include "sdk/SceneC.h"
#include "sdk/SceneWalk.h"
#include "sdk/TextCut.h"
#include "sdk/TimeContextC.h"

const uint8_t VktFile::kaui8Signature[] = { 'Q', 'U', 'R', 'N', 'O', '|', 'V', 'I', 'L', 'K', 'O', 'R', 'E', 'T' };

namespace {

const char* const kszPatchFailed = "Load Doc: FileHandle patching failed.";
const char* const kszUnfitFile = "Load Doc: A file that the parameter cannot use was dropped.";
const char* const kszNoMainScene = "Load Doc: The file holds no main scene; it may have been cut short.";
const char* const kszEntriesInDoubt = "Load Doc: An entry of the file list is of a kind or version this program does "
									  "not know; the files after it cannot be told apart.";

// A hash of what makes two importables equal for the skip-duplicates rule:
// the class id and the file name.
uint64_t equality_hash(ImportableC* pImportable)
{
	const ClassIdC rId = pImportable->get_class_id();
	const char* szName = pImportable->get_filename();
	const uint64_t ui64Name = std::hash<std::string_view>()(szName ? szName : "");
	return ui64Name ^ (((uint64_t)rId.get_class_a() << 32 | rId.get_class_b()) * 0x9e3779b97f4a7c15ull);
}

// Entries by equality hash in one flat table of 8-byte slots with linear
// probing: a merge looks up every entry it reads, and a node per entry cost
// an allocation and a cache miss or two per look-up.
class ContentIndexC
{
public:
	explicit ContentIndexC(FileListC* pList) : m_pList(pList) {}

	void reserve(size_t n)
	{
		if (n + n / 2 > m_rSlots.size())
			rehash(n + n / 2);
	}

	// Entry indices only grow during a load, and the list keeps them.
	void insert(uint64_t ui64Hash, int32_t i32Index)
	{
		if (m_nUsed + 1 + (m_nUsed + 1) / 2 > m_rSlots.size())
			rehash(2 * (m_nUsed + 1));
		place({ fold(ui64Hash), (uint32_t)i32Index + 1 });
		m_nUsed++;
	}

	// Calls fVisit(index, entry) for every entry whose hash may equal.
	template <typename F> void for_each_equal_hash(uint64_t ui64Hash, F&& fVisit) const
	{
		if (m_rSlots.empty())
			return;
		const uint32_t ui32Hash = fold(ui64Hash);
		const size_t nMask = m_rSlots.size() - 1;
		for (size_t i = ui32Hash & nMask; m_rSlots[i].m_ui32IndexPlusOne; i = (i + 1) & nMask) {
			if (m_rSlots[i].m_ui32Hash == ui32Hash) {
				const int32_t i32Index = (int32_t)(m_rSlots[i].m_ui32IndexPlusOne - 1);
				fVisit(i32Index, m_pList->get_file(i32Index));
			}
		}
	}

private:
	struct SlotS
	{
		uint32_t m_ui32Hash;
		uint32_t m_ui32IndexPlusOne; // 0 marks an empty slot
	};

	// The name hash of short, similar names is weak in its low bits.
	static uint32_t fold(uint64_t v)
	{
		v ^= v >> 33;
		v *= 0xff51afd7ed558ccdull;
		v ^= v >> 33;
		return (uint32_t)v;
	}

	void place(const SlotS& rSlot)
	{
		const size_t nMask = m_rSlots.size() - 1;
		size_t i = rSlot.m_ui32Hash & nMask;
		while (m_rSlots[i].m_ui32IndexPlusOne)
			i = (i + 1) & nMask;
		m_rSlots[i] = rSlot;
	}

	void rehash(size_t nAtLeast)
	{
		size_t nSize = 16;
		while (nSize < nAtLeast)
			nSize *= 2;
		std::vector<SlotS> rOld(nSize, SlotS{ 0, 0 });
		rOld.swap(m_rSlots);
		for (const SlotS& rSlot : rOld) {
			if (rSlot.m_ui32IndexPlusOne)
				place(rSlot);
		}
	}

	FileListC* m_pList;
	std::vector<SlotS> m_rSlots;
	size_t m_nUsed = 0;
};

// The load message of a class that cannot be created.
std::string cannot_create_text(const char* szPrefix, const char* szName, uint32_t a, uint32_t b)
{
	char szIds[32];
	snprintf(szIds, sizeof(szIds), " (0x%08x, 0x%08x)", a, b);
	return std::string(szPrefix) + szName + szIds + " cannot be created. Propably missing DLL.";
}

// The class id (two words) and class name that open a device chunk and a
// file entry.
uint32_t read_class_header(LoadC* pLoad, uint32_t& rA, uint32_t& rB, std::vector<char>& rName)
{
	uint32_t r = pLoad->read_u32(rA);
	if (r == IO_OK)
		r = pLoad->read_u32(rB);
	if (r == IO_OK)
		r = pLoad->read_str(rName.data(), (uint32_t)rName.size());
	return r;
}

}

// What one load keeps until it finishes.
struct VktFile::LoadStateS
{
	LoadStateS(const VktMergeS* pMerge, FileListC* pFileList)
		: m_pMerge(pMerge), m_pSceneBackup(nullptr), m_i32Layers(0), m_i32Files(0), m_i32Devices(0),
		  m_rByContent(pFileList), m_bIndexed(false), m_bMainScene(false)
	{
	}
	~LoadStateS() { release_block(m_pSceneBackup); }

	bool merging() const { return m_pMerge != nullptr; }

	const VktMergeS* m_pMerge;
	// Entry index of the file -> the entry, null for an empty slot.
	std::vector<FileHandleC*> m_rTable;
	// False for a slot that holds an entry the document had before a merge.
	std::vector<bool> m_rOwnSlots;
	// Fix-ups registered by objects that were released during the load.
	std::vector<std::pair<uint32_t, uint32_t>> m_rDeadPatches;
	// How the document was before a merge, to put it back when the merge fails.
	SceneC* m_pSceneBackup;
	int32_t m_i32Layers;
	int32_t m_i32Files;
	int32_t m_i32Devices;
	// The file list's entries by equality hash, each with its place in the
	// list, made on first use: searching the list for each merged entry would
	// cost its length.
	ContentIndexC m_rByContent;
	bool m_bIndexed;
	bool m_bMainScene;
};

VktFile::VktFile(SceneC* pMainScene, FileListC* pFileList, DeviceContextC* pDevices, VktSettingsS* pSettings)
	: m_pMainScene(pMainScene), m_pFileList(pFileList), m_pDevices(pDevices), m_pSettings(pSettings),
	  m_i32FirstNewDevice(0)
{
}

bool VktFile::has_graphics_device() const
{
	return m_pDevices->find_interface_by_super(SUPERCLASS_GRAPHICSDEVICE) != nullptr;
}

uint32_t VktFile::save(SaveC* pSave) const
{
	pSave->begin_chunk(CHUNK_COMMENTS, FILE_VERSION);
	pSave->write_str(cut_text(m_pSettings->m_sComments.c_str(), MAX_TEXT_BYTES).c_str());
	pSave->end_chunk();

	pSave->begin_chunk(CHUNK_SETTINGS, FILE_VERSION);
	if (m_pSettings->m_bShowWaveform) {
		pSave->begin_chunk(CHUNK_SHOW_WAVEFORM, FILE_VERSION);
		pSave->end_chunk();
	}
	if (m_pSettings->m_bShowRulers) {
		pSave->begin_chunk(CHUNK_SHOW_RULERS, FILE_VERSION);
		pSave->end_chunk();
	}
	pSave->begin_chunk(CHUNK_GRID, FILE_VERSION);
	pSave->write_u8(m_pSettings->m_bShowGrid ? 1 : 0);
	pSave->write_u8(m_pSettings->m_bSnapToGrid ? 1 : 0);
	pSave->write_i32(m_pSettings->m_i32GridSize);
	pSave->end_chunk();
	pSave->end_chunk();

	pSave->begin_chunk(CHUNK_MUSIC, FILE_VERSION);
	pSave->write_str(cut_text(m_pSettings->m_sMusicPath.c_str(), MAX_TEXT_BYTES).c_str());
	pSave->end_chunk();

	for (int32_t i = 0; i < m_pDevices->get_interface_count(); i++) {
		DeviceInterfaceC* pDevice = m_pDevices->get_interface(i);
		if (!pDevice)
			continue;
		const ClassIdC rId = pDevice->get_class_id();
		pSave->begin_chunk(CHUNK_DEVICE, FILE_VERSION);
		pSave->write_u32(rId.get_class_a());
		pSave->write_u32(rId.get_class_b());
		write_name(pSave, pDevice->get_class_name());
		pDevice->save(pSave);
		pSave->end_chunk();
	}

	// File parameters and file keys store these indices.
	const int32_t i32Files = m_pFileList->get_file_count();
	for (int32_t i = 0; i < i32Files; i++)
		m_pFileList->get_file(i)->set_id(i);
	for (int32_t i = 0; i < i32Files; i++) {
		FileHandleC* pHandle = m_pFileList->get_file(i);
		ImportableC* pImportable = pHandle->get_importable();
		int32_t i32Flags = pHandle->get_flags();
		// An entry without content is kept as a folder, so the indices after
		// it stay valid.
		if (!pImportable)
			i32Flags |= FILEHANDLE_FOLDER;
		// A parent that is no longer in the list is written as the root.
		int32_t i32Parent = -1;
		if (FileHandleC* pParent = pHandle->get_parent()) {
			const int32_t i32Id = pParent->get_id();
			if (i32Id >= 0 && i32Id < i32Files && m_pFileList->get_file(i32Id) == pParent)
				i32Parent = i32Id;
		}
		pSave->begin_chunk(CHUNK_FILE_ENTRY, FILE_VERSION);
		pSave->write_u32((uint32_t)i32Flags);
		pSave->write_i32(i32Parent);
		if (i32Flags & FILEHANDLE_FOLDER) {
			pSave->write_str(cut_text(pHandle->get_name(), MAX_FOLDER_NAME_BYTES).c_str());
		} else {
			const ClassIdC rId = pImportable->get_class_id();
			pSave->write_u32(rId.get_class_a());
			pSave->write_u32(rId.get_class_b());
			write_name(pSave, pImportable->get_class_name());
			pImportable->save(pSave);
		}
		pSave->end_chunk();
	}

	pSave->begin_chunk(CHUNK_MAIN_SCENE, FILE_VERSION);
	const uint32_t ui32Result = m_pMainScene->save(pSave);
	pSave->end_chunk();
	// Writes fail for good once one has failed, so this covers the whole file.
	return ui32Result != IO_OK ? ui32Result : pSave->get_error();
}

uint32_t VktFile::load(LoadC* pLoad, const VktMergeS* pMerge)
{
	const bool bMerge = pMerge != nullptr;
	LoadStateS rState(pMerge, m_pFileList);
	if (bMerge) {
		// A snapshot shares the layers and keeps the values the merge may change.
		rState.m_pSceneBackup = static_cast<SceneC*>(m_pMainScene->clone());
		rState.m_i32Layers = m_pMainScene->get_layer_count();
		rState.m_i32Files = m_pFileList->get_file_count();
		rState.m_i32Devices = m_pDevices->get_interface_count();
	}
	m_i32FirstNewDevice = rState.m_i32Devices;

	std::vector<char> rText(MAX_TEXT_BYTES + 1);
	// References name entries by their place among the entry chunks: after a
	// chunk that may have been an entry was passed over, the entries that
	// follow cannot be numbered, and the file is not read.
	bool bPassedOver = false;
	const uint32_t ui32Result = read_chunks(pLoad, [&](uint32_t ui32Id, uint32_t ui32Version) -> uint32_t {
		if (ui32Id == CHUNK_FILE_ENTRY && (ui32Version > FILE_VERSION || bPassedOver)) {
			pLoad->add_message(kszEntriesInDoubt);
			return IO_READERROR;
		}
		if (ui32Version > FILE_VERSION) {
			bPassedOver = true;
			return pass_over_unknown(pLoad);
		}
		uint32_t r = IO_OK;
		switch (ui32Id) {
		case CHUNK_COMMENTS:
			if (!bMerge) {
				r = pLoad->read_str(rText.data(), (uint32_t)rText.size());
				if (r == IO_OK)
					m_pSettings->m_sComments = rText.data();
			}
			break;
		case CHUNK_SETTINGS:
			if (!bMerge)
				r = load_settings(pLoad);
			break;
		case CHUNK_MUSIC:
			if (!bMerge) {
				r = pLoad->read_str(rText.data(), (uint32_t)rText.size());
				if (r == IO_OK)
					m_pSettings->m_sMusicPath = rText.data();
			}
			break;
		case CHUNK_DEVICE:
			if (!bMerge)
				r = load_device_chunk(pLoad);
			break;
		case CHUNK_FILE_ENTRY:
			r = load_file_entry_chunk(pLoad, rState);
			break;
		case CHUNK_MAIN_SCENE:
			rState.m_bMainScene = true;
			if (!bMerge)
				r = m_pMainScene->load_ex(pLoad, false);
			else if (pMerge->m_bAsSceneFile)
				r = load_scene_file_chunk(pLoad, rState);
			else
				r = m_pMainScene->load_ex(pLoad, true);
			break;
		default:
			bPassedOver = true;
			r = pass_over_unknown(pLoad);
			break;
		}
		return r;
	});

	if (ui32Result != IO_OK) {
		// A failed merge must not cost the user the document it was merged into.
		if (bMerge)
			roll_back_merge(rState);
		return ui32Result;
	}
	// The writer ends every file with its main scene: a file without one
	// was cut at a chunk's end.
	if (!rState.m_bMainScene)
		pLoad->add_damage(kszNoMainScene);
	finish_load(pLoad, rState);
	return IO_OK;
}

uint32_t VktFile::load_settings(LoadC* pLoad)
{
	m_pSettings->m_bShowWaveform = false;
	m_pSettings->m_bShowRulers = false;
	return read_chunks(pLoad, [&](uint32_t ui32Id, uint32_t ui32Version) -> uint32_t {
		if (ui32Version > FILE_VERSION)
			return pass_over_unknown(pLoad);
		switch (ui32Id) {
		case CHUNK_SHOW_WAVEFORM:
			m_pSettings->m_bShowWaveform = true;
			break;
		case CHUNK_SHOW_RULERS:
			m_pSettings->m_bShowRulers = true;
			break;
		case CHUNK_GRID: {
			uint8_t ui8Grid = 0, ui8Snap = 0;
			int32_t i32Size = 0;
			uint32_t r = pLoad->read_u8(ui8Grid);
			if (r == IO_OK)
				r = pLoad->read_u8(ui8Snap);
			if (r == IO_OK)
				r = pLoad->read_i32(i32Size);
			if (r != IO_OK)
				return r;
			m_pSettings->m_bShowGrid = ui8Grid != 0;
			m_pSettings->m_bSnapToGrid = ui8Snap != 0;
			// The grid is drawn and snapped to in steps of this size: a step
			// that is not positive keeps the current one.
			if (i32Size > 0)
				m_pSettings->m_i32GridSize = i32Size;
			break;
		}
		default:
			return pass_over_unknown(pLoad);
		}
		return IO_OK;
	});
}

uint32_t VktFile::load_device_chunk(LoadC* pLoad)
{
	uint32_t ui32ClassA = 0, ui32ClassB = 0;
	std::vector<char> rName(MAX_TEXT_BYTES + 1);
	uint32_t r = read_class_header(pLoad, ui32ClassA, ui32ClassB, rName);
	if (r != IO_OK)
		return r;
	GraphicsDeviceC* pDevice = create_graphics_device(pLoad->get_class_registry(), ClassIdC(ui32ClassA, ui32ClassB));
	if (!pDevice) {
		pLoad->add_message(
			cannot_create_text("- Device driver: Device driver ", rName.data(), ui32ClassA, ui32ClassB).c_str());
		return IO_READERROR;
	}
	// A document keeps at most one graphics device.
	if (has_graphics_device()) {
		pDevice->release();
		return IO_OK;
	}
	r = pDevice->load(pLoad);
	if (r != IO_OK && r != IO_END) {
		pDevice->release();
		return r;
	}
	m_pDevices->add_interface(pDevice);
	return IO_OK;
}

uint32_t VktFile::load_file_entry_chunk(LoadC* pLoad, LoadStateS& rState)
{
	uint32_t ui32Flags = 0;
	int32_t i32Parent = -1;
	uint32_t r = IO_OK;
	std::vector<char> rText(MAX_TEXT_BYTES + 1);
	if (pLoad->get_chunk_version() == FILE_VERSION) {
		r = pLoad->read_u32(ui32Flags);
		if (r == IO_OK)
			r = pLoad->read_i32(i32Parent);
		if (r != IO_OK)
			return r;
		if (ui32Flags & FILEHANDLE_FOLDER) {
			r = pLoad->read_str(rText.data(), (uint32_t)rText.size());
			if (r != IO_OK)
				return r;
			FileHandleC* pFolder = m_pFileList->add_folder(rText.data(), nullptr);
			pFolder->set_flags((int32_t)ui32Flags);
			pFolder->set_parent_index(i32Parent);
			rState.m_rTable.push_back(pFolder);
			rState.m_rOwnSlots.push_back(true);
			return IO_OK;
		}
	}

	uint32_t ui32ClassA = 0, ui32ClassB = 0;
	r = read_class_header(pLoad, ui32ClassA, ui32ClassB, rText);
	if (r != IO_OK)
		return r;
	ImportableC* pImportable = create_importable(pLoad->get_class_registry(), ClassIdC(ui32ClassA, ui32ClassB));
	if (!pImportable) {
		pLoad->add_message(
			cannot_create_text("- Load File: Importable ", rText.data(), ui32ClassA, ui32ClassB).c_str());
		return IO_READERROR;
	}
	const uint32_t ui32FirstPatch = pLoad->get_file_handle_patch_count();
	r = pImportable->load(pLoad);
	if (r != IO_OK && r != IO_END) {
		rState.m_rDeadPatches.emplace_back(ui32FirstPatch, pLoad->get_file_handle_patch_count());
		pImportable->release();
		return r;
	}
	if (rState.merging() && rState.m_pMerge->m_bSkipDuplicates) {
		if (FileHandleC* pExisting = find_equal_file(rState, pImportable)) {
			rState.m_rDeadPatches.emplace_back(ui32FirstPatch, pLoad->get_file_handle_patch_count());
			pImportable->release();
			// The merged scene uses the equal file the document already has,
			// which stays where it is.
			rState.m_rTable.push_back(pExisting);
			rState.m_rOwnSlots.push_back(false);
			return IO_OK;
		}
	}
	FileHandleC* pHandle = m_pFileList->add_file(pImportable, nullptr);
	pHandle->set_flags((int32_t)ui32Flags);
	pHandle->set_parent_index(i32Parent);
	rState.m_rTable.push_back(pHandle);
	rState.m_rOwnSlots.push_back(true);
	if (rState.m_bIndexed)
		rState.m_rByContent.insert(equality_hash(pImportable), m_pFileList->get_file_count() - 1);
	return IO_OK;
}

FileHandleC* VktFile::find_equal_file(LoadStateS& rState, ImportableC* pImportable)
{
	if (!rState.m_bIndexed) {
		rState.m_bIndexed = true;
		const int32_t i32Files = m_pFileList->get_file_count();
		rState.m_rByContent.reserve(2 * (size_t)i32Files);
		for (int32_t i = 0; i < i32Files; i++) {
			FileHandleC* pHandle = m_pFileList->get_file(i);
			if (ImportableC* pOwn = pHandle ? pHandle->get_importable() : nullptr)
				rState.m_rByContent.insert(equality_hash(pOwn), i);
		}
	}
	// The first entry in list order that its importable finds equal, as the
	// list's find-by-importable answers.
	FileHandleC* pFound = nullptr;
	int32_t i32Found = -1;
	rState.m_rByContent.for_each_equal_hash(equality_hash(pImportable), [&](int32_t i32Index, FileHandleC* pHandle) {
		if ((i32Found < 0 || i32Index < i32Found) && pHandle->get_importable()->equals(pImportable)) {
			i32Found = i32Index;
			pFound = pHandle;
		}
	});
	return pFound;
}

uint32_t VktFile::load_scene_file_chunk(LoadC* pLoad, LoadStateS& rState)
{
	PluginClassRegistryC* pRegistry = pLoad->get_class_registry();
	ImportableC* pImportable = create_importable(pRegistry, CLASS_SCENE_IMPORT);
	SceneC* pScene = scene_of(pImportable);
	if (!pScene) {
		release_block(pImportable);
		pLoad->add_message(cannot_create_text("- Load File: Importable ", "Scene", CLASS_SCENE_IMPORT.get_class_a(),
			CLASS_SCENE_IMPORT.get_class_b())
							   .c_str());
		return IO_READERROR;
	}
	FileHandleC* pHandle = m_pFileList->add_file(pImportable, nullptr);
	TimeContextC rTime = rState.m_pMerge->m_pSceneTime ? *rState.m_pMerge->m_pSceneTime
													   : TimeContextC(m_pMainScene->get_bpm(),
															 m_pMainScene->get_quarter_notes_per_beat(),
															 m_pMainScene->get_edit_accuracy());
	ImportInterfaceC rInterface(m_pDevices, &rTime, m_pFileList, pRegistry, pHandle);
	if (!pImportable->create_file(&rInterface)) {
		m_pFileList->remove_file(pHandle);
		pImportable->release();
		pHandle->release();
		return IO_OK;
	}
	return pScene->load_ex(pLoad, false);
}

void VktFile::roll_back_merge(LoadStateS& rState)
{
	// Nothing the merge took out of the document may go to an undo record.
	UndoC* pSceneUndo = m_pMainScene->get_undo();
	m_pMainScene->set_undo(nullptr);
	for (int32_t i = m_pMainScene->get_layer_count() - 1; i >= rState.m_i32Layers; i--) {
		LayerC* pLayer = m_pMainScene->get_layer(i);
		m_pMainScene->delete_layer(i);
		release_block(pLayer);
	}
	if (rState.m_pSceneBackup)
		m_pMainScene->restore(rState.m_pSceneBackup);
	m_pMainScene->set_undo(pSceneUndo);

	UndoC* pListUndo = m_pFileList->get_undo();
	m_pFileList->set_undo(nullptr);
	for (int32_t i = m_pFileList->get_file_count() - 1; i >= rState.m_i32Files; i--) {
		FileHandleC* pHandle = m_pFileList->get_file(i);
		ImportableC* pImportable = pHandle->get_importable();
		m_pFileList->remove_file_at(i);
		release_block(pImportable);
		release_block(pHandle);
	}
	m_pFileList->set_undo(pListUndo);
}
void VktFile::resolve_parents(LoadC* pLoad, LoadStateS& rState)
{
	const int32_t n = (int32_t)rState.m_rTable.size();
	auto own = [&](int32_t i) { return rState.m_rOwnSlots[i] && rState.m_rTable[i]; };
	auto report = [&](int32_t i) {
		char szText[96];
		snprintf(szText, sizeof(szText), "Load Doc: File entry %d has an invalid parent folder.", i);
		pLoad->add_message(szText);
		// The writer only names folders before the entry: the file is damaged.
		pLoad->mark_damaged();
	};

	// A parent must be a folder read from this file, not the entry itself.
	std::vector<int32_t> rParent(n, -1);
	for (int32_t i = 0; i < n; i++) {
		if (!own(i))
			continue;
		const int32_t p = rState.m_rTable[i]->get_parent_index();
		if (p == -1)
			continue;
		if (p < 0 || p >= n || p == i || !own(p) || !(rState.m_rTable[p]->get_flags() & FILEHANDLE_FOLDER)) {
			report(i);
			continue;
		}
		rParent[i] = p;
	}
	// Walking up must reach the root: each loop is cut at the entry that
	// closes it.
	std::vector<uint8_t> rVisit(n, 0);  // 0 not seen, 1 on the current walk, 2 done
	std::vector<int32_t> rWalk;
	for (int32_t i = 0; i < n; i++) {
		if (!own(i) || rVisit[i])
			continue;
		rWalk.clear();
		int32_t c = i;
		while (c != -1 && rVisit[c] == 0) {
			rVisit[c] = 1;
			rWalk.push_back(c);
			c = rParent[c];
		}
		if (c != -1 && rVisit[c] == 1) {
			report(rWalk.back());
			rParent[rWalk.back()] = -1;
		}
		for (int32_t k : rWalk)
			rVisit[k] = 2;
	}

	// The merge target must be one of the document's folders.
	FileHandleC* pRoot = nullptr;
	if (rState.merging() && rState.m_pMerge->m_pTarget) {
		for (int32_t i = 0; i < rState.m_i32Files; i++) {
			FileHandleC* pHandle = m_pFileList->get_file(i);
			if (pHandle == rState.m_pMerge->m_pTarget && (pHandle->get_flags() & FILEHANDLE_FOLDER))
				pRoot = pHandle;
		}
	}
	for (int32_t i = 0; i < n; i++) {
		if (own(i))
			rState.m_rTable[i]->set_parent(rParent[i] == -1 ? pRoot : rState.m_rTable[rParent[i]]);
	}
}

void VktFile::finish_load(LoadC* pLoad, LoadStateS& rState)
{
	resolve_parents(pLoad, rState);
	for (int32_t i = 0; i < m_pFileList->get_file_count(); i++)
		m_pFileList->get_file(i)->set_parent_index(-1);

	const uint32_t ui32Patches = pLoad->get_file_handle_patch_count();
	std::vector<bool> rDead(ui32Patches, false);
	for (const auto& rRange : rState.m_rDeadPatches) {
		for (uint32_t i = rRange.first; i < rRange.second && i < ui32Patches; i++)
			rDead[i] = true;
	}
	for (uint32_t i = 0; i < ui32Patches; i++) {
		if (rDead[i])
			continue;
		const int32_t i32Index = pLoad->get_file_handle_patch_index(i);
		// A file key without a file stores -1.
		if (i32Index < 0)
			continue;
		FileHandleC* pHandle = i32Index < (int32_t)rState.m_rTable.size() ? rState.m_rTable[i32Index] : nullptr;
		// A folder is no file to draw or play.
		if (pHandle && !(pHandle->get_flags() & FILEHANDLE_FOLDER)) {
			*pLoad->get_file_handle_patch_location(i) = pHandle;
		} else {
			// A reference the writer could not have made is lost.
			pLoad->add_message(kszPatchFailed);
			pLoad->mark_damaged();
		}
	}

	// A parameter that names a file of another kind (a sound for a
	// picture) would have its effect read the file as what it is not.
	auto drop_unfit = [pLoad](const SceneC* pScene) {
		for_each_param(pScene, [pLoad](ParamC* pParam) {
			if (pParam->get_type() == PARAM_TYPE_FILE && static_cast<FileParamC*>(pParam)->drop_unfit_files()) {
				pLoad->add_message(kszUnfitFile);
				pLoad->mark_damaged();
			}
		});
	};
	drop_unfit(m_pMainScene);
	for (int32_t i = 0; i < m_pFileList->get_file_count(); i++) {
		ImportableC* pImportable = m_pFileList->get_file(i)->get_importable();
		drop_unfit(scene_of(pImportable));
		// A scene picture shows a scene file and nothing else.
		if (pImportable && pImportable->get_class_id() == CLASS_SCENE_TO_IMAGE) {
			SceneToImageImportC* pPicture = static_cast<SceneToImageImportC*>(pImportable);
			if (pPicture->get_reference_file(0) && !pPicture->get_scene()) {
				pPicture->set_scene_file(nullptr);
				pLoad->add_message(kszUnfitFile);
				pLoad->mark_damaged();
			}
		}
	}

	if (!has_graphics_device()) {
		if (GraphicsDeviceC* pDevice = create_graphics_device(pLoad->get_class_registry(), CLASS_OPENGL_DEVICE))
			m_pDevices->add_interface(pDevice);
		else
			pLoad->add_message("Load Doc: Could not initialise graphics device.");
	}
}
