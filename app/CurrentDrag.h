#pragma once
#include <cstdint>

// The file index of the private-format drag in progress. wx hands a drag's
// data over only at the drop, but drop targets need the index while the
// pointer moves: the drag source keeps it here for the drag's length.
namespace CurrentDrag {

void Set(int32_t i32Index);
void Clear();
// False while no drag of ours runs.
bool Get(int32_t& rIndex);

}

// Holds the index for a scope: cleared however the drag ends.
class CurrentDragScope
{
public:
	explicit CurrentDragScope(int32_t i32Index) { CurrentDrag::Set(i32Index); }
	~CurrentDragScope() { CurrentDrag::Clear(); }
	CurrentDragScope(const CurrentDragScope&) = delete;
	CurrentDragScope& operator=(const CurrentDragScope&) = delete;
};
