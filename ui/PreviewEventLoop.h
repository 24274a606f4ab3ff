#pragma once
#include <memory>

#include "app/FullscreenPreview.h"

class wxEventLoopActivator;
class wxEventLoopBase;
class wxCommandEvent;
class wxWindow;
class wxWindowDisabler;

// The full-screen preview's events from the window system: the device
// window's end request (the menu command 0x806E it sends itself), and
// every other window disabled while the preview runs.
class PreviewEventLoop : public PreviewEvents
{
public:
	PreviewEventLoop();
	~PreviewEventLoop() override;

	void Begin(GraphicsDeviceC* pDevice) override;
	bool DispatchOne() override;
	bool EndRequested() override { return m_bEnd; }
	void End() override;

private:
	void on_end(wxCommandEvent& rEvent);

	wxWindow* m_pWindow = nullptr;
	bool m_bEnd = false;
	std::unique_ptr<wxWindowDisabler> m_pDisabler;
	// A loop of our own when none runs (the preview started before the
	// program's loop, as in tests).
	std::unique_ptr<wxEventLoopBase> m_pOwnLoop;
	std::unique_ptr<wxEventLoopActivator> m_pActivator;
};
