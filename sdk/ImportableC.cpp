/*
 * Gives importables their default behaviour: loading and creating report failure until a subclass
 * overrides them, the properties prompt reports a change, and there are no properties or
 * referenced files. Equality is by class id, then by file name.
 */
#include "sdk/ImportableC.h"

#include <cstring>

ImportableC::ImportableC()
{
}

ImportableC::ImportableC(EditableC* pSource) : EditableC(pSource)
{
}

bool ImportableC::load_file(const char*, ImportInterfaceC*)
{
	return false;
}

bool ImportableC::create_file(ImportInterfaceC*)
{
	return false;
}

bool ImportableC::prompt_properties(DeviceContextC*, TimeContextC*, ImportInterfaceC*)
{
	return true;
}

bool ImportableC::has_properties()
{
	return false;
}

int32_t ImportableC::get_reference_file_count()
{
	return 0;
}

FileHandleC* ImportableC::get_reference_file(int32_t)
{
	return nullptr;
}

bool ImportableC::equals(ImportableC* pOther)
{
	if (!pOther)
		return false;
	if (get_class_id() != pOther->get_class_id())
		return false;
	const char* szMine = get_filename();
	const char* szOther = pOther->get_filename();
	// A null name compares as empty, so two nameless importables of one class are equal.
	return std::strcmp(szMine ? szMine : "", szOther ? szOther : "") == 0;
}
