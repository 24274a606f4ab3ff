#include "plugins/jpeg/KestrinortC.h"

#include <sys/mman.h>

#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>

#include <GL/gl.h>
#include <GL/glu.h>
#include <jerror.h>
#include <jpeglib.h>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "sdk/ChunkLoop.h"
#include "sdk/DebugOutput.h"
#include "sdk/DeviceContextC.h"
#include "sdk/DeviceInterfaceC.h"
#include "sdk/LoadC.h"
#include "sdk/PowerOfTwo.h"
#include "sdk/SaveC.h"
#include "sdk/SpareMapping.h"
#include "sdk/TextCut.h"

namespace {

// One text for all JPEG importables, as the file inspector reads it at once.
char g_szInfo[256];

// The decoder's error handler: errors jump back to the decode; of the
// warnings only those that leave the picture whole are let through.
struct DecoderErrorS
{
	jpeg_error_mgr m_rBase;
	jmp_buf m_rJump;
	int m_iCode;
};

void decoder_error_exit(j_common_ptr pInfo)
{
	DecoderErrorS* pError = reinterpret_cast<DecoderErrorS*>(pInfo->err);
	pError->m_iCode = pInfo->err->msg_code;
	longjmp(pError->m_rJump, 1);
}

void decoder_message(j_common_ptr pInfo, int iLevel)
{
	// Stray bytes before a marker are skipped and the picture is intact;
	// any other warning (data ending early, damaged codes) means a picture
	// filled in by the decoder, which is not the file's.
	if (iLevel < 0 && pInfo->err->msg_code != JWRN_EXTRANEOUS_DATA)
		decoder_error_exit(pInfo);
}

// Stored CMYK is inverted (255 is no ink), as JPEG writers keep it.
void cmyk_to_rgb(const uint8_t* pCmyk, uint8_t* pRgb, size_t uiPixels)
{
	for (size_t i = 0; i < uiPixels; i++, pCmyk += 4, pRgb += 3) {
		const unsigned k = pCmyk[3];
		pRgb[0] = (uint8_t)((pCmyk[0] * k + 127) / 255);
		pRgb[1] = (uint8_t)((pCmyk[1] * k + 127) / 255);
		pRgb[2] = (uint8_t)((pCmyk[2] * k + 127) / 255);
	}
}

// One step of the resampler along a side: the source position of each
// destination pixel in 16.16 fixed point.
uint32_t resample_step(int32_t i32Source, int32_t i32Dest)
{
	return i32Dest > 1 ? (uint32_t)((((int64_t)i32Source << 16) - 0x10000) / (i32Dest - 1)) : 0;
}

#if defined(__SSE2__)
// The weights of a value pair (a, b) as madd takes them: a * (0xFFFF - w) +
// b * w is a * (32767 - w) + b * (w - 32768) + 32768 * (a + b), and both
// shifted weights fit 16 signed bits.
uint32_t pair_weights(uint32_t w)
{
	return (uint32_t)(uint16_t)(int16_t)(32767 - (int32_t)w) | (uint32_t)(uint16_t)(int16_t)((int32_t)w - 32768) << 16;
}

// Four (a, b) pairs of 16-bit values weighed by their pair_weights: the
// rule's (a * (0xFFFF - w) + b * w) >> 16, exactly, as four 32-bit values.
inline __m128i weigh_pairs(__m128i vPairs, __m128i vWeights)
{
	const __m128i vSum = _mm_madd_epi16(vPairs, _mm_set1_epi16(1));
	return _mm_srli_epi32(_mm_add_epi32(_mm_madd_epi16(vPairs, vWeights), _mm_slli_epi32(vSum, 15)), 16);
}

inline uint16_t load_u16(const uint8_t* p)
{
	uint16_t v;
	memcpy(&v, p, sizeof(v));
	return v;
}
#endif

// The horizontal half of the resampler, worked out once per destination
// column: both source offsets and weights.
struct ColumnsS
{
	std::vector<uint32_t> m_rOffset0, m_rOffset1, m_rWeight;
#if defined(__SSE2__)
	// Each column's weights as weigh_pairs takes them, four times over for
	// three or four channels.
	std::vector<uint32_t> m_rPairWeight;
	// The leading columns whose two source pixels lie side by side with
	// enough bytes readable from the first: they are weighed in batches.
	size_t m_uiVector = 0;
#endif

	ColumnsS(int32_t sw, int32_t dw, int32_t c) : m_rOffset0((size_t)dw), m_rOffset1((size_t)dw), m_rWeight((size_t)dw)
	{
		const uint32_t sx = resample_step(sw, dw);
		uint32_t fx = 0;
		for (int32_t i = 0; i < dw; i++, fx += sx) {
			const int32_t x0 = (int32_t)(fx >> 16);
			const int32_t x1 = x0 + 1 < sw ? x0 + 1 : sw - 1;
			m_rOffset0[(size_t)i] = (uint32_t)(x0 * c);
			m_rOffset1[(size_t)i] = (uint32_t)(x1 * c);
			m_rWeight[(size_t)i] = fx & 0xFFFF;
		}
#if defined(__SSE2__)
		const size_t uiRepeat = c == 1 ? 1 : 4;
		m_rPairWeight.resize((size_t)dw * uiRepeat);
		const size_t uiPitch = (size_t)sw * (size_t)c;
		// One byte pair per column for greyscale, else 8 bytes from the first
		// pixel; three channels are stored four bytes a pixel, so the last
		// column is always left to the plain loop.
		const size_t uiRead = c == 1 ? 2 : 8;
		const size_t uiLast = c == 3 ? (size_t)dw - 1 : (size_t)dw;
		for (size_t i = 0; i < (size_t)dw; i++) {
			for (size_t k = 0; k < uiRepeat; k++)
				m_rPairWeight[i * uiRepeat + k] = pair_weights(m_rWeight[i]);
			// Offsets only grow: the columns that qualify come first.
			if (i < uiLast && m_uiVector == i && m_rOffset0[i] + uiRead <= uiPitch
				&& m_rOffset1[i] == m_rOffset0[i] + (uint32_t)c)
				m_uiVector = i + 1;
		}
#endif
	}

	// A source row to dw pixels; each value is what the vertical half
	// weighs (the "top" or "bottom" of the bilinear rule).
	template <int C> void row(const uint8_t* pSource, uint8_t* pOut) const
	{
		const size_t n = m_rWeight.size();
		size_t i = 0;
#if defined(__SSE2__)
		i = row_vector<C>(pSource, pOut);
		pOut += i * C;
#endif
		for (; i < n; i++) {
			const uint8_t* p0 = pSource + m_rOffset0[i];
			const uint8_t* p1 = pSource + m_rOffset1[i];
			const uint32_t wx = m_rWeight[i], ix = 0xFFFF - wx;
			for (int k = 0; k < C; k++)
				*pOut++ = (uint8_t)((p0[k] * ix + p1[k] * wx) >> 16);
		}
	}

#if defined(__SSE2__)
	// A column of three or four channels: both pixels in one load, shifted
	// by a pixel they pair up channel by channel. Its weights come four
	// times over, as a load costs less than spreading them.
	template <int C>
	static __m128i weigh_column(const uint8_t* pSource, uint32_t ui32Offset, const uint32_t* pWeights)
	{
		const __m128i v = _mm_loadl_epi64((const __m128i*)(pSource + ui32Offset));
		const __m128i vPairs = _mm_unpacklo_epi8(_mm_unpacklo_epi8(v, _mm_srli_epi64(v, 8 * C)), _mm_setzero_si128());
		return weigh_pairs(vPairs, _mm_loadu_si128((const __m128i*)pWeights));
	}

	// The leading columns, four or eight at a time; returns how many were
	// done.
	template <int C> size_t row_vector(const uint8_t* pSource, uint8_t* pOut) const
	{
		// Held here, as the stores through pOut might otherwise change them.
		const uint32_t* pOffset = m_rOffset0.data();
		const uint32_t* pWeights = m_rPairWeight.data();
		const size_t n = m_uiVector;
		size_t i = 0;
		if constexpr (C == 1) {
			// Each column's pair is one 16-bit load.
			const __m128i vZero = _mm_setzero_si128();
			for (; i + 8 <= n; i += 8) {
				const __m128i v =
					_mm_setr_epi16((short)load_u16(pSource + pOffset[i]), (short)load_u16(pSource + pOffset[i + 1]),
						(short)load_u16(pSource + pOffset[i + 2]), (short)load_u16(pSource + pOffset[i + 3]),
						(short)load_u16(pSource + pOffset[i + 4]), (short)load_u16(pSource + pOffset[i + 5]),
						(short)load_u16(pSource + pOffset[i + 6]), (short)load_u16(pSource + pOffset[i + 7]));
				const __m128i r0 =
					weigh_pairs(_mm_unpacklo_epi8(v, vZero), _mm_loadu_si128((const __m128i*)(pWeights + i)));
				const __m128i r1 =
					weigh_pairs(_mm_unpackhi_epi8(v, vZero), _mm_loadu_si128((const __m128i*)(pWeights + i + 4)));
				const __m128i r = _mm_packs_epi32(r0, r1);
				_mm_storel_epi64((__m128i*)(pOut + i), _mm_packus_epi16(r, r));
			}
		} else {
			for (; i + 4 <= n; i += 4) {
				const __m128i r0 = weigh_column<C>(pSource, pOffset[i], pWeights + i * 4);
				const __m128i r1 = weigh_column<C>(pSource, pOffset[i + 1], pWeights + i * 4 + 4);
				const __m128i r2 = weigh_column<C>(pSource, pOffset[i + 2], pWeights + i * 4 + 8);
				const __m128i r3 = weigh_column<C>(pSource, pOffset[i + 3], pWeights + i * 4 + 12);
				__m128i r = _mm_packus_epi16(_mm_packs_epi32(r0, r1), _mm_packs_epi32(r2, r3));
				if constexpr (C == 4) {
					_mm_storeu_si128((__m128i*)(pOut + i * 4), r);
				} else {
					// Four bytes a pixel, each store's last byte overwritten by
					// the next pixel.
					for (size_t k = 0; k < 4; k++, r = _mm_srli_si128(r, 4)) {
						const int32_t i32Pixel = _mm_cvtsi128_si32(r);
						memcpy(pOut + (i + k) * 3, &i32Pixel, sizeof(i32Pixel));
					}
				}
			}
		}
		return i;
	}
#endif

	void row(const uint8_t* pSource, int32_t c, uint8_t* pOut) const
	{
		if (c == 1)
			row<1>(pSource, pOut);
		else if (c == 3)
			row<3>(pSource, pOut);
		else
			row<4>(pSource, pOut);
	}
};

#if defined(__SSE2__)
// Eight 16-bit values of the vertical half with one weight w < 32768 of
// y against x: x * (0xFFFF - w) + y * w is 65536 * x + (y - x) * w - x, so
// the rule's value is x plus the high half of (y - x) * w, less one where
// its low half is below x.
inline __m128i blend_lanes(__m128i x, __m128i y, __m128i vWeight)
{
	const __m128i d = _mm_sub_epi16(y, x);
	const __m128i vHigh = _mm_mulhi_epi16(d, vWeight), vLow = _mm_mullo_epi16(d, vWeight);
	// All ones where nothing is borrowed, then turned into minus the borrow.
	const __m128i vKept = _mm_cmpeq_epi16(_mm_subs_epu16(x, vLow), _mm_setzero_si128());
	return _mm_add_epi16(_mm_add_epi16(x, vHigh), _mm_xor_si128(vKept, _mm_set1_epi16(-1)));
}
#endif

// The vertical half: two horizontally resampled rows weighed into one.
void blend_rows(const uint8_t* __restrict pTop, const uint8_t* __restrict pBottom, uint32_t wy, uint8_t* __restrict pOut,
	size_t n)
{
	size_t i = 0;
#if defined(__SSE2__)
	// The rule is the same with the rows and weights swapped; so the weight
	// of the second row always fits 15 bits.
	const bool bSwap = wy >= 32768;
	const uint8_t* pX = bSwap ? pBottom : pTop;
	const uint8_t* pY = bSwap ? pTop : pBottom;
	const __m128i vZero = _mm_setzero_si128(), vWeight = _mm_set1_epi16((short)(bSwap ? 0xFFFF - wy : wy));
	for (; i + 16 <= n; i += 16) {
		const __m128i x = _mm_loadu_si128((const __m128i*)(pX + i));
		const __m128i y = _mm_loadu_si128((const __m128i*)(pY + i));
		const __m128i r0 = blend_lanes(_mm_unpacklo_epi8(x, vZero), _mm_unpacklo_epi8(y, vZero), vWeight);
		const __m128i r1 = blend_lanes(_mm_unpackhi_epi8(x, vZero), _mm_unpackhi_epi8(y, vZero), vWeight);
		_mm_storeu_si128((__m128i*)(pOut + i), _mm_packus_epi16(r0, r1));
	}
#endif
	const uint32_t iy = 0xFFFF - wy;
	for (; i < n; i++)
		pOut[i] = (uint8_t)((pTop[i] * iy + pBottom[i] * wy) >> 16);
}

// Where the rows of a decode go: dw x dh pixels of the file's output
// channels (sides of 0: the texture's, the nearest powers of two of the
// file's), resampled when the sides differ from the file's, the last row
// first when bBottomUp (the order OpenGL takes).
struct TargetS
{
	int32_t m_i32Width = 0;
	int32_t m_i32Height = 0;
	bool m_bBottomUp = false;
};

// The pixels' mapping let go, for the next picture of the same size; only
// below a huge page, so what is kept stays small. Never destroyed: pixels may
// be let go while the program ends.
SpareMapping& spare_pixels()
{
	static SpareMapping* s_pSpare = new SpareMapping((size_t)2 << 20);
	return *s_pSpare;
}

void* take_mapping(size_t uiSize)
{
	size_t uiMapped = 0;
	if (void* p = spare_pixels().take(uiSize, uiSize, uiMapped))
		return p;
	void* p = mmap(nullptr, uiSize, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_POPULATE, -1, 0);
	return p == MAP_FAILED ? nullptr : p;
}

// Memory for decoded pixels, left uninitialised as the decoder writes every
// byte. Faulting in a texture's worth of pages one by one can cost more than
// decoding it: pictures of a huge page or more go in huge pages, smaller
// ones are mapped with their pages made at once (or take the spare mapping).
// (A huge page for less than its size makes the system find and clear a
// whole one, which can wait on memory being compacted.) Null when there is
// no room (or std::bad_alloc).
std::shared_ptr<uint8_t> allocate_pixels(size_t uiSize)
{
	const size_t uiHugePage = (size_t)2 << 20, uiMapped = (size_t)64 << 10;
	if (uiSize >= uiHugePage) {
		const size_t uiRounded = (uiSize + uiHugePage - 1) & ~(uiHugePage - 1);
		void* p = aligned_alloc(uiHugePage, uiRounded);
		if (!p)
			return nullptr;
		madvise(p, uiRounded, MADV_HUGEPAGE);
		// Should the holder fail to be made, it frees the memory itself.
		return std::shared_ptr<uint8_t>(static_cast<uint8_t*>(p), free);
	}
	if (uiSize >= uiMapped) {
		void* p = take_mapping(uiSize);
		if (!p)
			return nullptr;
		return std::shared_ptr<uint8_t>(static_cast<uint8_t*>(p), [uiSize](uint8_t* q) { spare_pixels().give(q, uiSize); });
	}
	void* p = malloc(uiSize ? uiSize : 1);
	if (!p)
		return nullptr;
	return std::shared_ptr<uint8_t>(static_cast<uint8_t*>(p), free);
}

// What a decode produces.
struct PictureS
{
	std::shared_ptr<uint8_t> m_pPixels;
	int32_t m_i32Width = 0;
	int32_t m_i32Height = 0;
	int32_t m_i32Channels = 0;
};

// The decoder's state that must live through a jump out of it: no object
// with a destructor may sit between the jump and its target.
struct DecoderS
{
	jpeg_decompress_struct m_rInfo;
	DecoderErrorS m_rError;
};

enum DecodeStageE
{
	STAGE_HEADER,
	STAGE_SIZE,
	STAGE_DATA
};

// The decoder's working memory: a progressive file keeps every coefficient
// of the picture while it reads; beyond this it is refused.
const long DECODER_MEMORY = 256L << 20;

// Working rows of a decode, owned outside the frame that the decoder's
// errors jump back to.
struct RowsS
{
	std::vector<uint8_t> m_rSource, m_rCmyk, m_rRows[2];
	std::unique_ptr<ColumnsS> m_pColumns;
};

// Decodes the file's picture row by row into rOut, never more than two
// source rows held. rOut's sides are the file's; its pixels the target's.
bool run_decoder(const uint8_t* pBytes, size_t uiCount, const TargetS& rTarget, DecoderS& rDecoder, RowsS& rRows,
	PictureS& rOut)
{
	jpeg_decompress_struct& rInfo = rDecoder.m_rInfo;
	volatile DecodeStageE eStage = STAGE_HEADER;
	if (setjmp(rDecoder.m_rError.m_rJump)) {
		jpeg_destroy_decompress(&rInfo);
		rOut.m_pPixels.reset();
		const int iCode = rDecoder.m_rError.m_iCode;
		if (eStage == STAGE_HEADER)
			debug_output("Cannot read JPEG file header file\n");
		else if (iCode == JERR_OUT_OF_MEMORY || iCode == JERR_NO_BACKING_STORE)
			debug_output("Cannot allocate memory for image\n");
		else
			debug_output("Cannot read image data from file\n");
		return false;
	}
	jpeg_create_decompress(&rInfo);
	rInfo.mem->max_memory_to_use = DECODER_MEMORY;
	// The count goes to the library as an unsigned long; larger inputs are
	// refused before they get here.
	jpeg_mem_src(&rInfo, pBytes, (unsigned long)uiCount);
	jpeg_read_header(&rInfo, TRUE);
	const J_COLOR_SPACE eSpace = rInfo.jpeg_color_space;
	const bool bGrey = eSpace == JCS_GRAYSCALE;
	const bool bCmyk = eSpace == JCS_CMYK || eSpace == JCS_YCCK;
	if (!bGrey && !bCmyk && eSpace != JCS_YCbCr && eSpace != JCS_RGB) {
		// Channels of unknown meaning: nothing to show.
		jpeg_destroy_decompress(&rInfo);
		debug_output("Cannot read JPEG file header file\n");
		return false;
	}
	eStage = STAGE_SIZE;
	const int32_t sw = (int32_t)rInfo.image_width, sh = (int32_t)rInfo.image_height;
	const int32_t c = bGrey ? 1 : 3;
	const uint64_t ui64Pixels = (uint64_t)(uint32_t)sw * (uint64_t)(uint32_t)sh;
	const int32_t tw = nearest_power_of_two(sw), th = nearest_power_of_two(sh);
	// Refused before anything is allocated for it: a few bytes can declare
	// any size.
	if (sw <= 0 || sh <= 0 || ui64Pixels > KestrinortC::MAX_PIXELS || tw > KestrinortC::MAX_TEXTURE_SIDE
		|| th > KestrinortC::MAX_TEXTURE_SIDE || (uint64_t)tw * (uint64_t)th * (uint64_t)c > KestrinortC::MAX_TEXTURE_BYTES) {
		jpeg_destroy_decompress(&rInfo);
		debug_output("Cannot allocate memory for image\n");
		return false;
	}
	rOut.m_i32Width = sw;
	rOut.m_i32Height = sh;
	rOut.m_i32Channels = c;
	rInfo.out_color_space = bGrey ? JCS_GRAYSCALE : (bCmyk ? JCS_CMYK : JCS_EXT_RGB);
	jpeg_start_decompress(&rInfo);
	eStage = STAGE_DATA;
	const int32_t dw = rTarget.m_i32Width ? rTarget.m_i32Width : tw;
	const int32_t dh = rTarget.m_i32Height ? rTarget.m_i32Height : th;
	const bool bResample = dw != sw || dh != sh;
	const size_t uiSourcePitch = (size_t)sw * (size_t)c, uiPitch = (size_t)dw * (size_t)c;
	try {
		rOut.m_pPixels = allocate_pixels(uiPitch * (size_t)dh);
		if (!rOut.m_pPixels)
			throw std::bad_alloc();
		rRows.m_rSource.resize(uiSourcePitch);
		if (bCmyk)
			rRows.m_rCmyk.resize((size_t)sw * 4);
		if (bResample) {
			rRows.m_pColumns.reset(new ColumnsS(sw, dw, c));
			rRows.m_rRows[0].resize(uiPitch);
			rRows.m_rRows[1].resize(uiPitch);
		}
	} catch (const std::bad_alloc&) {
		rDecoder.m_rError.m_iCode = JERR_OUT_OF_MEMORY;
		longjmp(rDecoder.m_rError.m_rJump, 1);
	}
	const uint32_t sy = resample_step(sh, dh);
	uint32_t fy = 0;
	int32_t i32Next = 0;
	for (int32_t j = 0; j < dh; j++, fy += sy) {
		uint8_t* pOut = rOut.m_pPixels.get() + (size_t)(rTarget.m_bBottomUp ? dh - 1 - j : j) * uiPitch;
		// Without resampling each row goes straight to its place.
		const int32_t y0 = bResample ? (int32_t)(fy >> 16) : j;
		const int32_t y1 = y0 + 1 < sh ? y0 + 1 : sh - 1;
		const int32_t i32Last = bResample ? y1 : y0;
		for (; i32Next <= i32Last; i32Next++) {
			uint8_t* pRow = bResample ? rRows.m_rSource.data() : pOut;
			JSAMPROW pScan = bCmyk ? rRows.m_rCmyk.data() : pRow;
			jpeg_read_scanlines(&rInfo, &pScan, 1);
			if (bCmyk)
				cmyk_to_rgb(rRows.m_rCmyk.data(), pRow, (size_t)sw);
			// Rows above y0 are passed over; the two kept alternate.
			if (bResample && i32Next >= y0)
				rRows.m_pColumns->row(pRow, c, rRows.m_rRows[i32Next & 1].data());
		}
		if (bResample)
			blend_rows(rRows.m_rRows[y0 & 1].data(), rRows.m_rRows[y1 & 1].data(), fy & 0xFFFF, pOut, uiPitch);
	}
	// The rest is read too: a file that ends before its picture does is
	// refused even when its last rows were not needed.
	for (; i32Next < sh; i32Next++) {
		JSAMPROW pScan = bCmyk ? rRows.m_rCmyk.data() : rRows.m_rSource.data();
		jpeg_read_scanlines(&rInfo, &pScan, 1);
	}
	jpeg_finish_decompress(&rInfo);
	jpeg_destroy_decompress(&rInfo);
	return true;
}

bool decode_rows(const uint8_t* pBytes, size_t uiCount, const TargetS& rTarget, PictureS& rOut)
{
	DecoderS rDecoder;
	rDecoder.m_rInfo.err = jpeg_std_error(&rDecoder.m_rError.m_rBase);
	rDecoder.m_rError.m_rBase.error_exit = decoder_error_exit;
	rDecoder.m_rError.m_rBase.emit_message = decoder_message;
	rDecoder.m_rError.m_iCode = 0;
	RowsS rRows;
	return run_decoder(pBytes, uiCount, rTarget, rDecoder, rRows, rOut);
}

// Decodes at the given sides (0: the texture's), the rows in OpenGL's order.
bool decode_texture(const uint8_t* pBytes, size_t uiCount, int32_t w, int32_t h, PictureS& rOut)
{
	TargetS rTarget;
	rTarget.m_i32Width = w;
	rTarget.m_i32Height = h;
	rTarget.m_bBottomUp = true;
	return decode_rows(pBytes, uiCount, rTarget, rOut);
}

}

void resample_picture(const uint8_t* pSource, int32_t sw, int32_t sh, int32_t i32Bpp, uint8_t* pDest, int32_t dw,
	int32_t dh)
{
	if (i32Bpp != 8 && i32Bpp != 24 && i32Bpp != 32)
		return;
	if (!pSource || !pDest || sw <= 0 || sh <= 0 || dw <= 0 || dh <= 0)
		return;
	const int32_t c = i32Bpp / 8;
	const ColumnsS rColumns(sw, dw, c);
	const size_t uiSourcePitch = (size_t)sw * (size_t)c, uiPitch = (size_t)dw * (size_t)c;
	std::vector<uint8_t> rTop(uiPitch), rBottom(uiPitch);
	const uint32_t sy = resample_step(sh, dh);
	uint32_t fy = 0;
	for (int32_t j = 0; j < dh; j++, fy += sy) {
		const int32_t y0 = (int32_t)(fy >> 16);
		const int32_t y1 = y0 + 1 < sh ? y0 + 1 : sh - 1;
		rColumns.row(pSource + (size_t)y0 * uiSourcePitch, c, rTop.data());
		rColumns.row(pSource + (size_t)y1 * uiSourcePitch, c, rBottom.data());
		blend_rows(rTop.data(), rBottom.data(), fy & 0xFFFF, pDest + (size_t)j * uiPitch, uiPitch);
	}
}

KestrinortC::KestrinortC()
	: m_aTextures{ 0, 0, 0, 0 }, m_i32Width(0), m_i32Height(0), m_i32Bpp(0), m_i32TexWidth(0), m_i32TexHeight(0)
{
}

KestrinortC::KestrinortC(EditableC* pSource)
	: ImportableImageC(pSource), m_aTextures{ 0, 0, 0, 0 }, m_i32Width(0), m_i32Height(0), m_i32Bpp(0),
	  m_i32TexWidth(0), m_i32TexHeight(0)
{
}

KestrinortC::~KestrinortC()
{
	// A snapshot shares its source's texture; the pixels and bytes go with
	// their last holder.
	if (!get_snapshot_source())
		release_textures();
}

DataBlockC* KestrinortC::create()
{
	return new KestrinortC;
}

EditableC* KestrinortC::create(EditableC* pSource)
{
	return new KestrinortC(pSource);
}

void KestrinortC::copy(EditableC*)
{
}

void KestrinortC::restore(EditableC* pSource)
{
	const KestrinortC* p = static_cast<const KestrinortC*>(pSource);
	for (int i = 0; i < 4; i++)
		m_aTextures[i] = p->m_aTextures[i];
	m_pPixels = p->m_pPixels;
	m_pTexels = p->m_pTexels;
	m_pBytes = p->m_pBytes;
	m_i32Width = p->m_i32Width;
	m_i32Height = p->m_i32Height;
	m_i32Bpp = p->m_i32Bpp;
	m_i32TexWidth = p->m_i32TexWidth;
	m_i32TexHeight = p->m_i32TexHeight;
	m_sName = p->m_sName;
}

uint32_t KestrinortC::save(SaveC* pSave)
{
	pSave->begin_chunk(0x1000, 1);
	write_name(pSave, m_sName.c_str());
	pSave->end_chunk();

	pSave->begin_chunk(0x2000, 1);
	pSave->write_u32((uint32_t)m_i32Width);
	pSave->write_u32((uint32_t)m_i32Height);
	pSave->write_u8((uint8_t)m_i32Bpp);
	const uint32_t ui32Count = get_byte_count();
	pSave->write_u32(ui32Count);
	if (ui32Count)
		pSave->write(m_pBytes->data(), ui32Count);
	return pSave->end_chunk();
}

uint32_t KestrinortC::load(LoadC* pLoad)
{
	return read_chunks(pLoad, [&](uint32_t ui32Id, uint32_t ui32Version) {
		uint32_t r = IO_OK;
		if (ui32Id == 0x1000 && ui32Version == 1) {
			char szName[256];
			r = pLoad->read_str(szName, sizeof(szName));
			if (r == IO_OK)
				m_sName = szName;
		} else if (ui32Id == 0x2000 && ui32Version == 1) {
			uint32_t ui32Width = 0, ui32Height = 0, ui32Count = 0;
			uint8_t ui8Bpp = 0;
			r = pLoad->read_u32(ui32Width);
			if (r == IO_OK)
				r = pLoad->read_u32(ui32Height);
			if (r == IO_OK)
				r = pLoad->read_u8(ui8Bpp);
			if (r == IO_OK)
				r = pLoad->read_u32(ui32Count);
			if (r != IO_OK)
				return r;
			// A count beyond what the chunk holds, or beyond what the file
			// still holds, is damage, refused before anything is allocated
			// for it.
			if (ui32Count > pLoad->get_bytes_left())
				return IO_READERROR;
			BufferT pBytes = std::make_shared<std::vector<uint8_t>>(ui32Count);
			if (ui32Count)
				r = pLoad->read(pBytes->data(), ui32Count);
			if (r != IO_OK)
				return r;
			release_textures();
			m_pPixels.reset();
			m_pTexels.reset();
			m_i32Width = m_i32Height = m_i32Bpp = m_i32TexWidth = m_i32TexHeight = 0;
			m_pBytes = pBytes;
			// An undecodable picture shows nothing, but its bytes stay as
			// read so a save does not lose them; the document is damaged.
			if (!decode()) {
				char szText[512];
				snprintf(szText, sizeof(szText), "Cannot decode the JPEG image \"%s\"; it is left empty.",
					m_sName.c_str());
				pLoad->add_message(szText);
				pLoad->mark_damaged();
			}
		} else {
			r = pass_over_unknown(pLoad);
		}
		return r;
	});
}

const char* KestrinortC::get_filename()
{
	return m_sName.c_str();
}

bool KestrinortC::load_file(const char* szPath, ImportInterfaceC*)
{
	if (!szPath)
		return false;
	FILE* pFile = fopen(szPath, "rb");
	if (!pFile)
		return false;
	std::vector<uint8_t> rBytes;
	bool bRead = fseek(pFile, 0, SEEK_END) == 0;
	const long lSize = bRead ? ftell(pFile) : -1;
	// The document stores the count in 32 bits.
	bRead = bRead && lSize >= 0 && (uint64_t)lSize <= 0x7fffffffu && fseek(pFile, 0, SEEK_SET) == 0;
	if (bRead) {
		rBytes.resize((size_t)lSize);
		bRead = lSize == 0 || fread(rBytes.data(), 1, (size_t)lSize, pFile) == (size_t)lSize;
	}
	fclose(pFile);
	if (!bRead || !set_bytes(rBytes.data(), rBytes.size()))
		return false;
	m_sName = szPath;
	return true;
}

bool KestrinortC::set_bytes(const uint8_t* pBytes, size_t uiCount)
{
	BufferT pOld = m_pBytes;
	m_pBytes = std::make_shared<std::vector<uint8_t>>(pBytes, pBytes + uiCount);
	if (!decode()) {
		m_pBytes = pOld;
		return false;
	}
	return true;
}

bool KestrinortC::decode()
{
	if (!m_pBytes || m_pBytes->size() > 0x7fffffffu)
		return false;
	PictureS rPicture;
	if (!decode_texture(m_pBytes->data(), m_pBytes->size(), 0, 0, rPicture))
		return false;
	const int32_t w = nearest_power_of_two(rPicture.m_i32Width), h = nearest_power_of_two(rPicture.m_i32Height);
	// A new picture needs a new texture.
	release_textures();
	m_pPixels.reset();
	m_pTexels = rPicture.m_pPixels;
	m_i32Width = rPicture.m_i32Width;
	m_i32Height = rPicture.m_i32Height;
	m_i32Bpp = rPicture.m_i32Channels * 8;
	m_i32TexWidth = w;
	m_i32TexHeight = h;
	return true;
}

void KestrinortC::release_textures()
{
	if (m_aTextures[0]) {
		const GLuint uiName = m_aTextures[0];
		glDeleteTextures(1, &uiName);
		m_aTextures[0] = 0;
	}
}

void KestrinortC::initialize(uint32_t ui32Reason, DeviceContextC* pDevice, TimeContextC*)
{
	if (ui32Reason == 1) {
		if (pDevice && pDevice->find_interface_by_class(CLASS_OPENGL_DEVICE) && !m_aTextures[0])
			upload_texture();
	} else if (ui32Reason == 2) {
		// The context that owns the texture is going; the next bind makes it
		// again from the kept pixels.
		release_textures();
	}
}

void KestrinortC::upload_texture()
{
	GLuint uiName = 0;
	glGenTextures(1, &uiName);
	m_aTextures[0] = uiName;
	glBindTexture(GL_TEXTURE_2D, uiName);
	glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
	if (!m_pTexels || !m_pBytes || m_i32Width <= 0 || m_i32Height <= 0)
		return;

	GLint iMaxSide = 0;
	glGetIntegerv(GL_MAX_TEXTURE_SIZE, &iMaxSide);
	if (iMaxSide <= 0)
		iMaxSide = MAX_TEXTURE_SIDE;
	int32_t w = nearest_power_of_two(m_i32Width), h = nearest_power_of_two(m_i32Height);
	while (w > iMaxSide)
		w /= 2;
	while (h > iMaxSide)
		h /= 2;
	const uint8_t* pSource = m_pTexels.get();
	PictureS rSmaller;
	if (w != m_i32Width || h != m_i32Height) {
		char szText[256];
		snprintf(szText, sizeof(szText), "JPEG imp: rescaling %d x %d -> %d x %d\n", m_i32Width, m_i32Height, w, h);
		debug_output(szText);
	}
	// A device with a smaller limit than the kept texture's sides gets its
	// own, decoded again from the file.
	if (w != m_i32TexWidth || h != m_i32TexHeight) {
		if (!decode_texture(m_pBytes->data(), m_pBytes->size(), w, h, rSmaller))
			return;
		pSource = rSmaller.m_pPixels.get();
	}

	GLenum eFormat = 0;
	if (m_i32Bpp == 8)
		eFormat = GL_ALPHA;
	else if (m_i32Bpp == 24)
		eFormat = GL_RGB;
	else if (m_i32Bpp == 32)
		eFormat = GL_RGBA;
	if (!eFormat)
		return;
	glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
	glTexImage2D(GL_TEXTURE_2D, 0, (GLint)eFormat, w, h, 0, eFormat, GL_UNSIGNED_BYTE, pSource);
	const GLenum eError = glGetError();
	if (eError != GL_NO_ERROR)
		debug_printf("KestrinortC::upload_texture: %s\n", (const char*)gluErrorString(eError));
}

void KestrinortC::bind_texture(DeviceInterfaceC* pDevice, uint32_t ui32Flags)
{
	if (!pDevice || pDevice->get_class_id() != CLASS_OPENGL_DEVICE)
		return;
	if (!m_aTextures[0])
		upload_texture();
	glBindTexture(GL_TEXTURE_2D, m_aTextures[0]);
	const GLint iFilter = (ui32Flags & TEXTURE_FLAG_LINEAR) ? GL_LINEAR : GL_NEAREST;
	const GLint iWrap = (ui32Flags & TEXTURE_FLAG_CLAMP) ? GL_CLAMP : GL_REPEAT;
	glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, iFilter);
	glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, iFilter);
	glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, iWrap);
	glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, iWrap);
}

ClassIdC KestrinortC::get_class_id()
{
	return CLASS_JPEG_IMPORT;
}

const char* KestrinortC::get_class_name()
{
	return "JPEG Image";
}

const char* KestrinortC::get_info()
{
	snprintf(g_szInfo, sizeof(g_szInfo), "%d x %d x %dbit (%dkB)", m_i32Width, m_i32Height, m_i32Bpp,
		(int)(get_byte_count() / 1024));
	return g_szInfo;
}

void KestrinortC::eval_state(int32_t, DeviceContextC*, TimeContextC*)
{
}

int32_t KestrinortC::get_duration(TimeContextC*)
{
	return -1;
}

float KestrinortC::get_start_label(TimeContextC*)
{
	return 0.0f;
}

float KestrinortC::get_end_label(TimeContextC*)
{
	return 0.0f;
}

ClassIdC KestrinortC::get_default_effect()
{
	// A dropped picture makes Alpha Treshold, the shipped effect that shows
	// any image.
	return CLASS_ALPHA_TRESHOLD;
}

float KestrinortC::get_width()
{
	return (float)m_i32Width;
}

float KestrinortC::get_height()
{
	return (float)m_i32Height;
}

int32_t KestrinortC::get_data_width()
{
	return m_i32Width;
}

int32_t KestrinortC::get_data_height()
{
	return m_i32Height;
}

int32_t KestrinortC::get_data_pitch()
{
	return m_i32Width;
}

int32_t KestrinortC::get_data_bpp()
{
	return m_i32Bpp;
}

uint8_t* KestrinortC::get_data()
{
	// Only a plug-in that reads the pixels pays for them.
	if (!m_pPixels && m_pTexels && m_pBytes) {
		PictureS rPicture;
		TargetS rTarget;
		rTarget.m_i32Width = m_i32Width;
		rTarget.m_i32Height = m_i32Height;
		if (decode_rows(m_pBytes->data(), m_pBytes->size(), rTarget, rPicture))
			m_pPixels = rPicture.m_pPixels;
	}
	return m_pPixels.get();
}

namespace {

ClassIdC g_rJpegRequired[1];
const char* const g_aszExts[] = { "jpg", "jpeg", "jpe" };

// Made on first use: the model's id constants are ready by then.
const ClassDescInfoS& jpeg_info()
{
	g_rJpegRequired[0] = CLASS_OPENGL_DEVICE;
	static const ClassDescInfoS s_rInfo = {
		CLASS_TYPE_IMPORT,
		CLASS_JPEG_IMPORT,
		SUPERCLASS_IMAGE_IMPORT,
		"JPEG Image",
		"Importer for JPEG (.JPG) images",
		"Qurno Works",
		"Copyright (c) 2000 Qurno Works",
		"http://www.qurnoworks.com",
		"res://kestrin.html",
		g_aszExts,
		3,
		g_rJpegRequired,
		1,
		&create_instance<KestrinortC>,
	};
	return s_rInfo;
}

}

JPEGImageDescC::JPEGImageDescC() : TableClassDescC(jpeg_info())
{
}

JPEGImageDescC* get_jpeg_image_desc()
{
	static JPEGImageDescC s_rDesc;
	return &s_rDesc;
}
