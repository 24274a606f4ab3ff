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

// w x h, rows top to bottom: the upper half rTop, the lower half rBottom
// (greyscale files take the red channel).
inline std::vector<uint8_t> make_jpeg(JpegKindE eKind, int w, int h, RgbS rTop, RgbS rBottom, int iQuality = 95)
{
	int iFormat = TJPF_RGB, iChannels = 3, iSubsamp = TJSAMP_444, iFlags = 0;
	if (eKind == JPEG_RGB_420 || eKind == JPEG_PROGRESSIVE)
		iSubsamp = TJSAMP_420;
	if (eKind == JPEG_PROGRESSIVE)
		iFlags = TJFLAG_PROGRESSIVE;
	if (eKind == JPEG_GREY) {
		iFormat = TJPF_GRAY;
		iChannels = 1;
		iSubsamp = TJSAMP_GRAY;
	}
	if (eKind == JPEG_CMYK) {
		iFormat = TJPF_CMYK;
		iChannels = 4;
	}
	std::vector<uint8_t> rPixels((size_t)w * h * iChannels);
	for (int y = 0; y < h; y++) {
		const RgbS c = y < h / 2 ? rTop : rBottom;
		for (int x = 0; x < w; x++) {
			uint8_t* p = &rPixels[((size_t)y * w + x) * iChannels];
			if (iChannels == 1) {
				p[0] = c.r;
			} else if (iChannels == 3) {
				p[0] = c.r;
				p[1] = c.g;
				p[2] = c.b;
			} else {
				// Inverted CMYK with no black: c = r, m = g, y = b, k = 255.
				p[0] = c.r;
				p[1] = c.g;
				p[2] = c.b;
				p[3] = 255;
			}
		}
	}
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
