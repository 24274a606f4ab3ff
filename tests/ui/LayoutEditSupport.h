#pragma once
// The layout view's window and keyboard as the edit controller's tests play
// them: a host that writes down captures, cursors and repaints, and a
// keyboard whose held keys a test sets.
#include <set>

#include "ui/layout/LayoutEditController.h"

class FakeEditHostC : public LayoutEditHostC
{
public:
	bool HasCapture() const override { return m_bCaptured; }
	void CaptureMouse() override
	{
		m_bCaptured = true;
		m_iCaptures++;
	}
	void ReleaseMouse() override { m_bCaptured = false; }
	void ShowToolCursor(int32_t i32Cursor) override { m_i32Cursor = i32Cursor; }
	void InvalidateView() override { m_iInvalidated++; }
	void PlayStop() override { m_iPlayStops++; }
	void FullscreenPreview() override { m_iPreviews++; }

	bool m_bCaptured = false;
	int m_iCaptures = 0;
	int32_t m_i32Cursor = TOOL_CURSOR_NONE;
	int m_iInvalidated = 0;
	int m_iPlayStops = 0;
	int m_iPreviews = 0;
};

class FakeKeysC : public LayoutKeyStateC
{
public:
	bool IsKeyDown(int iKey) const override { return m_rDown.count(iKey) != 0; }
	std::set<int> m_rDown;
};
