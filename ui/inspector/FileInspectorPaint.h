#pragma once
// Draws the file inspector's client area: frame, header, rows and the empty
// parts around the scroll bars, through the painter seam.
#include <cstdint>

#include "ui/inspector/FileInspectorModel.h"
#include "ui/paint/UiPalette.h"

class Painter;
class wxFont;
class wxImageList;

struct FileInspectorPaintInput
{
	const FileInspectorLayout* m_pLayout = nullptr;
	const FileInspectorRows* m_pRows = nullptr;
	const FileInspectorColumns* m_pColumns = nullptr;
	int32_t m_i32VScroll = 0;
	int32_t m_i32HScroll = 0;
	int32_t m_i32Selected = -1;
	UiPalette m_rPalette;
	const wxFont* m_pListFont = nullptr;
	const wxFont* m_pHeaderFont = nullptr;
	wxImageList* m_pFileImages = nullptr;
	wxImageList* m_pExpandGlyphs = nullptr;
	wxImageList* m_pFolderImages = nullptr;
};

void PaintFileInspector(Painter& rPainter, const FileInspectorPaintInput& rIn);
