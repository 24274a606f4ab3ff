#include "plugins/jpeg/KestrinortC.h"

#include <cstdio>
#include <cstring>

#include <GL/gl.h>
#include <GL/glu.h>
#include <turbojpeg.h>

#include "sdk/ChunkLoop.h"
#include "sdk/DebugOutput.h"
#include "sdk/DeviceContextC.h"
#include "sdk/DeviceInterfaceC.h"
#include "sdk/LoadC.h"
#include "sdk/PowerOfTwo.h"
#include "sdk/SaveC.h"
#include "sdk/TextCut.h"

namespace {

// One text for all JPEG importables, as the file inspector reads it at once.
char g_szInfo[256];

// What a decode produces.
struct PictureS
{
	std::vector<uint8_t> m_rPixels;
	int32_t m_i32Width = 0;
	int32_t m_i32Height = 0;
	int32_t m_i32Channels = 0;
};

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

bool decode_picture(const uint8_t* pBytes, size_t uiCount, PictureS& rOut)
{
	tjhandle pHandle = tjInitDecompress();
	if (!pHandle) {
		debug_output("Cannot initialize JPEG library\n");
		return false;
	}
	bool bOk = false;
	int iWidth = 0, iHeight = 0, iSubsamp = 0, iColorspace = 0;
	// The library takes an unsigned long count; larger inputs are refused
	// before they get here.
	if (!pBytes || uiCount == 0
		|| tjDecompressHeader3(pHandle, pBytes, (unsigned long)uiCount, &iWidth, &iHeight, &iSubsamp, &iColorspace)
			!= 0) {
		debug_output("Cannot read JPEG file header file\n");
	} else {
		const bool bGrey = iColorspace == TJCS_GRAY;
		const bool bCmyk = iColorspace == TJCS_CMYK || iColorspace == TJCS_YCCK;
		const int iChannels = bGrey ? 1 : 3;
		const uint64_t ui64Pixels = (uint64_t)(uint32_t)iWidth * (uint64_t)(uint32_t)iHeight;
		if (iWidth <= 0 || iHeight <= 0 || ui64Pixels > KestrinortC::MAX_PIXELS
			|| nearest_power_of_two(iWidth) > KestrinortC::MAX_TEXTURE_SIDE
			|| nearest_power_of_two(iHeight) > KestrinortC::MAX_TEXTURE_SIDE) {
			debug_output("Cannot allocate memory for image\n");
		} else {
			rOut.m_i32Width = iWidth;
			rOut.m_i32Height = iHeight;
			rOut.m_i32Channels = iChannels;
			rOut.m_rPixels.assign((size_t)ui64Pixels * (size_t)iChannels, 0);
			std::vector<uint8_t> rCmyk;
			if (bCmyk)
				rCmyk.resize((size_t)ui64Pixels * 4);
			uint8_t* pDest = bCmyk ? rCmyk.data() : rOut.m_rPixels.data();
			const int iFormat = bGrey ? TJPF_GRAY : (bCmyk ? TJPF_CMYK : TJPF_RGB);
			// Warnings (a truncated or damaged stream) are failures too:
			// a picture padded with grey is not the file's picture.
			if (tjDecompress2(pHandle, pBytes, (unsigned long)uiCount, pDest, iWidth, 0, iHeight, iFormat,
					TJFLAG_STOPONWARNING)
				!= 0) {
				debug_output("Cannot read image data from file\n");
				rOut.m_rPixels.clear();
			} else {
				if (bCmyk)
					cmyk_to_rgb(rCmyk.data(), rOut.m_rPixels.data(), (size_t)ui64Pixels);
				bOk = true;
			}
		}
	}
	if (tjDestroy(pHandle) != 0)
		debug_output("Cannot free JPEG library");
	return bOk;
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
	const uint32_t sx = dw > 1 ? (uint32_t)((((int64_t)sw << 16) - 0x10000) / (dw - 1)) : 0;
	const uint32_t sy = dh > 1 ? (uint32_t)((((int64_t)sh << 16) - 0x10000) / (dh - 1)) : 0;
	const size_t uiPitch = (size_t)sw * (size_t)c;
	uint32_t fy = 0;
	for (int32_t j = 0; j < dh; j++, fy += sy) {
		const int32_t y0 = (int32_t)(fy >> 16);
		const int32_t y1 = y0 + 1 < sh ? y0 + 1 : sh - 1;
		const uint32_t wy = fy & 0xFFFF, iy = 0xFFFF - wy;
		const uint8_t* pRow0 = pSource + (size_t)y0 * uiPitch;
		const uint8_t* pRow1 = pSource + (size_t)y1 * uiPitch;
		uint8_t* pOut = pDest + (size_t)j * (size_t)dw * (size_t)c;
		uint32_t fx = 0;
		for (int32_t i = 0; i < dw; i++, fx += sx) {
			const int32_t x0 = (int32_t)(fx >> 16);
			const int32_t x1 = x0 + 1 < sw ? x0 + 1 : sw - 1;
			const uint32_t wx = fx & 0xFFFF, ix = 0xFFFF - wx;
			for (int32_t k = 0; k < c; k++) {
				const uint32_t top = (pRow0[x0 * c + k] * ix + pRow0[x1 * c + k] * wx) >> 16;
				const uint32_t bottom = (pRow1[x0 * c + k] * ix + pRow1[x1 * c + k] * wx) >> 16;
				*pOut++ = (uint8_t)((top * iy + bottom * wy) >> 16);
			}
		}
	}
}

KestrinortC::KestrinortC() : m_aTextures{ 0, 0, 0, 0 }, m_i32Width(0), m_i32Height(0), m_i32Bpp(0)
{
}

KestrinortC::KestrinortC(EditableC* pSource)
	: ImportableImageC(pSource), m_aTextures{ 0, 0, 0, 0 }, m_i32Width(0), m_i32Height(0), m_i32Bpp(0)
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
	m_pBytes = p->m_pBytes;
	m_i32Width = p->m_i32Width;
	m_i32Height = p->m_i32Height;
	m_i32Bpp = p->m_i32Bpp;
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
			// A count beyond what the chunk holds is damage, refused before
			// anything is allocated for it.
			const uint32_t ui32Room = pLoad->get_chunk_size() >= 13 ? pLoad->get_chunk_size() - 13 : 0;
			if (ui32Count > ui32Room)
				return IO_READERROR;
			BufferT pBytes = std::make_shared<std::vector<uint8_t>>(ui32Count);
			if (ui32Count)
				r = pLoad->read(pBytes->data(), ui32Count);
			if (r != IO_OK)
				return r;
			release_textures();
			m_pPixels.reset();
			m_i32Width = m_i32Height = m_i32Bpp = 0;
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
	if (!decode_picture(m_pBytes->data(), m_pBytes->size(), rPicture))
		return false;
	// A new picture needs a new texture.
	release_textures();
	m_pPixels = std::make_shared<std::vector<uint8_t>>(std::move(rPicture.m_rPixels));
	m_i32Width = rPicture.m_i32Width;
	m_i32Height = rPicture.m_i32Height;
	m_i32Bpp = rPicture.m_i32Channels * 8;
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
	if (!m_pPixels || m_i32Width <= 0 || m_i32Height <= 0)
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
	const int32_t c = m_i32Bpp / 8;
	const uint8_t* pSource = m_pPixels->data();
	std::vector<uint8_t> rScaled;
	if (w != m_i32Width || h != m_i32Height) {
		char szText[256];
		snprintf(szText, sizeof(szText), "JPEG imp: rescaling %d x %d -> %d x %d\n", m_i32Width, m_i32Height, w, h);
		debug_output(szText);
		rScaled.resize((size_t)w * (size_t)h * (size_t)c);
		resample_picture(pSource, m_i32Width, m_i32Height, m_i32Bpp, rScaled.data(), w, h);
		pSource = rScaled.data();
	}
	// GL's first row is the bottom of the picture: the rows go up reversed
	// so the picture stands upright in the layout.
	const size_t uiPitch = (size_t)w * (size_t)c;
	std::vector<uint8_t> rUpright(uiPitch * (size_t)h);
	for (int32_t y = 0; y < h; y++)
		memcpy(rUpright.data() + (size_t)y * uiPitch, pSource + (size_t)(h - 1 - y) * uiPitch, uiPitch);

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
	glTexImage2D(GL_TEXTURE_2D, 0, (GLint)eFormat, w, h, 0, eFormat, GL_UNSIGNED_BYTE, rUpright.data());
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
	return m_pPixels ? m_pPixels->data() : nullptr;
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
