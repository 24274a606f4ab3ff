#pragma once
#include <cstdint>

class CVilkoretDoc;
class GraphicsDeviceC;

// What the preview's loop runs on besides the document: the events that
// wait for the device window, and the end request (Escape or closing the
// device window).
class PreviewEvents
{
public:
	virtual ~PreviewEvents();

	// The device is full screen: its window's events are watched and every
	// other window waits.
	virtual void Begin(GraphicsDeviceC* pDevice) = 0;
	// Handles one waiting event; false when none waits.
	virtual bool DispatchOne() = 0;
	// Whether the end was requested by an event handled so far.
	virtual bool EndRequested() = 0;
	virtual void End() = 0;
};

// Plays the document's current scene full screen from start to end (edit
// ticks) on the play clock, drawing a frame whenever no event waits. Past
// the end the loop ends with bStopAtEnd, else it plays on from 0. Returns 0
// without a graphics device, the failure box's answer when the device does
// not go full screen, else the result of its switch back.
int RunFullscreenPreview(CVilkoretDoc* pDoc, int32_t i32Start, int32_t i32End, bool bStopAtEnd, int32_t i32Depth,
	PreviewEvents& rEvents);
