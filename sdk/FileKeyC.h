#pragma once
#include <cstdint>

#include "sdk/KeyC.h"

class FileHandleC;

// A key of a file controller: which file plays from the key on, and how
// the key's local time maps onto the file's time.
class FileKeyC : public KeyC
{
public:
	FileKeyC();
	explicit FileKeyC(EditableC* pSnapshotSource);
	~FileKeyC() override;

	DataBlockC* create() override;
	EditableC* create(EditableC* pSource) override;
	void copy(EditableC* pSource) override;
	void restore(EditableC* pSource) override;
	// Stores the file's id, -1 without a file.
	uint32_t save(SaveC* pSave) override;
	// Leaves the file null and registers it for the stream's fix-up.
	uint32_t load(LoadC* pLoad) override;

	virtual void set_file(FileHandleC* pFile);
	virtual FileHandleC* get_file() const;
	virtual void set_time_scale(float fScale);
	virtual float get_time_scale() const;
	virtual void set_time_offset(int32_t i32Offset);
	virtual int32_t get_time_offset() const;

protected:
	friend class ControllerC;

	int32_t m_i32TimeOffset;
	float m_fTimeScale;
	FileHandleC* m_pFile;  // not owned
};
