#pragma once
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "sdk/SaveC.h"

class FileHandleC;
class PluginClassRegistryC;

// Reads the chunked binary container written by SaveC. Also carries the
// class registry (to create objects by class id while reading), the file
// reference fix-ups and the messages for the user.
class LoadC
{
public:
	explicit LoadC(PluginClassRegistryC* pRegistry);
	virtual ~LoadC();

	virtual uint32_t open(const char* szPath, const uint8_t* pSignature, uint32_t ui32SignatureLen);
	virtual uint32_t close();
	virtual uint32_t open_chunk();
	virtual uint32_t get_chunk_id() const;
	virtual uint32_t get_chunk_version() const;
	virtual uint32_t get_chunk_size() const;
	virtual uint32_t get_depth() const;
	virtual uint32_t leave_chunk();
	virtual uint32_t close_chunk();
	virtual uint32_t read(void* pBuffer, uint32_t ui32Len);
	virtual uint32_t read_str(char* szBuffer, uint32_t ui32Capacity);
	virtual uint32_t get_error() const;
	virtual void add_file_handle_patch(FileHandleC** pLocation, int32_t i32FileIndex);
	virtual uint32_t get_file_handle_patch_count() const;
	virtual FileHandleC** get_file_handle_patch_location(uint32_t i) const;
	virtual int32_t get_file_handle_patch_index(uint32_t i) const;
	virtual PluginClassRegistryC* get_class_registry() const;
	virtual uint32_t get_message_count() const;
	virtual const char* get_message(uint32_t i) const;
	virtual void add_message(const char* szText);

	// Damage: the file did not hold what its chunks promise, and the load
	// went on without it. Each kind of damage is one message, recorded
	// once however often it is met.
	virtual void add_damage(const char* szText);
	// Damage whose message the caller records itself, one for each place.
	virtual void mark_damaged();
	virtual bool is_damaged() const;
	// The chunk loop's bookkeeping (see read_chunks): a list of chunks ended
	// with a failure that its reader hands on; the reader of a chunk went on
	// past the end of a chunk. Returns ui32Code.
	virtual uint32_t hand_on_failure(uint32_t ui32Code);
	virtual void chunk_read();
	// The bytes of the innermost open chunk that the file still holds: a
	// count read from the file is checked against this before anything is
	// allocated for it, since a chunk's size can claim more than there is.
	virtual uint32_t get_bytes_left() const;

	// Little-endian field helpers over read().
	uint32_t read_u8(uint8_t& v);
	uint32_t read_u16(uint16_t& v);
	uint32_t read_u32(uint32_t& v);
	uint32_t read_i32(int32_t& v);
	uint32_t read_f32(float& v);
	uint32_t read_f64(double& v);

private:
	struct ChunkS
	{
		uint32_t m_ui32Id;
		uint32_t m_ui32Version;
		uint32_t m_ui32Size;
		int64_t m_i64End;
		uint32_t m_ui32Reserved;
	};
	struct PatchS
	{
		int32_t m_i32FileIndex;
		FileHandleC** m_pLocation;
	};

	LoadC(const LoadC&) = delete;
	LoadC& operator=(const LoadC&) = delete;

	bool is_open() const { return m_iFd >= 0; }
	// Copies up to uLen bytes from the file (drops them when pDest is null)
	// and returns how many there were; meeting the end sets m_bEof.
	size_t pull(void* pDest, size_t uLen);
	size_t pull_slow(uint8_t* pDest, size_t uLen);

	int m_iFd;
	// Our own buffer: a read call per field would cost more than the field.
	std::vector<uint8_t> m_rBuffer;
	size_t m_uBufferPos;
	size_t m_uBufferLen;
	// A read came up short since the last chunk was left.
	bool m_bEof;
	std::vector<ChunkS> m_rChunkStack;
	std::vector<PatchS> m_rPatches;
	std::vector<std::string> m_rMessages;
	// The damage texts recorded so far.
	std::vector<std::string> m_rDamage;
	bool m_bDamaged;
	// A failure inside the chunk being read has been handed on but not yet
	// reported or passed on to the caller of the load.
	bool m_bFailureHandedOn;
	// The file was found cut short: every failure from here on is that damage.
	bool m_bCut;
	int32_t m_i32Depth;
	uint32_t m_ui32Error;
	int64_t m_i64FileSize;
	PluginClassRegistryC* m_pRegistry;
	// Current position in the file; the buffer holds the bytes from
	// m_i64Pos - m_uBufferPos to m_i64Pos - m_uBufferPos + m_uBufferLen.
	int64_t m_i64Pos;
};
