/*
 * A parameter that names a file from the document's file list. It holds either one handle of its
 * own or, when animated with a file controller, a handle per key. Class and super class filters
 * decide which importables it accepts. A time offset and scale map the parameter's time onto the
 * file's. Getters use key_in_effect when keyed and the parameter's own fields otherwise. Setters
 * go through change_key_at when keys are set, then notify the gizmo. Loading leaves the handle
 * null and registers it for the stream's fix-up.
 */
#include "sdk/FileParamC.h"

#include <cmath>

#include "sdk/ChunkLoop.h"
#include "sdk/ControllerC.h"
#include "sdk/FileHandleC.h"
#include "sdk/FileKeyC.h"
#include "sdk/ImportableC.h"
#include "sdk/LoadC.h"
#include "sdk/MathUtil.h"
#include "sdk/SaveC.h"
#include "sdk/UndoC.h"

FileParamC::FileParamC()
	: m_pFile(nullptr), m_i32TimeOffset(0), m_fTimeScale(1.0f)
{
	m_i32Flags |= PARAM_FILEPARAM;
	// A live parameter gets a file controller; the snapshot constructor creates none.
	m_pController = ControllerC::create(ControllerC::TYPE_FILE);
}

FileParamC::FileParamC(EditableC* pSnapshotSource)
	: TypedParamC(pSnapshotSource), m_pFile(nullptr), m_i32TimeOffset(0), m_fTimeScale(1.0f)
{
	m_i32Flags |= PARAM_FILEPARAM;
}

FileParamC::~FileParamC()
{
}

// Filters are set after set_up. A null class id or null super class id lets any class through.
FileParamC* FileParamC::create(GizmoC* pGizmo, const char* szName, SuperClassIdC rSuperClassFilter,
	ClassIdC rClassFilter, int32_t i32Id, int32_t i32Style, bool bAnimatable)
{
	FileParamC* pParam = new FileParamC;
	pParam->set_up(pGizmo, szName, i32Id, i32Style, bAnimatable);
	pParam->m_rSuperClassFilter = rSuperClassFilter;
	pParam->m_rClassFilter = rClassFilter;
	return pParam;
}

void FileParamC::take_values(const FileParamC* pSource)
{
	copy_base(pSource);
	// The handle is shared, never owned.
	m_pFile = pSource->m_pFile;
	m_rSuperClassFilter = pSource->m_rSuperClassFilter;
	m_rClassFilter = pSource->m_rClassFilter;
	m_i32TimeOffset = pSource->m_i32TimeOffset;
	m_fTimeScale = pSource->m_fTimeScale;
}

void FileParamC::copy(EditableC* pSource)
{
	const FileParamC* pParam = static_cast<const FileParamC*>(pSource);
	take_values(pParam);
	// Unlike restore, copy also copies the controller.
	copy_controller(pParam);
}

void FileParamC::restore(EditableC* pSource)
{
	take_values(static_cast<const FileParamC*>(pSource));
}

uint32_t FileParamC::save(SaveC* pSave)
{
	uint32_t r = save_base(pSave);
	// Without a file the filters stay the ones the effect builds.
	if (m_pFile) {
		// Chunk 0x8000 holds the handle's id, the super class id and both class id halves; 0x8001
		// holds the offset and scale. The result is the last end_chunk's, or save_base's when no
		// file is set.
		pSave->begin_chunk(0x8000, 1);
		pSave->write_i32(m_pFile->get_id());
		pSave->write_u32(m_rSuperClassFilter.get_id());
		pSave->write_u32(m_rClassFilter.get_class_a());
		pSave->write_u32(m_rClassFilter.get_class_b());
		pSave->end_chunk();
		pSave->begin_chunk(0x8001, 1);
		pSave->write_i32(m_i32TimeOffset);
		pSave->write_f32(m_fTimeScale);
		r = pSave->end_chunk();
	}
	return r;
}

uint32_t FileParamC::load(LoadC* pLoad)
{
	// Each chunk is matched by id and version. 0x1000 holds the base values, and any other chunk
	// is passed over.
	return read_chunks(pLoad, [&](uint32_t ui32Id, uint32_t ui32Version) {
		uint32_t r = IO_OK;
		if (ui32Id == 0x1000 && ui32Version == 1) {
			r = load_base(pLoad);
		} else if (ui32Id == 0x8000 && ui32Version == 1) {
			int32_t i32Index = -1;
			r = pLoad->read_i32(i32Index);
			if (r == IO_OK) {
				// The document points this at the handle once the file list is read.
				m_pFile = nullptr;
				pLoad->add_file_handle_patch(&m_pFile, i32Index);
				// The handle is registered before the filters are read, so a failed filter read
				// leaves the registration in place and the filters unchanged.
				uint32_t ui32Super = 0, ui32ClassA = 0, ui32ClassB = 0;
				r = pLoad->read_u32(ui32Super);
				if (r == IO_OK)
					r = pLoad->read_u32(ui32ClassA);
				if (r == IO_OK)
					r = pLoad->read_u32(ui32ClassB);
				if (r == IO_OK) {
					m_rSuperClassFilter = SuperClassIdC(ui32Super);
					m_rClassFilter = ClassIdC(ui32ClassA, ui32ClassB);
				}
			}
		} else if (ui32Id == 0x8001 && ui32Version == 1) {
			int32_t i32Offset = 0;
			float fScale = 1.0f;
			r = pLoad->read_i32(i32Offset);
			if (r == IO_OK)
				r = pLoad->read_f32(fScale);
			// Values are taken only when both reads succeed.
			if (r == IO_OK) {
				m_i32TimeOffset = i32Offset;
				m_fTimeScale = fScale;
			}
		} else {
			r = pass_over_unknown(pLoad);
		}
		return r;
	});
}

// A file has no numeric step or range: the increment is fixed at 1, and get_min_max reports none.
void FileParamC::set_increment(float)
{
}

float FileParamC::get_increment() const
{
	return 1.0f;
}

bool FileParamC::get_min_max(float*, float*) const
{
	return false;
}

bool FileParamC::accepts(FileHandleC* pFile) const
{
	if (!pFile)
		return false;
	ImportableC* pImportable = pFile->get_importable();
	if (!pImportable)
		return false;
	// Both filters must pass. Example: a set super class filter with a null class filter accepts
	// any importable of that super class.
	if (m_rClassFilter != NULL_CLASSID && m_rClassFilter != pImportable->get_class_id())
		return false;
	if (m_rSuperClassFilter != NULL_SUPERCLASS && m_rSuperClassFilter != pImportable->get_super_class_id())
		return false;
	return true;
}

bool FileParamC::drop_files(const std::function<bool(FileHandleC*)>& fDrop)
{
	bool bDropped = false;
	// fDrop returns true for a handle to clear. The parameter's own handle is offered, and so is
	// each key's when keys are set. The result tells whether any was cleared.
	if (m_pFile && fDrop(m_pFile)) {
		m_pFile = nullptr;
		bDropped = true;
	}
	for (int32_t k = 0; sets_keys() && k < m_pController->get_key_count(); k++) {
		FileKeyC* pKey = static_cast<FileKeyC*>(m_pController->get_key(k));
		if (pKey->get_file() && fDrop(pKey->get_file())) {
			pKey->set_file(nullptr);
			bDropped = true;
		}
	}
	return bDropped;
}

bool FileParamC::drop_unfit_files()
{
	// Clears the handles that accepts now rejects.
	return drop_files([this](FileHandleC* pFile) { return !accepts(pFile); });
}

// The animated flag is needed as well. The file controller check is what makes the static casts to
// FileKeyC elsewhere hold.
bool FileParamC::sets_keys() const
{
	// Only a file controller holds file keys.
	return (m_i32Flags & PARAM_ANIMATED) && m_pController && m_pController->get_type() == ControllerC::TYPE_FILE;
}

bool FileParamC::is_keyed() const
{
	// An animated parameter with no keys still uses its own file, offset and scale.
	return sets_keys() && m_pController->get_key_count() > 0;
}

FileKeyC* FileParamC::key_in_effect(int32_t i32Time) const
{
	// Picks the last key at or before the time, or the first key when the time lies before all
	// keys. It needs at least one key, as is_keyed ensures, and reads the keys as ordered by time.
	// Example: with keys at 0, 100 and 200, time 150 gives the key at 100 and time -5 the key at
	// 0.
	const int32_t i32Count = m_pController->get_key_count();
	int32_t i = 0;
	if (i32Time >= m_pController->get_key(i32Count - 1)->get_time()) {
		i = i32Count - 1;
	} else {
		while (i + 1 < i32Count && m_pController->get_key(i + 1)->get_time() <= i32Time)
			i++;
	}
	return static_cast<FileKeyC*>(m_pController->get_key(i));
}

template <class F> void FileParamC::change_key_at(int32_t i32Time, F fChange)
{
	KeyC* pKey = m_pController->get_key_at(i32Time);
	// The controller's edit opens before a missing key is added, so the addition is recorded. The
	// key's own edit snapshots it before fChange runs. Each previous record is put back
	// afterwards, the key's first.
	UndoC* pPrevious = m_pController->begin_edit(m_pUndo);
	if (!pKey)
		pKey = m_pController->add_key(i32Time);
	if (pKey) {
		FileKeyC* pFileKey = static_cast<FileKeyC*>(pKey);
		UndoC* pKeyPrevious = pFileKey->begin_edit(m_pUndo);
		fChange(pFileKey);
		pFileKey->set_undo(pKeyPrevious);
	}
	m_pController->set_undo(pPrevious);
}

int32_t FileParamC::set_file(int32_t i32Time, FileHandleC* pFile)
{
	const bool bAccepted = accepts(pFile);
	// When keys are set, the key at i32Time takes pFile as given. The parameter's own handle only
	// holds an accepted file, so a rejected or null one clears it.
	if (sets_keys())
		change_key_at(i32Time, [pFile](FileKeyC* pKey) { pKey->set_file(pFile); });
	m_pFile = bAccepted ? pFile : nullptr;
	return notify_gizmo(i32Time);
}

void FileParamC::get_file(int32_t i32Time, FileHandleC** pFile, int32_t* pLocalTime) const
{
	if (is_keyed()) {
		m_pController->get_file_at(pFile, pLocalTime, i32Time);
		return;
	}
	if (pFile)
		*pFile = m_pFile;
	// Example: time 100, offset 20 and scale 0.5 give local time 60. The sum is taken in 64 bits
	// before it is converted to float.
	if (pLocalTime)
		*pLocalTime = trunc_to_i32((float)((int64_t)i32Time + m_i32TimeOffset) * m_fTimeScale);
}

FileHandleC* FileParamC::get_file(int32_t i32Time) const
{
	FileHandleC* pFile = nullptr;
	// Only the handle is wanted, so no local time is asked for.
	get_file(i32Time, &pFile, nullptr);
	return pFile;
}

SuperClassIdC FileParamC::get_super_class_filter() const
{
	return m_rSuperClassFilter;
}

ClassIdC FileParamC::get_class_filter() const
{
	return m_rClassFilter;
}

void FileParamC::set_super_class_filter(SuperClassIdC rFilter)
{
	m_rSuperClassFilter = rFilter;
}

void FileParamC::set_class_filter(ClassIdC rFilter)
{
	m_rClassFilter = rFilter;
}

int32_t FileParamC::set_time_offset(int32_t i32Time, int32_t i32Offset)
{
	// When keys are set, the key at i32Time (added if missing) takes the offset; otherwise the
	// parameter's own field does.
	if (sets_keys())
		change_key_at(i32Time, [i32Offset](FileKeyC* pKey) { pKey->set_time_offset(i32Offset); });
	else
		m_i32TimeOffset = i32Offset;
	return notify_gizmo(i32Time);
}

int32_t FileParamC::set_time_scale(int32_t i32Time, float fScale)
{
	if (sets_keys())
		change_key_at(i32Time, [fScale](FileKeyC* pKey) { pKey->set_time_scale(fScale); });
	else
		m_fTimeScale = fScale;
	return notify_gizmo(i32Time);
}

int32_t FileParamC::get_time_offset(int32_t i32Time) const
{
	// With keys, the key in effect at i32Time decides; otherwise the parameter's own value does.
	return is_keyed() ? key_in_effect(i32Time)->get_time_offset() : m_i32TimeOffset;
}

float FileParamC::get_time_scale(int32_t i32Time) const
{
	return is_keyed() ? key_in_effect(i32Time)->get_time_scale() : m_fTimeScale;
}

int32_t FileParamC::get_duration(int32_t i32Time, TimeContextC* pTime) const
{
	FileHandleC* pFile = is_keyed() ? key_in_effect(i32Time)->get_file() : m_pFile;
	ImportableC* pImportable = pFile ? pFile->get_importable() : nullptr;
	if (!pImportable)
		return -1;
	// The file's duration is divided by the scale in effect: 1000 at scale 2 gives 500. -1 means
	// no duration, which is also returned without a handle or importable.
	const int32_t i32Duration = pImportable->get_duration(pTime);
	const float fScale = get_time_scale(i32Time);
	// A file without a duration keeps none; a stopped or broken scale gives
	// none rather than a division by zero.
	if (i32Duration < 0 || fScale == 0.0f || !std::isfinite(fScale))
		return -1;
	return trunc_to_i32((float)i32Duration / fScale);
}

float FileParamC::get_start_label(int32_t i32Time, TimeContextC* pTime) const
{
	FileHandleC* pFile = is_keyed() ? key_in_effect(i32Time)->get_file() : m_pFile;
	ImportableC* pImportable = pFile ? pFile->get_importable() : nullptr;
	// Without a file, both labels are 0.
	return pImportable ? pImportable->get_start_label(pTime) : 0.0f;
}

float FileParamC::get_end_label(int32_t i32Time, TimeContextC* pTime) const
{
	FileHandleC* pFile = is_keyed() ? key_in_effect(i32Time)->get_file() : m_pFile;
	ImportableC* pImportable = pFile ? pFile->get_importable() : nullptr;
	return pImportable ? pImportable->get_end_label(pTime) : 0.0f;
}

int32_t FileParamC::update_notify(FileHandleC* pFile)
{
	// Notifies once, at the time of the first key that uses pFile, or at time 0 for an unkeyed
	// parameter that holds it. Returns 0 when pFile is not used.
	if (is_keyed()) {
		const int32_t i32Count = m_pController->get_key_count();
		for (int32_t i = 0; i < i32Count; i++) {
			FileKeyC* pKey = static_cast<FileKeyC*>(m_pController->get_key(i));
			if (pKey->get_file() == pFile)
				return notify_gizmo(pKey->get_time());
		}
		return 0;
	}
	return m_pFile == pFile ? notify_gizmo(0) : 0;
}

void FileParamC::add_references()
{
	// Counts one reference per key: a handle used by three keys gains three. An unkeyed parameter
	// adds one for its own handle.
	if (is_keyed()) {
		const int32_t i32Count = m_pController->get_key_count();
		for (int32_t i = 0; i < i32Count; i++) {
			FileHandleC* pFile = static_cast<FileKeyC*>(m_pController->get_key(i))->get_file();
			if (pFile)
				pFile->add_ref();
		}
		return;
	}
	if (m_pFile)
		m_pFile->add_ref();
}
