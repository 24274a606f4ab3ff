#pragma once
// JPEG files made at test time with TurboJPEG's encoder: a picture whose
// upper and lower halves have different colours.
#include <cstdint>
#include <vector>

#include <turbojpeg.h>

enum JpegKindE
{
	JPEG_RGB_420,
	JPEG_RGB_444,
	JPEG_GREY,
	JPEG_PROGRESSIVE,
	JPEG_CMYK
};

struct RgbS
{
	uint8_t r, g, b;
};

inline int jpeg_channels(JpegKindE eKind)
{
	return eKind == JPEG_GREY ? 1 : (eKind == JPEG_CMYK ? 4 : 3);
}

// Encodes w x h pixels of jpeg_channels(eKind) bytes each, rows top to
// bottom; empty when the encoder refuses.
inline std::vector<uint8_t> encode_jpeg(JpegKindE eKind, const std::vector<uint8_t>& rPixels, int w, int h,
	int iQuality)
{
	int iFormat = TJPF_RGB, iSubsamp = TJSAMP_444, iFlags = 0;
	if (eKind == JPEG_RGB_420 || eKind == JPEG_PROGRESSIVE)
		iSubsamp = TJSAMP_420;
	if (eKind == JPEG_PROGRESSIVE)
		iFlags = TJFLAG_PROGRESSIVE;
	if (eKind == JPEG_GREY) {
		iFormat = TJPF_GRAY;
		iSubsamp = TJSAMP_GRAY;
	}
	if (eKind == JPEG_CMYK)
		iFormat = TJPF_CMYK;
	tjhandle pHandle = tjInitCompress();
	unsigned char* pOut = nullptr;
	unsigned long ulSize = 0;
	std::vector<uint8_t> rFile;
	if (tjCompress2(pHandle, rPixels.data(), w, 0, h, iFormat, &pOut, &ulSize, iSubsamp, iQuality, iFlags) == 0)
		rFile.assign(pOut, pOut + ulSize);
	tjFree(pOut);
	tjDestroy(pHandle);
	return rFile;
}

// w x h, rows top to bottom: the upper half rTop, the lower half rBottom
// (greyscale files take the red channel).
inline std::vector<uint8_t> make_jpeg(JpegKindE eKind, int w, int h, RgbS rTop, RgbS rBottom, int iQuality = 95)
{
	const int iChannels = jpeg_channels(eKind);
	std::vector<uint8_t> rPixels((size_t)w * h * iChannels);
	for (int y = 0; y < h; y++) {
		const RgbS c = y < h / 2 ? rTop : rBottom;
		for (int x = 0; x < w; x++) {
			uint8_t* p = &rPixels[((size_t)y * w + x) * iChannels];
			p[0] = c.r;
			if (iChannels > 1) {
				p[1] = c.g;
				p[2] = c.b;
			}
			// Inverted CMYK with no black: c = r, m = g, y = b, k = 255.
			if (iChannels == 4)
				p[3] = 255;
		}
	}
	return encode_jpeg(eKind, rPixels, w, h, iQuality);
}

// A photo-like picture: smooth gradients with some noise, so the coder has
// real work and every pixel differs from its neighbours.
inline std::vector<uint8_t> make_photo_jpeg(JpegKindE eKind, int w, int h, int iQuality = 90)
{
	const int iChannels = jpeg_channels(eKind);
	std::vector<uint8_t> rPixels((size_t)w * h * iChannels);
	uint32_t uSeed = 7;
	for (int y = 0; y < h; y++) {
		for (int x = 0; x < w; x++) {
			uSeed = uSeed * 1664525u + 1013904223u;
			uint8_t* p = &rPixels[((size_t)y * w + x) * iChannels];
			p[0] = (uint8_t)(x * 255 / w + (uSeed >> 28));
			if (iChannels > 1) {
				p[1] = (uint8_t)(y * 255 / h + (uSeed >> 29));
				p[2] = (uint8_t)((x + y) * 127 / (w + h) + (uSeed >> 30));
			}
			if (iChannels == 4)
				p[3] = (uint8_t)(255 - (x + 2 * y) * 63 / (w + 2 * h));
		}
	}
	return encode_jpeg(eKind, rPixels, w, h, iQuality);
}

// Rewrites the frame header's height and width.
inline bool set_jpeg_size(std::vector<uint8_t>& rFile, uint16_t ui16Width, uint16_t ui16Height)
{
	for (size_t i = 0; i + 8 < rFile.size(); i++) {
		if (rFile[i] == 0xFF && (rFile[i + 1] == 0xC0 || rFile[i + 1] == 0xC2)) {
			rFile[i + 5] = (uint8_t)(ui16Height >> 8);
			rFile[i + 6] = (uint8_t)ui16Height;
			rFile[i + 7] = (uint8_t)(ui16Width >> 8);
			rFile[i + 8] = (uint8_t)ui16Width;
			return true;
		}
	}
	return false;
}
