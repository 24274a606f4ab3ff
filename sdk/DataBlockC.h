#pragma once
#include <cstdint>

// Root of every composition object: creation, release and the alive flag.
class DataBlockC
{
public:
	DataBlockC() : m_ui8Alive(1) {}
	virtual DataBlockC* create() = 0;
	// Destroys the object through its own module's destructor.
	virtual void release();
	virtual void set_alive(bool bAlive) { m_ui8Alive = bAlive ? 1 : 0; }
	virtual bool get_alive() const { return m_ui8Alive != 0; }
	virtual ~DataBlockC() {}

protected:
	uint8_t m_ui8Alive;
};

// Null-safe release: never a virtual call through a null pointer.
inline void release_block(DataBlockC* pBlock)
{
	if (pBlock)
		pBlock->release();
}
