/*
 * Turns the file list's flat entries into the inspector's shown rows, and holds the pure geometry
 * around those rows. Rebuild groups the entries by parent in one pass over the list.
 * add_folder_rows then walks from the root, sorting each folder's children and descending only
 * into open folders, so the rows come out in display order with their depth and y already set. The
 * column, layout, hit-test and scroll functions keep no state of their own. They take the rows,
 * the deepest depth and the column widths as plain inputs, so they reflect the list only as of the
 * last Rebuild.
 */
#include "ui/inspector/FileInspectorModel.h"

#include <algorithm>
#include <cstdio>

#include "sdk/ClassIdC.h"
#include "sdk/FileHandleC.h"
#include "sdk/FileListC.h"
#include "sdk/ImportableC.h"
#include "sdk/SuperClassIdC.h"

namespace {

// Super class id that marks an importable as an image; such files get FILE_ICON_IMAGE.
const uint32_t kImageSuperClass = 0x2000001;

// Lowercases only A to Z; bytes of 128 and above pass through unchanged, so non-ASCII names
// compare by raw byte value.
unsigned char fold(unsigned char c)
{
	return c >= 'A' && c <= 'Z' ? (unsigned char)(c - 'A' + 'a') : c;
}

// Byte-wise, ASCII letters folded, bytes unsigned.
int compare_folded(const std::string& a, const std::string& b)
{
	const size_t n = std::min(a.size(), b.size());
	for (size_t i = 0; i < n; i++) {
		const unsigned char ca = fold((unsigned char)a[i]), cb = fold((unsigned char)b[i]);
		if (ca != cb)
			return ca < cb ? -1 : 1;
	}
	// When the shared prefix matches, the shorter string sorts first, so "ab" comes before "abc".
	return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

}

// wxString::FromUTF8 gives an empty string for invalid UTF-8, and only then are the bytes read as
// Latin-1, which assigns a character to every byte.
wxString InspectorText(const std::string& s)
{
	if (s.empty())
		return wxString();
	wxString sOut = wxString::FromUTF8(s.c_str(), s.size());
	if (sOut.empty())
		sOut = wxString(s.c_str(), wxConvISO8859_1, s.size());
	return sOut;
}

// Scans upward from bit 0x10 and returns the first colour set, so with several colour bits the
// lowest wins: flags 0x60 give index 1. No colour bit at all also gives 0, the same as colour 0.
int32_t FolderColorIndexFromFlags(int32_t i32Flags)
{
	for (int32_t i = 0; i < FOLDER_COLOR_COUNT; i++) {
		if (i32Flags & (FOLDER_COLOR_FIRST_BIT << i))
			return i;
	}
	return 0;
}

// Index 0 and any index out of range both yield the index-0 bit 0x10; index 3 gives 0x10 << 3 =
// 0x80.
int32_t FolderColorFlagFromIndex(int32_t i32Index)
{
	if (i32Index >= 1 && i32Index < FOLDER_COLOR_COUNT)
		return FOLDER_COLOR_FIRST_BIT << i32Index;
	return FOLDER_COLOR_FIRST_BIT;
}

// Rows under different parents compare false both ways, so they count as equivalent;
// add_folder_rows only ever sorts siblings, where this test always passes.
bool FileInspectorRow::operator<(const FileInspectorRow& r) const
{
	const FileHandleC* pParent = m_pEntry ? m_pEntry->get_parent() : nullptr;
	const FileHandleC* pOther = r.m_pEntry ? r.m_pEntry->get_parent() : nullptr;
	if (pParent != pOther)
		return false;
	// A folder sorts before a file whatever their names.
	if (m_bFolder != r.m_bFolder)
		return m_bFolder;
	// Rows with equal names keep their list order, because the caller uses stable_sort.
	return compare_folded(m_asText[COLUMN_NAME], r.m_asText[COLUMN_NAME]) < 0;
}

// Resets rRow first, so no text, icon or flag carries over from an earlier use of the same object.
bool MakeFileInspectorRow(FileHandleC* pEntry, int32_t i32Index, int32_t i32Depth, FileInspectorRow& rRow)
{
	if (!pEntry)
		return false;
	rRow = FileInspectorRow();
	rRow.m_i32Entry = i32Index;
	rRow.m_i32Depth = i32Depth;
	rRow.m_pEntry = pEntry;
	const int32_t i32Flags = pEntry->get_flags();
	if (i32Flags & FILEHANDLE_FOLDER) {
		rRow.m_bFolder = true;
		rRow.m_bOpen = (i32Flags & FILEHANDLE_FOLDER_OPEN) != 0;
		rRow.m_asText[COLUMN_NAME] = pEntry->get_name() ? pEntry->get_name() : "";
		// Folder images come in closed/open pairs per colour: an open folder of colour 3 gets icon
		// 2 * 3 + 1 = 7.
		rRow.m_i32Icon = 2 * FolderColorIndexFromFlags(i32Flags) + (rRow.m_bOpen ? 1 : 0);
		return true;
	}
	// A non-folder entry without an importable yields false, and the caller drops it.
	ImportableC* pFile = pEntry->get_importable();
	if (!pFile)
		return false;
	std::string sDir, sName, sExt;
	const char* szPath = pFile->get_filename();
	// The Name column shows file name plus extension; the directory part goes to the Path column.
	split_file_path(szPath ? szPath : "", &sDir, &sName, &sExt);
	rRow.m_asText[COLUMN_NAME] = sName + sExt;
	const char* szClass = pFile->get_class_name();
	rRow.m_asText[COLUMN_TYPE] = szClass ? szClass : "";
	// 16 bytes hold any 32-bit int in decimal, with its sign and terminator.
	char szRef[16];
	std::snprintf(szRef, sizeof szRef, "%d", (int)pEntry->get_ref_count());
	rRow.m_asText[COLUMN_REF] = szRef;
	const char* szInfo = pFile->get_info();
	rRow.m_asText[COLUMN_INFO] = szInfo ? szInfo : "";
	rRow.m_asText[COLUMN_PATH] = sDir;
	// A scene import takes precedence over the image super class test.
	if (pFile->get_class_id() == CLASS_SCENE_IMPORT)
		rRow.m_i32Icon = FILE_ICON_SCENE;
	else if (pFile->get_super_class_id().get_id() == kImageSuperClass)
		rRow.m_i32Icon = FILE_ICON_IMAGE;
	else
		rRow.m_i32Icon = FILE_ICON_FILE;
	return true;
}

// ---------------------------------------------------------------------------
// Rows

void FileInspectorRows::Rebuild(FileListC* pList)
{
	// A null list leaves zero rows, depth 0 and height 0, but the rows are still marked valid.
	m_rRows.clear();
	m_i32MaxDepth = 0;
	// m_pList is set only for the walk, so add_folder_rows can fetch entries by index, and it is
	// cleared afterwards so the rows keep no list pointer.
	m_pList = pList;
	if (pList) {
		// One walk of the list finds every folder's children, in list order.
		ChildrenMap rChildren;
		const int32_t i32Count = pList->get_file_count();
		for (int32_t i = 0; i < i32Count; i++) {
			// Entries are keyed by their parent pointer; the walk starts from the null key, so
			// entries with no parent form the top level.
			if (FileHandleC* pEntry = pList->get_file(i))
				rChildren[pEntry->get_parent()].push_back(i);
		}
		add_folder_rows(rChildren, nullptr, 0);
	}
	// y is assigned after the walk, from the final order: row 3 starts at 3 * 18 = 54.
	for (size_t i = 0; i < m_rRows.size(); i++)
		m_rRows[i].m_i32Y = (int32_t)i * INSPECTOR_ROW_HEIGHT;
	m_i32TotalHeight = (int32_t)m_rRows.size() * INSPECTOR_ROW_HEIGHT;
	m_pList = nullptr;
	m_bValid = true;
}

void FileInspectorRows::add_folder_rows(const ChildrenMap& rChildren, const FileHandleC* pFolder, int32_t i32Depth)
{
	// Depth is recorded even for an open folder with no children, so an empty open folder still
	// widens the Name column.
	m_i32MaxDepth = std::max(m_i32MaxDepth, i32Depth);
	auto it = rChildren.find(pFolder);
	if (it == rChildren.end())
		return;
	std::vector<FileInspectorRow> rSiblings;
	rSiblings.reserve(it->second.size());
	// These are indices into the list, kept in each row as m_i32Entry.
	for (int32_t i : it->second) {
		FileInspectorRow rRow;
		if (MakeFileInspectorRow(m_pList->get_file(i), i, i32Depth, rRow))
			rSiblings.push_back(std::move(rRow));
	}
	// Siblings are sorted before any subtree is appended, so each open folder's children follow
	// its row directly, depth first.
	std::stable_sort(rSiblings.begin(), rSiblings.end());
	for (FileInspectorRow& rRow : rSiblings) {
		// The open state and entry are read before the move, because rRow is left moved-from.
		const bool bOpen = rRow.m_bOpen;
		const FileHandleC* pEntry = rRow.m_pEntry;
		m_rRows.push_back(std::move(rRow));
		if (bOpen)
			add_folder_rows(rChildren, pEntry, i32Depth + 1);
	}
}

// Linear search over the shown rows; an entry inside a closed folder has no row and gives -1.
int32_t FileInspectorRows::FindEntry(const FileHandleC* pEntry) const
{
	for (size_t i = 0; i < m_rRows.size(); i++) {
		if (m_rRows[i].m_pEntry == pEntry)
			return (int32_t)i;
	}
	return -1;
}

// ---------------------------------------------------------------------------
// Columns and layout

int32_t FileInspectorColumns::ShownWidth(int32_t i32Column, int32_t i32MaxDepth) const
{
	// A column outside the range has zero width.
	if (i32Column < 0 || i32Column >= INSPECTOR_COLUMN_COUNT)
		return 0;
	// Only Name grows with depth: at max depth 2 its default 125 shows as 125 + 2 * 20 = 165.
	return m_ai32Width[i32Column] + (i32Column == COLUMN_NAME ? INSPECTOR_INDENT * i32MaxDepth : 0);
}

// Sums the shown widths up to and including i32Column: with the defaults at depth 0, the Type edge
// is 125 + 80 = 205. A negative column gives 0.
int32_t FileInspectorColumns::RightEdge(int32_t i32Column, int32_t i32MaxDepth) const
{
	int32_t i32Edge = 0;
	for (int32_t i = 0; i <= i32Column && i < INSPECTOR_COLUMN_COUNT; i++)
		i32Edge += ShownWidth(i, i32MaxDepth);
	return i32Edge;
}

// vw and hh are the vertical bar's width and the horizontal bar's height. The header is the strip
// from y 1 to 23, the list runs from 23 down to the horizontal bar, and the bottom 22 pixels are
// the button band.
FileInspectorLayout ComputeFileInspectorLayout(int32_t cx, int32_t cy, int32_t vw, int32_t hh)
{
	FileInspectorLayout r;
	r.m_i32Cx = cx;
	r.m_i32Cy = cy;
	r.m_rHeader = PaintRect(1, 1, cx - vw - 1, 23);
	r.m_rList = PaintRect(1, 23, cx - vw - 1, cy - hh - 23);
	// A bar too small for its frame (as while it is made) gets empty scroll
	// bars: GTK refuses negative sizes.
	r.m_rVScroll = wxRect(cx - vw - 1, 1, vw, std::max(0, cy - hh - 24));
	r.m_rHScroll = wxRect(1, cy - hh - 23, std::max(0, cx - vw - 2), hh);
	// Each button is 22 by 20, at a 22-pixel pitch from the left edge of the band.
	for (int32_t i = 0; i < INSPECTOR_BUTTON_COUNT; i++)
		r.m_arButtons[i] = wxRect(22 * i, cy - 22, 22, 20);
	// The corner covers the vertical bar's column in the horizontal bar's row, just above the
	// button band.
	r.m_rCorner = PaintRect(cx - vw - 1, cy - hh - 23, cx - 1, cy - 23);
	r.m_rButtonBand = PaintRect(0, cy - 22, cx, cy);
	return r;
}

// ---------------------------------------------------------------------------
// Hit tests

RowHitS HitTestFileInspectorRow(const std::vector<FileInspectorRow>& rRows, const PaintRect& rList,
	int32_t i32VScroll, int32_t i32HScroll, int32_t x, int32_t y)
{
	RowHitS rHit;
	// Adding the scroll offsets puts the point in list space, the space of m_i32Y and the indents.
	const int32_t yl = y + i32VScroll - rList.top;
	const int32_t xl = x + i32HScroll - rList.left;
	for (size_t i = 0; i < rRows.size(); i++) {
		const FileInspectorRow& rRow = rRows[i];
		const int32_t i32Indent = INSPECTOR_INDENT * rRow.m_i32Depth;
		// A point left of a row's indent misses that row. The first INSPECTOR_INDENT pixels after
		// the indent are the expand box: at depth 1, xl 20 to 39 hits EXPAND and 40 on hits the
		// row, for files as well as folders.
		if (rRow.m_i32Y <= yl && yl < rRow.m_i32Y + INSPECTOR_ROW_HEIGHT && xl >= i32Indent) {
			rHit.m_i32Row = (int32_t)i;
			rHit.m_i32Part = xl < i32Indent + INSPECTOR_INDENT ? ROW_HIT_EXPAND : ROW_HIT_ROW;
			return rHit;
		}
	}
	return rHit;
}

// Edges are measured from the header's left, shifted by the horizontal scroll, the same way the
// header is drawn.
int32_t HitTestFileInspectorColumnEdge(const FileInspectorColumns& rColumns, int32_t i32MaxDepth,
	const PaintRect& rHeader, int32_t i32HScroll, int32_t x, int32_t y)
{
	// A point outside the header gives 0 before any edge is measured.
	if (x < rHeader.left || x >= rHeader.right || y < rHeader.top || y >= rHeader.bottom)
		return 0;
	const int32_t xh = x + i32HScroll - rHeader.left;
	for (int32_t k = 0; k < INSPECTOR_COLUMN_COUNT; k++) {
		const int32_t i32Edge = rColumns.RightEdge(k, i32MaxDepth);
		// Edges are tested left to right, so where two edges lie close together the left one wins.
		// With the defaults at depth 0, xh 202 to 207 hits the Type edge at 205 and returns 2.
		if (i32Edge - 3 <= xh && xh < i32Edge + 3)
			return k + 1;
	}
	return 0;
}

// ---------------------------------------------------------------------------
// Scrolling

InspectorScrollRange FileInspectorVerticalRange(int32_t i32TotalHeight, int32_t i32ListHeight)
{
	InspectorScrollRange r;
	// The maximum runs INSPECTOR_SCROLL_SLACK past the content: 10 rows give 180 + 32 = 212. The
	// page is floored at 0.
	r.m_i32Max = i32TotalHeight + INSPECTOR_SCROLL_SLACK;
	r.m_i32Page = std::max(0, i32ListHeight);
	return r;
}

// The width to scroll is the Path column's right edge, so it covers every column, including the
// Name column's depth indent.
InspectorScrollRange FileInspectorHorizontalRange(const FileInspectorColumns& rColumns, int32_t i32MaxDepth,
	int32_t i32HeaderWidth)
{
	InspectorScrollRange r;
	r.m_i32Max = rColumns.TotalWidth(i32MaxDepth);
	r.m_i32Page = std::max(0, i32HeaderWidth);
	return r;
}

int32_t FileInspectorAutoscrollLimit(int32_t i32TotalHeight, int32_t i32ListHeight)
{
	// Content height less list height plus slack, floored at 0: 10 rows in a 100-pixel list give
	// 180 - 100 + 32 = 112.
	return std::max(0, i32TotalHeight - i32ListHeight + INSPECTOR_SCROLL_SLACK);
}
