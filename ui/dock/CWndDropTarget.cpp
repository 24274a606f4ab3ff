/*
 * Connects wx drag and drop on a bar's client window to the bar's own hooks. Drag-over hands the
 * bar a view built from the current drag's slot, since no data has been transferred yet. A drop
 * hands it a view over the received bytes of the internal clipboard format. The helpers translate
 * wx drag results to and from the effect codes 1, 2 and 4 and collect the held buttons and keys.
 * DragFileIndex starts a drag of one file index, with a CurrentDragScope kept alive across the
 * whole drag.
 */
#include "ui/dock/CWndDropTarget.h"

#include <memory>

#include <wx/dataobj.h>
#include <wx/utils.h>

#include "app/CurrentDrag.h"
#include "app/InternalFormat.h"
#include "sdk/FileListC.h"
#include "ui/dock/CSizingControlBar.h"

namespace {

// Mouse buttons and keys held during a drag, as the hooks take them.
const uint32_t MK_LBUTTON = 0x1;
// Each flag is its own bit, so DragKeyState can OR them together.
const uint32_t MK_RBUTTON = 0x2;
const uint32_t MK_SHIFT = 0x4;
const uint32_t MK_CONTROL = 0x8;
const uint32_t MK_MBUTTON = 0x10;
const uint32_t MK_ALT = 0x20;

}

// The view has a format only when a current-drag slot exists; it carries no bytes.
DropDataView DropDataView::FromCurrentDrag()
{
	DropDataView r;
	r.m_bFromSlot = CurrentDrag::Get(r.m_i32Slot);
	r.m_bFormat = r.m_bFromSlot;
	return r;
}

// The bytes are copied into the view; null data or zero size gives a view without format.
DropDataView DropDataView::FromBytes(const void* pData, size_t uiSize)
{
	DropDataView r;
	r.m_bFormat = pData != nullptr && uiSize > 0;
	if (r.m_bFormat)
		r.m_rBytes.assign(static_cast<const uint8_t*>(pData), static_cast<const uint8_t*>(pData) + uiSize);
	return r;
}

bool DropDataView::GetFileIndex(FileListC* pList, int32_t& rIndex) const
{
	if (!m_bFormat || !pList)
		return false;
	// Bytes come first and are parsed by ReadInternalFormat; only a byte-less view falls back to
	// the slot.
	if (!m_rBytes.empty())
		return ReadInternalFormat(m_rBytes.data(), m_rBytes.size(), pList, rIndex);
	// The slot must index an existing file: with 3 files, slot 3 or -1 is refused.
	if (!m_bFromSlot || m_i32Slot < 0 || m_i32Slot >= pList->get_file_count())
		return false;
	rIndex = m_i32Slot;
	return true;
}

// Codes other than 1, 2 and 4, such as a combined 5, map to no drop.
wxDragResult DragResultFromEffect(int32_t i32Effect)
{
	switch (i32Effect) {
	case 1:
		return wxDragCopy;
	case 2:
		return wxDragMove;
	case 4:
		return wxDragLink;
	default:
		return wxDragNone;
	}
}

int32_t EffectFromDragResult(wxDragResult eResult)
{
	switch (eResult) {
	case wxDragCopy:
		return 1;
	case wxDragMove:
		return 2;
	case wxDragLink:
		return 4;
	default:
		return 0;
	}
}

uint32_t DragKeyState()
{
	const wxMouseState rState = wxGetMouseState();
	uint32_t ui32Keys = 0;
	ui32Keys |= rState.LeftIsDown() ? MK_LBUTTON : 0u;
	ui32Keys |= rState.RightIsDown() ? MK_RBUTTON : 0u;
	ui32Keys |= rState.MiddleIsDown() ? MK_MBUTTON : 0u;
	ui32Keys |= rState.ShiftDown() ? MK_SHIFT : 0u;
	ui32Keys |= rState.ControlDown() ? MK_CONTROL : 0u;
	ui32Keys |= rState.AltDown() ? MK_ALT : 0u;
	return ui32Keys;
}

// The data object takes only the internal clipboard format, so OnData receives nothing else.
CWndDropTarget::CWndDropTarget(CSizingControlBar* pBar)
	: wxDropTarget(new wxCustomDataObject(GetInternalClipboardFormat())), m_pBar(pBar)
{
}

wxDragResult CWndDropTarget::OnEnter(wxCoord, wxCoord, wxDragResult)
{
	return wxDragNone;
}

void CWndDropTarget::OnLeave()
{
}

wxDragResult CWndDropTarget::OnDragOver(wxCoord x, wxCoord y, wxDragResult)
{
	// The point is in the client window's coordinates, as the hook expects.
	const DropDataView rData = DropDataView::FromCurrentDrag();
	return DragResultFromEffect(m_pBar->OnDragOver(rData, DragKeyState(), wxPoint(x, y)));
}

wxDragResult CWndDropTarget::OnData(wxCoord x, wxCoord y, wxDragResult eDefault)
{
	// If fetching the data fails, nothing is dropped.
	if (!GetData())
		return wxDragNone;
	const wxCustomDataObject* pData = static_cast<const wxCustomDataObject*>(GetDataObject());
	return Drop(pData->GetData(), pData->GetSize(), x, y, eDefault);
}

wxDragResult CWndDropTarget::Drop(const void* pData, size_t uiSize, wxCoord x, wxCoord y, wxDragResult eEffect)
{
	const DropDataView rData = DropDataView::FromBytes(pData, uiSize);
	if (!rData.HasInternalFormat())
		return wxDragNone;
	// The suggested effect is returned only when the bar takes the drop.
	return m_pBar->OnDrop(rData, EffectFromDragResult(eEffect), wxPoint(x, y)) ? eEffect : wxDragNone;
}

wxDragResult DragFileIndex(wxWindow* pSource, int32_t i32Index)
{
	// The data object lives until the drag ends, since DoDragDrop returns only then.
	const std::unique_ptr<wxCustomDataObject> pData(CreateInternalFormatData(i32Index));
	CurrentDragScope rSlot(i32Index);
	wxDropSource rSource(*pData, pSource);
	// The drag offers copying only.
	return rSource.DoDragDrop(wxDrag_CopyOnly);
}
