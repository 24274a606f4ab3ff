/*
 * Lets a preview pump events itself. Begin ties the end command to the device's window and
 * disables that window's top-level parent, then creates and activates a loop if none is active.
 * DispatchOne is called repeatedly to handle one queued event at a time. The end command sets
 * m_bEnd, and End undoes Begin's setup.
 */
#include "ui/PreviewEventLoop.h"

#include <wx/app.h>
#include <wx/apptrait.h>
#include <wx/evtloop.h>
#include <wx/toplevel.h>
#include <wx/utils.h>
#include <wx/window.h>

#include "sdk/GraphicsDeviceC.h"

PreviewEventLoop::PreviewEventLoop()
{
}

PreviewEventLoop::~PreviewEventLoop()
{
	// End checks m_pWindow, and resetting empty pointers does nothing, so running it after an
	// explicit End does no more work.
	End();
}

void PreviewEventLoop::Begin(GraphicsDeviceC* pDevice)
{
	m_bEnd = false;
	m_pWindow = pDevice ? static_cast<wxWindow*>(pDevice->get_hwnd()) : nullptr;
	if (m_pWindow) {
		m_pWindow->Bind(wxEVT_MENU, &PreviewEventLoop::on_end, this, WM_END_PREVIEW);
		m_pDisabler = std::make_unique<wxWindowDisabler>(wxGetTopLevelParent(m_pWindow));
	}
	// An active loop is reused; only without one is a loop made, so that Pending and Dispatch have
	// one to run on.
	if (!wxEventLoopBase::GetActive()) {
		m_pOwnLoop.reset(wxTheApp->GetTraits()->CreateEventLoop());
		m_pActivator = std::make_unique<wxEventLoopActivator>(m_pOwnLoop.get());
	}
}

bool PreviewEventLoop::DispatchOne()
{
	wxEventLoopBase* pLoop = wxEventLoopBase::GetActive();
	if (pLoop && pLoop->Pending()) {
		pLoop->Dispatch();
		return true;
	}
	// Events queued to a window wait in the application's list.
	if (wxTheApp->HasPendingEvents()) {
		wxTheApp->ProcessPendingEvents();
		return true;
	}
	return false;
}

void PreviewEventLoop::End()
{
	if (m_pWindow)
		m_pWindow->Unbind(wxEVT_MENU, &PreviewEventLoop::on_end, this, WM_END_PREVIEW);
	m_pWindow = nullptr;
	m_pDisabler.reset();
	// The activator is reset before the loop it points to is freed.
	m_pActivator.reset();
	m_pOwnLoop.reset();
}

void PreviewEventLoop::on_end(wxCommandEvent&)
{
	m_bEnd = true;
}
