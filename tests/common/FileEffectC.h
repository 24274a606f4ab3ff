#pragma once
// The test effect with two file parameters in its "Attributes" gizmo, as the
// shipped image effects have: "Image" (image files only) and "Source" (any
// file). Everything else is the test effect's. The document tests write its
// class id into files by hand.
#include <utility>
#include <vector>

#include "common/TestEffectC.h"
#include "sdk/ControllerC.h"
#include "sdk/FileKeyC.h"
#include "sdk/FileParamC.h"

class FileEffectC : public TestEffectC
{
public:
	enum { PARAM_IMAGE = 2, PARAM_SOURCE = 3 };  // in Attributes

	static ClassIdC class_id() { return ClassIdC(0x7e57, 0x200); }

	FileEffectC()
	{
		GizmoC* pGizmo = get_gizmo(GIZMO_ATTRIBUTES);
		pGizmo->add_param(FileParamC::create(pGizmo, "Image", SUPERCLASS_IMAGE_IMPORT, NULL_CLASSID, PARAM_IMAGE,
			0x8, true));
		pGizmo->add_param(FileParamC::create(pGizmo, "Source", NULL_SUPERCLASS, NULL_CLASSID, PARAM_SOURCE, 0x8,
			true));
	}
	explicit FileEffectC(EditableC* pSource) : TestEffectC(pSource) {}

	DataBlockC* create() override { return new FileEffectC; }
	EditableC* create(EditableC* pSource) override { return new FileEffectC(pSource); }
	ClassIdC get_class_id() const override { return class_id(); }
	const char* get_class_name() const override { return "File Effect"; }
	void set_default_file(int32_t i32Time, FileHandleC* pFile) override { image()->set_file(i32Time, pFile); }

	FileParamC* image() const { return file_param(PARAM_IMAGE); }
	FileParamC* source() const { return file_param(PARAM_SOURCE); }
	// Animates "Source" with a file key at each time.
	void key_source(const std::vector<std::pair<int32_t, FileHandleC*>>& rKeys)
	{
		FileParamC* pSource = source();
		pSource->add_flags(PARAM_ANIMATED);
		pSource->set_controller(ControllerC::create(ControllerC::TYPE_FILE));
		for (const auto& rKey : rKeys)
			static_cast<FileKeyC*>(pSource->get_controller()->add_key(rKey.first))->set_file(rKey.second);
	}
	FileHandleC* source_key_file(int32_t i) const
	{
		return static_cast<FileKeyC*>(source()->get_controller()->get_key(i))->get_file();
	}

private:
	FileParamC* file_param(int32_t i32Id) const
	{
		return static_cast<FileParamC*>(get_gizmo(GIZMO_ATTRIBUTES)->get_param_by_id(i32Id));
	}
};

inline DataBlockC* create_file_effect()
{
	return new FileEffectC;
}

inline TestClassDescC& file_effect_desc()
{
	static TestClassDescC s_rDesc("File Effect", FileEffectC::class_id(), SUPERCLASS_EFFECT, CLASS_TYPE_EFFECT,
		create_file_effect);
	return s_rDesc;
}
