#pragma once
// The timeline bar's keys, its time edit and its scroll bars without a
// window: the bar forwards key codes, the typed time text and the scroll
// bars' codes; the transport and the view are reached through an interface
// so tests play the keys on a fake.
#include <cstdint>
#include <string>

#include "ui/timeline/TimeMath.h"

class CVilkoretDoc;
class TimelineInputController;
class TimelineInputHostC;
struct TimelineInputState;

// The bar's transport buttons, the full-screen preview and the layout view.
class TimelineTransportC
{
public:
	virtual ~TimelineTransportC() {}
	virtual void PlayStop() = 0;
	virtual void PrevFrame() = 0;
	virtual void NextFrame() = 0;
	virtual void PrevMarker() = 0;
	virtual void NextMarker() = 0;
	// From start to end in frames; stops at the end or starts again.
	virtual void FullscreenPreview(int32_t i32Start, int32_t i32End, bool bStopAtEnd) = 0;
	// The document's first view goes to the frame.
	virtual void SeekView(int32_t i32Frame) = 0;
};

// A key message: a wx key code (letters upper case) and its modifiers.
struct TimelineKeyS
{
	int m_iKey = 0;
	bool m_bCtrl = false;
	bool m_bShift = false;
	bool m_bAlt = false;
};

class TimelineKeyboard
{
public:
	TimelineKeyboard(CVilkoretDoc& rDoc, TimelineInputState& rState, TimelineInputController& rInput,
		TimelineInputHostC& rHost, TimelineTransportC& rTransport);

	// False where the key goes on unhandled: to the frame's own key table,
	// or during a press.
	bool KeyDown(const TimelineKeyS& rKey);
	bool KeyUp(const TimelineKeyS& rKey);
	// The bar lost the keyboard focus: a key held now is released where the
	// bar does not hear it, so Space counts as released.
	void FocusLost();

	// The time edit's text changed: a typed time moves the current time,
	// the bar's own writes are passed over.
	void TimeEditChanged(const std::string& sText);

private:
	int32_t current_frame() const;
	void refresh(int32_t i32Hint);
	void go_to(int32_t i32Frame);
	void delete_selection();

	CVilkoretDoc& m_rDoc;
	TimelineInputState& m_rState;
	TimelineInputController& m_rInput;
	TimelineInputHostC& m_rHost;
	TimelineTransportC& m_rTransport;
};

// The scroll bars' messages.
enum TimelineScrollCode
{
	ScrollLineBack,  // left or up
	ScrollLineForward,
	ScrollPageBack,
	ScrollPageForward,
	ScrollThumb,  // thumb position or thumb track
	ScrollTop,
	ScrollBottom,
	ScrollEnd
};

// The new first visible frame for a message of the horizontal bar, whose
// range is rBar (minimum, maximum, page); n is the visible frames. False for
// a message that moves nothing.
bool HorizontalScrollTarget(
	TimelineScrollCode eCode, int32_t F, int32_t n, int32_t i32Thumb, const TimeMath::HRange& rBar, int32_t& rFrame);
// The new vertical offset for a message of the vertical bar, kept within
// [0, maximum - page]; the list height is the page step.
bool VerticalScrollTarget(TimelineScrollCode eCode, int32_t V, int32_t i32ListHeight, int32_t i32Thumb,
	const TimeMath::HRange& rBar, int32_t& rOffset);
