#include "sdk/ImportableImageC.h"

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
