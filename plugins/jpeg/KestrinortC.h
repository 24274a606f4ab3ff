#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "sdk/ClassDescTable.h"
#include "sdk/ImportableImageC.h"

// A JPEG picture: the whole file is kept (and saved in the document), the
// texture's pixels decoded from it row by row straight into the resampler,
// and an OpenGL texture with power-of-two sides made from those. Greyscale
// pictures become alpha-only textures. The pixels at the file's own size
// are decoded only when asked for.
class KestrinortC : public ImportableImageC
{
public:
	// The most pixels a picture may have; beyond it a file is refused
	// rather than allocated.
	static constexpr uint64_t MAX_PIXELS = (uint64_t)1 << 28;
	// The largest texture side made when the device does not say.
	enum { MAX_TEXTURE_SIDE = 16384 };
	// The most bytes a picture's texture may take; a larger one is refused
	// before anything is allocated for it.
	static constexpr uint64_t MAX_TEXTURE_BYTES = (uint64_t)1 << 28;

	KestrinortC();
	explicit KestrinortC(EditableC* pSource);
	~KestrinortC() override;

	DataBlockC* create() override;
	EditableC* create(EditableC* pSource) override;
	void copy(EditableC* pSource) override;
	void restore(EditableC* pSource) override;
	uint32_t save(SaveC* pSave) override;
	uint32_t load(LoadC* pLoad) override;

	const char* get_filename() override;
	bool load_file(const char* szPath, ImportInterfaceC* pInterface) override;
	void initialize(uint32_t ui32Reason, DeviceContextC* pDevice, TimeContextC* pTime) override;
	ClassIdC get_class_id() override;
	const char* get_class_name() override;
	const char* get_info() override;
	void eval_state(int32_t i32Time, DeviceContextC* pDevice, TimeContextC* pTime) override;
	int32_t get_duration(TimeContextC* pTime) override;
	float get_start_label(TimeContextC* pTime) override;
	float get_end_label(TimeContextC* pTime) override;
	ClassIdC get_default_effect() override;

	float get_width() override;
	float get_height() override;
	int32_t get_data_width() override;
	int32_t get_data_height() override;
	int32_t get_data_pitch() override;
	int32_t get_data_bpp() override;
	uint8_t* get_data() override;
	void bind_texture(DeviceInterfaceC* pDevice, uint32_t ui32Flags) override;

	// Decodes the kept bytes; the pixels and sizes change only on success.
	bool decode();
	// Sets the kept bytes (as a loaded file would) and decodes them; on
	// failure the previous picture stays.
	bool set_bytes(const uint8_t* pBytes, size_t uiCount);
	uint32_t get_texture() const { return m_aTextures[0]; }
	// The texture's pixels as they go to OpenGL: power-of-two sides, the
	// last row first; null when nothing is decoded.
	const uint8_t* get_texture_pixels() const { return m_pTexels.get(); }
	int32_t get_texture_width() const { return m_i32TexWidth; }
	int32_t get_texture_height() const { return m_i32TexHeight; }
	uint32_t get_byte_count() const { return m_pBytes ? (uint32_t)m_pBytes->size() : 0; }

private:
	typedef std::shared_ptr<std::vector<uint8_t>> BufferT;
	// Decoded pixels, every byte written by the decoder.
	typedef std::shared_ptr<uint8_t> PixelsT;

	void upload_texture();
	void release_textures();

	uint32_t m_aTextures[4];
	PixelsT m_pPixels;
	PixelsT m_pTexels;
	BufferT m_pBytes;
	int32_t m_i32Width;
	int32_t m_i32Height;
	int32_t m_i32Bpp;
	int32_t m_i32TexWidth;
	int32_t m_i32TexHeight;
	std::string m_sName;
};

// Bilinear resampling in 16.16 fixed point of a picture with 1, 3 or 4
// bytes per pixel (bpp 8, 24 or 32) into a destination of dw x dh; other
// depths leave the destination untouched. Rows tightly packed.
void resample_picture(const uint8_t* pSource, int32_t sw, int32_t sh, int32_t i32Bpp, uint8_t* pDest, int32_t dw,
	int32_t dh);

class JPEGImageDescC : public TableClassDescC
{
public:
	JPEGImageDescC();
};

JPEGImageDescC* get_jpeg_image_desc();
