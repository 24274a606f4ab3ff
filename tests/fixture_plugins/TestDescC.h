#pragma once
// A descriptor for the registry's test plug-ins: names a class, creates nothing.
#include "sdk/ClassDescTable.h"

class TestDescC : public TableClassDescC
{
public:
	TestDescC(const char* szName, uint32_t a, uint32_t b)
		: TableClassDescC(ClassDescInfoS{ CLASS_TYPE_EFFECT, ClassIdC(a, b), SUPERCLASS_EFFECT, szName, nullptr,
			  nullptr, nullptr, nullptr, nullptr, nullptr, 0, nullptr, 0, nullptr })
	{
	}
};
