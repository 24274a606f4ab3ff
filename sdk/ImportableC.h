#pragma once
#include <cstdint>

#include "sdk/ClassIdC.h"
#include "sdk/EditableC.h"
#include "sdk/SuperClassIdC.h"

class DeviceContextC;
class FileHandleC;
class ImportInterfaceC;
class TimeContextC;

// The content of one file of the document (an image, a scene, a picture
// rendered from a scene). Lives in a file handle of the file list.
class ImportableC : public EditableC
{
public:
	ImportableC();
	explicit ImportableC(EditableC* pSource);

	// The path the content came from.
	virtual const char* get_filename() = 0;
	virtual bool load_file(const char* szPath, ImportInterfaceC* pInterface);
	// Makes the content without a source file (procedural classes).
	virtual bool create_file(ImportInterfaceC* pInterface);
	// True when something changed.
	virtual bool prompt_properties(DeviceContextC* pDevice, TimeContextC* pTime, ImportInterfaceC* pInterface);
	virtual bool has_properties();
	// Reasons as for effects: 1 loaded or created, 2 device going away,
	// 4 new device ready.
	virtual void initialize(uint32_t ui32Reason, DeviceContextC* pDevice, TimeContextC* pTime) = 0;
	virtual int32_t get_reference_file_count();
	virtual FileHandleC* get_reference_file(int32_t i);
	virtual SuperClassIdC get_super_class_id() = 0;
	virtual ClassIdC get_class_id() = 0;
	virtual const char* get_class_name() = 0;
	// One line for the file inspector.
	virtual const char* get_info() = 0;
	virtual void eval_state(int32_t i32Time, DeviceContextC* pDevice, TimeContextC* pTime) = 0;
	// Length in ticks, -1 when the content has no duration.
	virtual int32_t get_duration(TimeContextC* pTime) = 0;
	virtual float get_start_label(TimeContextC* pTime) = 0;
	virtual float get_end_label(TimeContextC* pTime) = 0;
	// The effect class made when the file is dropped on a layer.
	virtual ClassIdC get_default_effect() = 0;
	// Same class and the same file name, compared with case.
	virtual bool equals(ImportableC* pOther);
};
