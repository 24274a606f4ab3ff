#pragma once
#include <cstdint>

#include "sdk/EditableC.h"
#include "sdk/OwnedListC.h"

class KeyC;
class FloatKeyC;
class FileHandleC;
class ColorC;
class Vector2C;
class Vector3C;

// Animates one parameter: its keys sorted by time, the channel count of
// its type, and what happens before the first and after the last key.
class ControllerC : public EditableC
{
public:
	// Controller types.
	enum
	{
		TYPE_NONE = 0,
		TYPE_INT = 1,
		TYPE_FLOAT = 2,
		TYPE_VECTOR2 = 3,
		TYPE_VECTOR3 = 4,
		TYPE_COLOR = 5,
		TYPE_FILE = 6
	};
	// Out-of-range modes.
	enum
	{
		Constant = 1,
		Repeat = 2,
		Loop = 3
	};
	// Every evaluation buffer holds this many channels.
	enum { MAX_CHANNELS = 4 };

	// A type 0 controller.
	ControllerC();
	explicit ControllerC(EditableC* pSnapshotSource);
	~ControllerC() override;

	static ControllerC* create(int32_t i32Type);

	DataBlockC* create() override;
	EditableC* create(EditableC* pSource) override;
	void copy(EditableC* pSource) override;
	void restore(EditableC* pSource) override;
	uint32_t save(SaveC* pSave) override;
	uint32_t load(LoadC* pLoad) override;

	virtual int32_t get_key_count() const;
	// Null when i is outside the list.
	virtual KeyC* get_key(int32_t i) const;
	// With an undo record the key goes to it as removed; without one it
	// belongs to the caller. An index outside the list does nothing.
	virtual void remove_key(int32_t i);
	virtual KeyC* get_key_at(int32_t i32Time) const;
	// The caller has made sure no key exists at the time. Null for a type
	// that takes no keys.
	virtual KeyC* add_key(int32_t i32Time);
	virtual void set_start_ort(int32_t i32Mode);
	virtual void set_end_ort(int32_t i32Mode);
	virtual int32_t get_start_ort() const;
	virtual int32_t get_end_ort() const;
	virtual void sort_keys();
	virtual void compute_tangents();
	// File controllers: the file in effect at t and the time inside it.
	virtual void get_file_at(FileHandleC** pFile, int32_t* pLocalTime, int32_t i32Time) const;
	virtual void get_color_value(ColorC* pOut, int32_t i32Time) const;
	virtual void get_vector3_value(Vector3C* pOut, int32_t i32Time) const;
	virtual void get_vector2_value(Vector2C* pOut, int32_t i32Time) const;
	virtual void get_float_value(float* pOut, int32_t i32Time) const;
	virtual void get_int_value(int32_t* pOut, int32_t i32Time) const;
	// Writes get_channel_count() values.
	virtual void evaluate(float* pOut, int32_t i32Time) const;
	virtual int32_t get_min_time() const;
	virtual int32_t get_max_time() const;
	virtual int32_t get_type() const;
	// Sets the type and its channel count. A controller holding keys keeps
	// its type when the new one needs another key class or channel count.
	virtual void set_type(int32_t i32Type);
	virtual int32_t get_channel_count() const;

protected:
	void release_keys();

	OwnedListC<KeyC> m_rKeys;
	int32_t m_i32StartOrt;
	int32_t m_i32EndOrt;
	int32_t m_i32ChannelCount;
	int32_t m_i32Type;
};
