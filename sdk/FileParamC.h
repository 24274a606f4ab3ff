#pragma once
#include <cstdint>
#include <functional>

#include "sdk/ClassIdC.h"
#include "sdk/ParamC.h"
#include "sdk/SuperClassIdC.h"

class FileHandleC;
class FileKeyC;
class TimeContextC;

// A parameter that refers to an entry of the file list: the image an
// effect draws, the scene it shows. Filters restrict the files it takes; an
// offset and a scale map scene time to the file's own time. Animated, file
// keys change the file and its timing over time.
class FileParamC : public TypedParamC<FileParamC, PARAM_TYPE_FILE>
{
public:
	FileParamC();
	explicit FileParamC(EditableC* pSnapshotSource);
	~FileParamC() override;

	static FileParamC* create(GizmoC* pGizmo, const char* szName, SuperClassIdC rSuperClassFilter,
		ClassIdC rClassFilter, int32_t i32Id, int32_t i32Style, bool bAnimatable);
	// The static factory would hide the inherited create slots.
	using TypedParamC::create;

	// Deep: the file keys are copied too, so a pasted or duplicated effect
	// keeps its file animation.
	void copy(EditableC* pSource) override;
	// Shallow: the controller stays the one this parameter has.
	void restore(EditableC* pSource) override;
	uint32_t save(SaveC* pSave) override;
	uint32_t load(LoadC* pLoad) override;

	void set_increment(float fIncrement) override;
	float get_increment() const override;
	bool get_min_max(float* pMin, float* pMax) const override;

	// The stored file is filtered; a key takes the file as given (callers
	// that drop or paste files check the filters themselves). Returns the
	// gizmo's notification result.
	virtual int32_t set_file(int32_t i32Time, FileHandleC* pFile);
	// The file in effect at t and the time inside it.
	virtual void get_file(int32_t i32Time, FileHandleC** pFile, int32_t* pLocalTime) const;
	virtual FileHandleC* get_file(int32_t i32Time) const;
	virtual SuperClassIdC get_super_class_filter() const;
	virtual ClassIdC get_class_filter() const;
	virtual void set_super_class_filter(SuperClassIdC rFilter);
	virtual void set_class_filter(ClassIdC rFilter);
	virtual int32_t set_time_offset(int32_t i32Time, int32_t i32Offset);
	virtual int32_t set_time_scale(int32_t i32Time, float fScale);
	virtual int32_t get_time_offset(int32_t i32Time) const;
	virtual float get_time_scale(int32_t i32Time) const;
	// Ticks of the file seen through the time scale; -1 without a file,
	// without an importable or without a duration.
	virtual int32_t get_duration(int32_t i32Time, TimeContextC* pTime) const;
	virtual float get_start_label(int32_t i32Time, TimeContextC* pTime) const;
	virtual float get_end_label(int32_t i32Time, TimeContextC* pTime) const;
	// Tells the gizmo that a file this parameter uses has changed.
	virtual int32_t update_notify(FileHandleC* pFile);
	// One reference to every file this parameter uses.
	virtual void add_references();
	// Forgets the file and the keys' files that fDrop picks (it is given
	// each file, null ones aside); true when one was dropped.
	bool drop_files(const std::function<bool(FileHandleC*)>& fDrop);
	// Drops the files that the filters do not take: a loaded document may
	// name any entry.
	bool drop_unfit_files();

private:
	void take_values(const FileParamC* pSource);
	bool accepts(FileHandleC* pFile) const;
	// True when the file keys decide: animated, and a file controller with keys.
	bool is_keyed() const;
	// Animated with a file controller: sets go to the key at t.
	bool sets_keys() const;
	// The key in effect at t (no wrapping); only while is_keyed().
	FileKeyC* key_in_effect(int32_t i32Time) const;
	// Changes the key at t (added when there is none) under the parameter's
	// undo record.
	template <class F> void change_key_at(int32_t i32Time, F fChange);

	FileHandleC* m_pFile;  // not owned
	SuperClassIdC m_rSuperClassFilter;
	ClassIdC m_rClassFilter;
	int32_t m_i32TimeOffset;
	float m_fTimeScale;
};
