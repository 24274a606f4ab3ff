#pragma once
#include <cstdint>
#include <vector>

#include "sdk/ImportableC.h"

class SceneC;

// The built-in importable "Scene": a scene kept in the file list beside the
// imported images, drawn by the Scene Effect and rendered by Scene to
// Image. The document keeps its main scene outside the file list; every
// other scene is one of these.
class SceneImportC : public ImportableC
{
public:
	SceneImportC();
	// A snapshot holds its own snapshot of the source's scene.
	explicit SceneImportC(EditableC* pSource);
	~SceneImportC() override;

	DataBlockC* create() override;
	EditableC* create(EditableC* pSource) override;
	void copy(EditableC* pSource) override;
	void restore(EditableC* pSource) override;
	uint32_t save(SaveC* pSave) override;
	uint32_t load(LoadC* pLoad) override;

	// The scene's name.
	const char* get_filename() override;
	// A scene is never read from a file of its own.
	bool load_file(const char* szPath, ImportInterfaceC* pInterface) override;
	bool create_file(ImportInterfaceC* pInterface) override;
	bool prompt_properties(DeviceContextC* pDevice, TimeContextC* pTime, ImportInterfaceC* pInterface) override;
	bool has_properties() override;
	void initialize(uint32_t ui32Reason, DeviceContextC* pDevice, TimeContextC* pTime) override;
	// The files the scene's file parameters use, a file used twice counted
	// twice.
	int32_t get_reference_file_count() override;
	FileHandleC* get_reference_file(int32_t i) override;
	// The same files in one walk: each get_reference_file walks the scene
	// up to its index.
	void get_reference_files(std::vector<FileHandleC*>& rFiles);
	SuperClassIdC get_super_class_id() override;
	ClassIdC get_class_id() override;
	const char* get_class_name() override;
	const char* get_info() override;
	void eval_state(int32_t i32Time, DeviceContextC* pDevice, TimeContextC* pTime) override;
	int32_t get_duration(TimeContextC* pTime) override;
	float get_start_label(TimeContextC* pTime) override;
	float get_end_label(TimeContextC* pTime) override;
	ClassIdC get_default_effect() override;
	bool equals(ImportableC* pOther) override;

	virtual SceneC* get_scene();

private:
	SceneImportC(const SceneImportC&) = delete;
	SceneImportC& operator=(const SceneImportC&) = delete;

	// Calls fVisit with each referenced file in order, stopping when it
	// returns false.
	template <class F> void walk_reference_files(F fVisit);

	SceneC* m_pScene;
};
