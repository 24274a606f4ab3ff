#pragma once
#include <cstdint>

#include "sdk/EditableC.h"
#include "sdk/OwnedListC.h"

class KeyC;

// When a layer or an effect takes part: key pairs open and close intervals.
// Key times are relative to the segment start.
class TimeSegmentC : public EditableC
{
public:
	TimeSegmentC();
	explicit TimeSegmentC(EditableC* pSnapshotSource);
	~TimeSegmentC() override;

	DataBlockC* create() override;
	EditableC* create(EditableC* pSource) override;
	void copy(EditableC* pSource) override;
	void restore(EditableC* pSource) override;
	uint32_t save(SaveC* pSave) override;
	uint32_t load(LoadC* pLoad) override;

	virtual int32_t get_segment_start() const;
	virtual void set_segment_start(int32_t i32Start);
	virtual int32_t get_key_count() const;
	// Null when i is outside the list.
	virtual KeyC* get_key(int32_t i) const;
	// With an undo record the key goes to it as removed; without one it
	// belongs to the caller.
	virtual void remove_key(int32_t i);
	// Absolute time of key i.
	virtual int32_t get_key_time(int32_t i) const;
	virtual void set_key_time(int32_t i, int32_t i32Time);
	virtual KeyC* get_key_at(int32_t i32Time) const;
	virtual KeyC* add_key(int32_t i32Time);
	virtual void sort_keys();
	virtual bool is_active(int32_t i32Time) const;

protected:
	int32_t m_i32Start;
	OwnedListC<KeyC> m_rKeys;
};
