#pragma once
#include <cstdint>

#include "sdk/EditableC.h"

class ControllerC;

// A marked time with flags. Time segments use plain keys as on/off switch
// points; the animated keys derive from it.
class KeyC : public EditableC
{
public:
	// Key flags.
	enum
	{
		Selected = 0x1,  // in the timeline; never saved
		Linear = 0x2,
		Smooth = 0x4,    // Hermite with tangents
		Hold = 0x8,      // the value stays until the next key
		FileKey = 0x10
	};

	KeyC();
	explicit KeyC(EditableC* pSnapshotSource);
	~KeyC() override;

	DataBlockC* create() override;
	EditableC* create(EditableC* pSource) override;
	void copy(EditableC* pSource) override;
	void restore(EditableC* pSource) override;
	// Writes the key layout into the chunk the owner opened.
	uint32_t save(SaveC* pSave) override;
	uint32_t load(LoadC* pLoad) override;

	virtual int32_t get_time() const;
	virtual void set_time(int32_t i32Time);
	virtual void set_flags(int32_t i32Flags);
	virtual void add_flags(int32_t i32Flags);
	virtual void clear_flags(int32_t i32Flags);
	virtual void toggle_flags(int32_t i32Flags);
	virtual int32_t get_flags() const;

protected:
	friend class ControllerC;

	int32_t m_i32Flags;
	int32_t m_i32Time;
};
