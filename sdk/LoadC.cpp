/*
 * Reads a chunked little-endian file through a 64 KiB buffer. open checks a leading signature;
 * each chunk then starts with a 12-byte header of id, version and total size, and open_chunk
 * pushes the chunk's end position onto a stack. Reads must fall between open_chunk and
 * close_chunk, and leave_chunk or close_chunk moves to the chunk's end by skipping within or past
 * the buffer, or by seeking. Errors stick in m_ui32Error and fail every later read. Damage
 * messages are kept once each, and a failure a reader handed on but that nobody acted on becomes
 * such a message in chunk_read.
 */
#include "sdk/LoadC.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Also the furthest leave_chunk skips by reading before it seeks instead.
const size_t kBufferSize = 64 * 1024;

const char* const kszCutShort = "Load Doc: The file ends before its last chunk does; the rest of it is missing.";
const char* const kszOverrun = "Load Doc: A chunk reaches past the chunk that holds it.";
const char* const kszPassedOver = "Load Doc: Part of the file could not be read and was left out.";

}

LoadC::LoadC(PluginClassRegistryC* pRegistry)
	: m_iFd(-1), m_uBufferPos(0), m_uBufferLen(0), m_bEof(false), m_bDamaged(false), m_bFailureHandedOn(false),
	  m_bCut(false), m_i32Depth(0), m_ui32Error(IO_OK), m_i64FileSize(0), m_pRegistry(pRegistry), m_i64Pos(0)
{
}

LoadC::~LoadC()
{
	close();
}

// A null pDest skips bytes. The count returned falls short of uLen only when the file ends or a
// read fails.
size_t LoadC::pull(void* pDest, size_t uLen)
{
	// Mostly the field is in the buffer already. Fixed sizes let the common
	// fields be copied without a call.
	if (m_uBufferLen - m_uBufferPos >= uLen) {
		const uint8_t* pSource = m_rBuffer.data() + m_uBufferPos;
		if (pDest) {
			switch (uLen) {
			case 1:
				memcpy(pDest, pSource, 1);
				break;
			case 2:
				memcpy(pDest, pSource, 2);
				break;
			case 4:
				memcpy(pDest, pSource, 4);
				break;
			case 8:
				memcpy(pDest, pSource, 8);
				break;
			default:
				memcpy(pDest, pSource, uLen);
			}
		}
		m_uBufferPos += uLen;
		m_i64Pos += (int64_t)uLen;
		return uLen;
	}
	return pull_slow(static_cast<uint8_t*>(pDest), uLen);
}

size_t LoadC::pull_slow(uint8_t* pDest, size_t uLen)
{
	size_t uDone = 0;
	// Drains the buffer first, then reads from the file until the request is met.
	while (uDone < uLen) {
		const size_t uHave = m_uBufferLen - m_uBufferPos;
		if (uHave) {
			const size_t n = std::min(uHave, uLen - uDone);
			if (pDest)
				memcpy(pDest + uDone, m_rBuffer.data() + m_uBufferPos, n);
			m_uBufferPos += n;
			uDone += n;
			continue;
		}
		// Large blocks go straight to their place, leaving the buffer empty.
		const bool bDirect = pDest && uLen - uDone >= m_rBuffer.size();
		if (bDirect)
			m_uBufferPos = m_uBufferLen = 0;
		const ssize_t n = bDirect ? ::read(m_iFd, pDest + uDone, uLen - uDone)
								  : ::read(m_iFd, m_rBuffer.data(), m_rBuffer.size());
		// An interrupted read is retried.
		if (n < 0 && errno == EINTR)
			continue;
		// End of file sets m_bEof; both end and error stop with a short count for the caller to
		// judge.
		if (n <= 0) {
			if (n == 0)
				m_bEof = true;
			break;
		}
		if (bDirect) {
			uDone += (size_t)n;
		} else {
			m_uBufferPos = 0;
			m_uBufferLen = (size_t)n;
		}
	}
	// m_i64Pos counts only delivered or skipped bytes, so the buffer's start in the file is
	// m_i64Pos minus m_uBufferPos, which leave_chunk depends on.
	m_i64Pos += (int64_t)uDone;
	return uDone;
}

uint32_t LoadC::open(const char* szPath, const uint8_t* pSignature, uint32_t ui32SignatureLen)
{
	// A loader that is already open cannot be opened again.
	if (is_open() || !szPath)
		return IO_NOTOPEN;
	m_iFd = ::open(szPath, O_RDONLY | O_CLOEXEC);
	if (m_iFd < 0)
		return IO_NOTOPEN;
	struct stat rStat;
	if (fstat(m_iFd, &rStat) != 0 || S_ISDIR(rStat.st_mode)) {
		close();
		return IO_NOTOPEN;
	}
	m_rBuffer.resize(kBufferSize);
	m_uBufferPos = m_uBufferLen = 0;
	m_bEof = false;
	m_i64Pos = 0;

	bool bMatch = true;
	uint8_t rBlock[64];
	uint32_t ui32Done = 0;
	// The signature is compared in blocks of up to 64 bytes, so 100 bytes are checked as 64 then
	// 36. A file shorter than the signature fails the comparison, and an empty signature always
	// matches.
	while (bMatch && ui32Done < ui32SignatureLen) {
		const uint32_t ui32Part = std::min<uint32_t>(ui32SignatureLen - ui32Done, sizeof(rBlock));
		bMatch = pull(rBlock, ui32Part) == ui32Part && memcmp(rBlock, pSignature + ui32Done, ui32Part) == 0;
		ui32Done += ui32Part;
	}
	if (!bMatch) {
		close();
		return IO_BADSIGNATURE;
	}
	// The size is set only on success; close_chunk uses it to tell where the file ends.
	m_i64FileSize = (int64_t)rStat.st_size;
	return IO_OK;
}

// Frees the buffer but keeps the chunk stack, sticky error, messages and patches; closing a closed
// loader does nothing harmful to them.
uint32_t LoadC::close()
{
	if (is_open()) {
		::close(m_iFd);
		m_iFd = -1;
	}
	m_rBuffer.clear();
	m_rBuffer.shrink_to_fit();
	m_uBufferPos = m_uBufferLen = 0;
	return IO_OK;
}

uint32_t LoadC::open_chunk()
{
	if (m_ui32Error)
		return m_ui32Error;
	if (!is_open())
		return IO_NOTOPEN;
	// At or past the parent chunk's end there are no more children, reported as IO_END.
	if (!m_rChunkStack.empty() && m_i64Pos >= m_rChunkStack.back().m_i64End)
		return IO_END;
	if (m_bEof)
		return IO_EOF;

	uint8_t rHeader[12];
	// A short header is returned as IO_READERROR without becoming sticky.
	if (pull(rHeader, sizeof(rHeader)) != sizeof(rHeader))
		return IO_READERROR;
	auto get_u32 = [&](int i) {
		return (uint32_t)rHeader[i] | ((uint32_t)rHeader[i + 1] << 8) | ((uint32_t)rHeader[i + 2] << 16)
			| ((uint32_t)rHeader[i + 3] << 24);
	};
	const uint32_t ui32Size = get_u32(8);
	// The size counts the 12-byte header, so anything smaller cannot be a chunk.
	if (ui32Size < 12)
		return IO_READERROR;

	ChunkS rChunk;
	rChunk.m_ui32Id = get_u32(0);
	rChunk.m_ui32Version = get_u32(4);
	rChunk.m_ui32Size = ui32Size - 12;
	// Example: a header at offset 100 with size 40 leaves the position at 112, a payload size of
	// 28 and an end of 140.
	rChunk.m_i64End = m_i64Pos + (int64_t)rChunk.m_ui32Size;
	rChunk.m_ui32Reserved = 0;
	// The writer nests chunks whole: one that does not fit its parent is a
	// damaged size.
	if (!m_rChunkStack.empty() && rChunk.m_i64End > m_rChunkStack.back().m_i64End)
		add_damage(kszOverrun);
	// A chunk reaching past its parent is still pushed and read.
	m_rChunkStack.push_back(rChunk);
	m_i32Depth++;
	return IO_OK;
}

uint32_t LoadC::get_chunk_id() const
{
	return m_rChunkStack.empty() ? 0 : m_rChunkStack.back().m_ui32Id;
}

uint32_t LoadC::get_chunk_version() const
{
	return m_rChunkStack.empty() ? 0 : m_rChunkStack.back().m_ui32Version;
}

uint32_t LoadC::get_chunk_size() const
{
	return m_rChunkStack.empty() ? 0 : m_rChunkStack.back().m_ui32Size;
}

uint32_t LoadC::get_bytes_left() const
{
	if (m_rChunkStack.empty() || m_ui32Error)
		return 0;
	// Bounded by the file size as well: chunk end 140, file size 130 and position 112 give 18.
	const int64_t i64End = std::min(m_rChunkStack.back().m_i64End, m_i64FileSize);
	return i64End > m_i64Pos ? (uint32_t)std::min<int64_t>(i64End - m_i64Pos, UINT32_MAX) : 0;
}

uint32_t LoadC::get_depth() const
{
	return (uint32_t)m_i32Depth;
}

uint32_t LoadC::leave_chunk()
{
	if (m_ui32Error)
		return m_ui32Error;
	if (!is_open() || m_rChunkStack.empty())
		return IO_NOTOPEN;
	// The end is taken before the pop; the depth drops with the stack.
	const int64_t i64End = m_rChunkStack.back().m_i64End;
	m_rChunkStack.pop_back();
	m_i32Depth--;
	// Mostly the end is in the buffer or a little after it: then no seek is needed.
	const int64_t i64BufferStart = m_i64Pos - (int64_t)m_uBufferPos;
	// An end inside the buffered range only moves the buffer position, whether forward or back.
	if (i64End >= i64BufferStart && i64End <= i64BufferStart + (int64_t)m_uBufferLen) {
		m_uBufferPos = (size_t)(i64End - i64BufferStart);
		m_i64Pos = i64End;
	} else if (i64End > m_i64Pos && i64End - m_i64Pos <= (int64_t)kBufferSize) {
		pull(nullptr, (size_t)(i64End - m_i64Pos));
	}
	if (m_i64Pos != i64End) {
		if (lseek(m_iFd, (off_t)i64End, SEEK_SET) < 0) {
			// A failed seek becomes the sticky error.
			m_ui32Error = IO_READERROR;
			return IO_READERROR;
		}
		// After a seek the buffered bytes belong to the old offset, so they are dropped.
		m_uBufferPos = m_uBufferLen = 0;
		m_i64Pos = i64End;
	}
	// As a seek would, forget an end of file met before.
	m_bEof = false;
	return IO_OK;
}

uint32_t LoadC::close_chunk()
{
	// Read before leave_chunk pops the chunk.
	const int64_t i64End = m_rChunkStack.empty() ? 0 : m_rChunkStack.back().m_i64End;
	const uint32_t ui32Result = leave_chunk();
	if (ui32Result)
		return ui32Result;
	// A chunk reaching past a truncated file ends the reading as a regular end
	// would. A whole file ends where its chunks do: when this chunk or one
	// around it reaches further, the rest was cut off, and that is said.
	if (m_i64Pos >= m_i64FileSize) {
		m_ui32Error = IO_END;
		bool bCut = i64End > m_i64FileSize;
		for (const ChunkS& rOpen : m_rChunkStack)
			bCut = bCut || rOpen.m_i64End > m_i64FileSize;
		if (bCut) {
			add_damage(kszCutShort);
			// A failure met at the cut is this same damage.
			m_bCut = true;
			m_bFailureHandedOn = false;
		}
	}
	return IO_OK;
}

uint32_t LoadC::read(void* pBuffer, uint32_t ui32Len)
{
	if (m_ui32Error)
		return m_ui32Error;
	if (!is_open() || m_rChunkStack.empty())
		return IO_NOTOPEN;
	// A zero-length read succeeds without touching the stream.
	if (!ui32Len)
		return IO_OK;
	// A short read becomes the sticky error.
	if (pull(pBuffer, ui32Len) != ui32Len) {
		m_ui32Error = IO_READERROR;
		return IO_READERROR;
	}
	return IO_OK;
}

// Text is stored as a u16 length and that many bytes with no terminator. With capacity 256 and a
// stored length of 300, 255 bytes and a terminating zero are kept and 45 are skipped.
uint32_t LoadC::read_str(char* szBuffer, uint32_t ui32Capacity)
{
	if (m_ui32Error)
		return m_ui32Error;
	if (!is_open() || m_rChunkStack.empty())
		return IO_NOTOPEN;
	// A null buffer skips the whole text.
	if (!szBuffer)
		ui32Capacity = 0;
	if (ui32Capacity)
		szBuffer[0] = 0;
	uint16_t ui16Len = 0;
	const uint32_t ui32Result = read_u16(ui16Len);
	if (ui32Result)
		return ui32Result;

	const uint32_t ui32Kept = ui32Capacity ? std::min<uint32_t>(ui16Len, ui32Capacity - 1) : 0;
	const size_t uRead = ui32Kept ? pull(szBuffer, ui32Kept) : 0;
	if (ui32Capacity)
		szBuffer[uRead] = 0;
	// The rest of the text is read and dropped, so the stream ends up after it.
	if (uRead != ui32Kept || pull(nullptr, ui16Len - ui32Kept) != ui16Len - ui32Kept) {
		m_ui32Error = IO_READERROR;
		return IO_READERROR;
	}
	return IO_OK;
}

uint32_t LoadC::get_error() const
{
	return m_ui32Error;
}

void LoadC::add_file_handle_patch(FileHandleC** pLocation, int32_t i32FileIndex)
{
	// Patches are kept in call order; the locations are not touched here.
	m_rPatches.push_back({ i32FileIndex, pLocation });
}

uint32_t LoadC::get_file_handle_patch_count() const
{
	return (uint32_t)m_rPatches.size();
}

FileHandleC** LoadC::get_file_handle_patch_location(uint32_t i) const
{
	return m_rPatches[i].m_pLocation;
}

int32_t LoadC::get_file_handle_patch_index(uint32_t i) const
{
	return m_rPatches[i].m_i32FileIndex;
}

PluginClassRegistryC* LoadC::get_class_registry() const
{
	return m_pRegistry;
}

uint32_t LoadC::get_message_count() const
{
	return (uint32_t)m_rMessages.size();
}

const char* LoadC::get_message(uint32_t i) const
{
	return m_rMessages[i].c_str();
}

void LoadC::add_message(const char* szText)
{
	m_rMessages.push_back(szText ? szText : "");
}

void LoadC::add_damage(const char* szText)
{
	const std::string sText = szText ? szText : "";
	// Each damage text is recorded once; it goes into both the damage list and the messages.
	if (std::find(m_rDamage.begin(), m_rDamage.end(), sText) != m_rDamage.end())
		return;
	m_rDamage.push_back(sText);
	m_rMessages.push_back(sText);
	m_bDamaged = true;
}

// Marks damage without adding a message.
void LoadC::mark_damaged()
{
	m_bDamaged = true;
}

bool LoadC::is_damaged() const
{
	return m_bDamaged;
}

uint32_t LoadC::hand_on_failure(uint32_t ui32Code)
{
	// Success, the regular end and anything after a cut are not recorded as handed-on failures.
	// The code is returned unchanged so callers can wrap a return with this.
	if (ui32Code != IO_OK && ui32Code != IO_END && !m_bCut)
		m_bFailureHandedOn = true;
	return ui32Code;
}

void LoadC::chunk_read()
{
	// The failure was not handed on any further: the reader passed over it.
	// A failed read stays sticky and fails the whole load instead.
	if (m_bFailureHandedOn && (m_ui32Error == IO_OK || m_ui32Error == IO_END)) {
		m_bFailureHandedOn = false;
		add_damage(kszPassedOver);
	}
}

uint32_t LoadC::read_u8(uint8_t& v)
{
	return read(&v, 1);
}

uint32_t LoadC::read_u16(uint16_t& v)
{
	uint8_t p[2];
	const uint32_t ui32Result = read(p, 2);
	// The value is written only on success.
	if (!ui32Result)
		v = (uint16_t)(p[0] | (p[1] << 8));
	return ui32Result;
}

uint32_t LoadC::read_u32(uint32_t& v)
{
	uint8_t p[4];
	const uint32_t ui32Result = read(p, 4);
	if (!ui32Result)
		v = (uint32_t)p[0] | ((uint32_t)p[1] << 8) | ((uint32_t)p[2] << 16) | ((uint32_t)p[3] << 24);
	return ui32Result;
}

uint32_t LoadC::read_i32(int32_t& v)
{
	uint32_t u = 0;
	const uint32_t ui32Result = read_u32(u);
	if (!ui32Result)
		v = (int32_t)u;
	return ui32Result;
}

uint32_t LoadC::read_f32(float& v)
{
	uint32_t u = 0;
	const uint32_t ui32Result = read_u32(u);
	// The bits are reinterpreted as a float, not converted.
	if (!ui32Result)
		memcpy(&v, &u, sizeof(v));
	return ui32Result;
}

uint32_t LoadC::read_f64(double& v)
{
	uint8_t p[8];
	const uint32_t ui32Result = read(p, 8);
	if (!ui32Result) {
		uint64_t u = 0;
		// Built from the last byte down, so p[0] ends up least significant, as in read_u32.
		for (int i = 7; i >= 0; i--)
			u = (u << 8) | p[i];
		memcpy(&v, &u, sizeof(v));
	}
	return ui32Result;
}
