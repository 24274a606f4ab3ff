#pragma once
// The drop target of the docking bars: drags of the private format over a
// bar's client window go to the bar's drop hooks, with the point in the
// bar's client coordinates.
#include <cstddef>
#include <cstdint>
#include <vector>

#include <wx/dnd.h>

class CSizingControlBar;
class FileListC;

// What a drop hook sees of the dragged data.
class DropDataView
{
public:
	// While the pointer moves: the index the drag source keeps; only our
	// own drags carry the format.
	static DropDataView FromCurrentDrag();
	// At the drop: the bytes wx hands over.
	static DropDataView FromBytes(const void* pData, size_t uiSize);

	bool HasInternalFormat() const { return m_bFormat; }
	// The dragged file's index in the list; false without our format or
	// when the index names no entry of the list.
	bool GetFileIndex(FileListC* pList, int32_t& rIndex) const;

private:
	bool m_bFormat = false;
	bool m_bFromSlot = false;
	int32_t m_i32Slot = 0;
	std::vector<uint8_t> m_rBytes;
};

// Drop effects as the hooks answer them (0 none, 1 copy, 2 move, 4 link)
// and as wx takes them.
wxDragResult DragResultFromEffect(int32_t i32Effect);
int32_t EffectFromDragResult(wxDragResult eResult);
// The mouse buttons and keys held, as drag-over hooks take them.
uint32_t DragKeyState();

class CWndDropTarget : public wxDropTarget
{
public:
	explicit CWndDropTarget(CSizingControlBar* pBar);

	// Entering and leaving take no effect of their own.
	wxDragResult OnEnter(wxCoord x, wxCoord y, wxDragResult eDefault) override;
	void OnLeave() override;
	wxDragResult OnDragOver(wxCoord x, wxCoord y, wxDragResult eDefault) override;
	wxDragResult OnData(wxCoord x, wxCoord y, wxDragResult eDefault) override;

	// The drop of these bytes with the effect drag-over chose.
	wxDragResult Drop(const void* pData, size_t uiSize, wxCoord x, wxCoord y, wxDragResult eEffect);

private:
	CSizingControlBar* m_pBar;
};

// Runs the modal drag of a file's index from the window, offering copy and
// link; the index is kept for the drop targets meanwhile.
wxDragResult DragFileIndex(wxWindow* pSource, int32_t i32Index);
