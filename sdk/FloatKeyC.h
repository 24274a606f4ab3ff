#pragma once
#include <cstdint>

#include "sdk/KeyC.h"

// A key of a value controller: n channel values with their in and out
// tangents, and the interpolation settings of the key.
class FloatKeyC : public KeyC
{
public:
	// Every evaluation buffer holds this many channels.
	enum { MAX_CHANNELS = 4 };

	// A key with no channels.
	FloatKeyC();
	// A key with i32Channels channels (0 to MAX_CHANNELS), all 0.
	explicit FloatKeyC(int32_t i32Channels);
	explicit FloatKeyC(EditableC* pSnapshotSource);
	~FloatKeyC() override;

	// How controllers build their keys.
	static FloatKeyC* create(int32_t i32Channels);

	DataBlockC* create() override;
	EditableC* create(EditableC* pSource) override;
	void copy(EditableC* pSource) override;
	void restore(EditableC* pSource) override;
	uint32_t save(SaveC* pSave) override;
	// Keeps the key's channel count whatever the stored count.
	uint32_t load(LoadC* pLoad) override;

	virtual float get_ease_in() const;
	virtual float get_ease_out() const;
	virtual float get_tension() const;
	virtual float get_cont() const;
	virtual float get_bias() const;
	virtual void set_ease_in(float fValue);
	virtual void set_ease_out(float fValue);
	virtual void set_tension(float fValue);
	virtual void set_cont(float fValue);
	virtual void set_bias(float fValue);
	// Each of these reads or writes the key's n channels.
	virtual void get_value(float* pValues) const;
	virtual void set_value(const float* pValues);
	virtual void get_in_tan(float* pValues) const;
	virtual void set_in_tan(const float* pValues);
	virtual void get_out_tan(float* pValues) const;
	virtual void set_out_tan(const float* pValues);

	int32_t get_channel_count() const { return m_i32Channels; }

protected:
	friend class ControllerC;

	void take_values(const FloatKeyC* pSource);

	// 3 x n reals: the values, the in tangents, the out tangents.
	float* m_pData;
	int32_t m_i32Channels;
	float m_fEaseIn;
	float m_fEaseOut;
	float m_fTension;
	float m_fCont;
	float m_fBias;
};
