/*
 * Fixes the picture family for image importables and gives a checked way from a file handle to
 * one.
 */
#include "sdk/ImportableImageC.h"

#include "sdk/FileHandleC.h"

ImportableImageC::ImportableImageC()
{
}

ImportableImageC::ImportableImageC(EditableC* pSource) : ImportableC(pSource)
{
}

SuperClassIdC ImportableImageC::get_super_class_id()
{
	return SUPERCLASS_IMAGE_IMPORT;
}

ImportableImageC* ImportableImageC::of_file(FileHandleC* pFile)
{
	ImportableC* pImportable = pFile ? pFile->get_importable() : nullptr;
	if (!pImportable || !(pImportable->get_super_class_id() == SUPERCLASS_IMAGE_IMPORT))
		return nullptr;
	// The downcast rests only on the family check above.
	return static_cast<ImportableImageC*>(pImportable);
}
