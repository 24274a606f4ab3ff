/*
 * Frees a block through its virtual destructor; it must not be used after release.
 */
#include "sdk/DataBlockC.h"

void DataBlockC::release()
{
	delete this;
}
