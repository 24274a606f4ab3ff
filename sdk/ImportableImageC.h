#pragma once
#include <cstdint>

#include "sdk/ImportableC.h"

class DeviceInterfaceC;
class FileHandleC;

// An importable that is a picture effects can draw with (family 0x2000001).
class ImportableImageC : public ImportableC
{
public:
	ImportableImageC();
	explicit ImportableImageC(EditableC* pSource);

	SuperClassIdC get_super_class_id() override;

	// The file's importable when it is a picture; null without a file or an
	// importable, and for any other family (a document may name a scene or
	// a sound where a picture belongs).
	static ImportableImageC* of_file(FileHandleC* pFile);

	// Size in layout units.
	virtual float get_width() = 0;
	virtual float get_height() = 0;
	// Pixel size and layout of the data.
	virtual int32_t get_data_width() = 0;
	virtual int32_t get_data_height() = 0;
	virtual int32_t get_data_pitch() = 0;
	virtual int32_t get_data_bpp() = 0;
	// Null when the content keeps no pixels.
	virtual uint8_t* get_data() = 0;
	// Makes the content the graphics device's current texture; flags
	// TEXTURE_FLAG_LINEAR (else nearest) and TEXTURE_FLAG_CLAMP (else repeat).
	virtual void bind_texture(DeviceInterfaceC* pDevice, uint32_t ui32Flags) = 0;
};
