/*
 * Keeps the drag index in file-scope state; Get returns it only between Set and Clear.
 */
#include "app/CurrentDrag.h"

namespace {

bool s_bSet = false;
int32_t s_i32Index = 0;

}

void CurrentDrag::Set(int32_t i32Index)
{
	s_bSet = true;
	s_i32Index = i32Index;
}

void CurrentDrag::Clear()
{
	s_bSet = false;
	s_i32Index = 0;
}

bool CurrentDrag::Get(int32_t& rIndex)
{
	if (!s_bSet)
		return false;
	rIndex = s_i32Index;
	return true;
}
