/*
 * Paints the inspector from a snapshot of layout, rows, columns, scroll offsets, selection and
 * palette, without touching the window. PaintFileInspector first fills the frame pieces around the
 * scroll bars and buttons, then calls draw_header. It then clips to the list and calls draw_row
 * for each row that falls in view. Fonts and image lists are used only when set: a null image list
 * skips that glyph, and a null font keeps the painter's current one. Each PushClip is paired with
 * a PopClip inside the same function.
 */
#include "ui/inspector/FileInspectorPaint.h"

#include <wx/font.h>
#include <wx/imaglist.h>

#include "ui/paint/Painter.h"

namespace {

const char* const kaszTitles[INSPECTOR_COLUMN_COUNT] = { "Name", "Type", "Ref", "Info", "Path" };

void draw_header(Painter& rPainter, const FileInspectorPaintInput& rIn, int32_t i32MaxDepth)
{
	const PaintRect& rHeader = rIn.m_pLayout->m_rHeader;
	const UiPalette& p = rIn.m_rPalette;
	rPainter.PushClip(rHeader);
	rPainter.FillRect(rHeader, p.m_cButtonFace);
	if (rIn.m_pHeaderFont)
		rPainter.SetFont(*rIn.m_pHeaderFont);
	// Header cells start at the header's left shifted by the horizontal scroll, each as wide as
	// its shown column, so the titles line up with the row columns.
	int32_t x = rHeader.left - rIn.m_i32HScroll;
	for (int32_t i = 0; i < INSPECTOR_COLUMN_COUNT; i++) {
		const PaintRect rCell(x, rHeader.top, x + rIn.m_pColumns->ShownWidth(i, i32MaxDepth), rHeader.bottom);
		rPainter.PushClip(rCell);
		// Each title is clipped to its own cell, so a narrow column cuts it off.
		rPainter.Text(rCell.left + 3, rHeader.bottom - 16, kaszTitles[i], p.m_cButtonText);
		rPainter.PopClip();
		rPainter.Draw3dRect(rCell, p.m_cButtonHighlight, p.m_cButtonShadow);
		x = rCell.right;
	}
	rPainter.PopClip();
}

void draw_row(Painter& rPainter, const FileInspectorPaintInput& rIn, const FileInspectorRow& rRow, int32_t i32Top,
	bool bSelected, int32_t h, int32_t i32MaxDepth)
{
	const PaintRect& rList = rIn.m_pLayout->m_rList;
	const UiPalette& p = rIn.m_rPalette;
	const int32_t i32Indent = INSPECTOR_INDENT * rRow.m_i32Depth;
	const int32_t X = rList.left - rIn.m_i32HScroll;
	// An open folder's row gets no separator line below it; every other row draws one from its
	// indent to the list's right edge.
	if (!(rRow.m_bFolder && rRow.m_bOpen))
		rPainter.Line(rList.left + i32Indent, i32Top + INSPECTOR_ROW_HEIGHT, rList.right, i32Top + INSPECTOR_ROW_HEIGHT,
			p.m_cButtonHighlight);
	ColorRef cText = p.m_cButtonText;
	if (bSelected) {
		// The selection fill reaches 17 pixels down, one short of the row height, where the
		// separator line lies.
		rPainter.FillRect(PaintRect(rList.left, i32Top, rList.right, i32Top + 17), p.m_cHighlight);
		cText = p.m_cHighlightText;
	}
	const int32_t x = i32Indent - rIn.m_i32HScroll;
	if (rRow.m_bFolder) {
		// Expander glyph 0 is used for an open folder and 1 for a closed one.
		if (rIn.m_pExpandGlyphs)
			rPainter.Glyph(*rIn.m_pExpandGlyphs, rRow.m_bOpen ? 0 : 1, x + 5, i32Top + 2, 12, 16);
		if (rIn.m_pFolderImages)
			rPainter.Glyph(*rIn.m_pFolderImages, rRow.m_i32Icon, x + 20, i32Top + 2, 16, 15);
	} else if (rIn.m_pFileImages) {
		rPainter.Glyph(*rIn.m_pFileImages, rRow.m_i32Icon, x + 20, i32Top + 2, 16, 15);
	}
	// Centres the text on a point 10 pixels below the row top: a 14-pixel font gives y = top + 3.
	const int32_t y = i32Top - h / 2 + 10;
	// The name clip is the shown Name width, which includes the indent for the deepest folder.
	rPainter.PushClip(PaintRect(X, i32Top, X + rIn.m_pColumns->ShownWidth(COLUMN_NAME, i32MaxDepth),
		i32Top + INSPECTOR_ROW_HEIGHT));
	rPainter.Text(x + 45, y, InspectorText(rRow.m_asText[COLUMN_NAME]), cText);
	rPainter.PopClip();
	// Folders show only their name; the other columns stay empty.
	if (rRow.m_bFolder)
		return;
	const ColorRef cTick = bSelected ? p.m_cHighlightText : p.m_cButtonHighlight;
	for (int32_t i = COLUMN_TYPE; i < INSPECTOR_COLUMN_COUNT; i++) {
		// Each column after Name starts at the previous column's right edge, where a short tick is
		// drawn in the lower part of the row.
		const int32_t i32Left = X + rIn.m_pColumns->RightEdge(i - 1, i32MaxDepth);
		rPainter.Line(i32Left, i32Top + 12, i32Left, i32Top + 17, cTick);
		rPainter.PushClip(PaintRect(i32Left, i32Top, i32Left + rIn.m_pColumns->ShownWidth(i, i32MaxDepth),
			i32Top + INSPECTOR_ROW_HEIGHT));
		rPainter.Text(i32Left + 5, y, InspectorText(rRow.m_asText[i]), cText);
		rPainter.PopClip();
	}
}

}

void PaintFileInspector(Painter& rPainter, const FileInspectorPaintInput& rIn)
{
	const FileInspectorLayout& rLayout = *rIn.m_pLayout;
	const UiPalette& p = rIn.m_rPalette;
	const int32_t i32MaxDepth = rIn.m_pRows->GetMaxDepth();
	rPainter.FillRect(rLayout.m_rCorner, p.m_cButtonFace);
	// A scroll bar with too little room is hidden: its place shows the face.
	for (const wxRect& r : { rLayout.m_rVScroll, rLayout.m_rHScroll })
		rPainter.FillRect(PaintRect(r.x, r.y, r.x + r.width, r.y + r.height), p.m_cButtonFace);
	rPainter.FillRect(rLayout.m_rButtonBand, p.m_cButtonFace);
	rPainter.Draw3dRect(PaintRect(0, 0, rLayout.m_i32Cx, rLayout.m_i32Cy - 22), p.m_cButtonShadow, p.m_cButtonHighlight);
	draw_header(rPainter, rIn, i32MaxDepth);

	const PaintRect& rList = rLayout.m_rList;
	rPainter.PushClip(rList);
	rPainter.FillRect(rList, p.m_cWindow);
	if (rIn.m_pListFont)
		rPainter.SetFont(*rIn.m_pListFont);
	// Height of a sample with an ascender and a descender, which draw_row uses to centre the text.
	const int32_t h = rPainter.TextExtent("Xg").GetHeight();
	const std::vector<FileInspectorRow>& rRows = rIn.m_pRows->GetRows();
	for (size_t i = 0; i < rRows.size(); i++) {
		const int32_t i32Top = rList.top + rRows[i].m_i32Y - rIn.m_i32VScroll;
		// Rows wholly above the top are skipped. Rows are in ascending y, so the first row below
		// the list bottom ends the loop.
		if (i32Top + INSPECTOR_ROW_HEIGHT < 0)
			continue;
		if (i32Top > rList.bottom)
			break;
		draw_row(rPainter, rIn, rRows[i], i32Top, (int32_t)i == rIn.m_i32Selected, h, i32MaxDepth);
	}
	rPainter.PopClip();
}
