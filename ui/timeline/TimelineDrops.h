#pragma once
// Files dragged from the file inspector onto the timeline: over a layer a
// new effect for the file, over a file parameter that takes it the file.
// The bar's drop hooks forward here; the points are client pixels.
#include <cstdint>

class CVilkoretDoc;
class DropDataView;
class TimelineInputController;
class TimelineInputHostC;

// The drop effect the point offers: 1 (copy) over a layer or a file
// parameter that takes the file, else 0. Over the list every row is
// deselected and the target row shows selected.
int32_t TimelineDragOver(CVilkoretDoc& rDoc, TimelineInputHostC& rHost, TimelineInputController& rInput,
	const DropDataView& rData, int32_t x, int32_t y);
// Takes the file where it is dropped. False when the data is not a file of
// the list or the effect the file asks for cannot be made; a drop beside
// the list, or on a row that cannot take it, is taken as done.
bool TimelineDrop(CVilkoretDoc& rDoc, TimelineInputHostC& rHost, TimelineInputController& rInput,
	const DropDataView& rData, int32_t x, int32_t y);
