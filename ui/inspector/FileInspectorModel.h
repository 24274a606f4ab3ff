#pragma once
// The file inspector without its window: the rows it shows of the file list
// (a tree of folders and files), its columns, its layout, its hit tests and
// its scroll ranges.
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include <wx/gdicmn.h>
#include <wx/string.h>

#include "ui/paint/Painter.h"

class FileHandleC;
class FileListC;

enum
{
	INSPECTOR_ROW_HEIGHT = 18,
	INSPECTOR_INDENT = 20,
	INSPECTOR_COLUMN_COUNT = 5,
	INSPECTOR_BUTTON_COUNT = 5,
	// Scrolling goes this far past the last row.
	INSPECTOR_SCROLL_SLACK = 32
};

enum
{
	COLUMN_NAME,
	COLUMN_TYPE,
	COLUMN_REF,
	COLUMN_INFO,
	COLUMN_PATH
};

// File images of the inspector's strip.
enum
{
	FILE_ICON_SCENE = 0,
	FILE_ICON_FILE = 1,
	FILE_ICON_IMAGE = 5
};

// A document text for the screen: UTF-8, or Latin-1 where it is not valid
// UTF-8.
wxString InspectorText(const std::string& s);

// A folder's colour is one flag bit, 0x10 << index, for indices 0 to 7.
enum { FOLDER_COLOR_COUNT = 8, FOLDER_COLOR_FIRST_BIT = 0x10, FOLDER_COLOR_BITS = 0xFF0 };
// The lowest colour bit set; 0 for none.
int32_t FolderColorIndexFromFlags(int32_t i32Flags);
// Indices 1 to 7 give their bit, anything else white's.
int32_t FolderColorFlagFromIndex(int32_t i32Index);

// One shown line.
struct FileInspectorRow
{
	int32_t m_i32Entry = -1;  // index in the file list: what a drag carries
	int32_t m_i32Y = 0;       // top in list space
	// Name, Type, Ref, Info and Path as the document's bytes.
	std::string m_asText[INSPECTOR_COLUMN_COUNT];
	int32_t m_i32Icon = 0;  // into the file images, or the folder images for a folder
	int32_t m_i32Depth = 0;
	bool m_bFolder = false;
	bool m_bOpen = false;
	FileHandleC* m_pEntry = nullptr;  // not owned

	// Siblings only: folders first, then by name without ASCII case, bytes
	// unsigned. Rows of different parents never compare as less.
	bool operator<(const FileInspectorRow& r) const;
};

// The row of an entry at its depth; false for an entry that is neither a
// folder nor holds an importable.
bool MakeFileInspectorRow(FileHandleC* pEntry, int32_t i32Index, int32_t i32Depth, FileInspectorRow& rRow);

// The rows in tree order: each folder's children sorted, an open folder's
// subtree right after its row.
class FileInspectorRows
{
public:
	void Rebuild(FileListC* pList);
	void Invalidate() { m_bValid = false; }
	bool IsValid() const { return m_bValid; }

	const std::vector<FileInspectorRow>& GetRows() const { return m_rRows; }
	int32_t GetCount() const { return (int32_t)m_rRows.size(); }
	int32_t GetTotalHeight() const { return m_i32TotalHeight; }
	int32_t GetMaxDepth() const { return m_i32MaxDepth; }
	// The row showing the entry; -1 when none does.
	int32_t FindEntry(const FileHandleC* pEntry) const;

private:
	typedef std::unordered_map<const FileHandleC*, std::vector<int32_t>> ChildrenMap;
	void add_folder_rows(const ChildrenMap& rChildren, const FileHandleC* pFolder, int32_t i32Depth);

	std::vector<FileInspectorRow> m_rRows;
	int32_t m_i32TotalHeight = 0;
	int32_t m_i32MaxDepth = 0;
	bool m_bValid = false;
	FileListC* m_pList = nullptr;
};

// Column widths: the Name column shows 20 pixels wider per level of the
// deepest open folder than its width.
struct FileInspectorColumns
{
	int32_t m_ai32Width[INSPECTOR_COLUMN_COUNT] = { 125, 80, 30, 150, 150 };

	int32_t ShownWidth(int32_t i32Column, int32_t i32MaxDepth) const;
	// The right edge of a column from the header's left edge, unscrolled.
	int32_t RightEdge(int32_t i32Column, int32_t i32MaxDepth) const;
	int32_t TotalWidth(int32_t i32MaxDepth) const { return RightEdge(COLUMN_PATH, i32MaxDepth); }
};

// The places of the bar's parts in its client area.
struct FileInspectorLayout
{
	PaintRect m_rHeader;
	PaintRect m_rList;
	wxRect m_rVScroll;
	wxRect m_rHScroll;
	wxRect m_arButtons[INSPECTOR_BUTTON_COUNT];
	// The square between the scroll bars and the buttons' band.
	PaintRect m_rCorner;
	PaintRect m_rButtonBand;
	int32_t m_i32Cx = 0, m_i32Cy = 0;
};
FileInspectorLayout ComputeFileInspectorLayout(int32_t cx, int32_t cy, int32_t i32VScrollWidth, int32_t i32HScrollHeight);

// What lies under a point of the list.
enum { ROW_HIT_NONE = 0, ROW_HIT_ROW = 1, ROW_HIT_EXPAND = 2 };
struct RowHitS
{
	int32_t m_i32Part = ROW_HIT_NONE;
	int32_t m_i32Row = -1;
};
RowHitS HitTestFileInspectorRow(const std::vector<FileInspectorRow>& rRows, const PaintRect& rList,
	int32_t i32VScroll, int32_t i32HScroll, int32_t x, int32_t y);
// The column whose right edge lies within 3 pixels left and 2 right of the
// point (1 Name to 5 Path); 0 for none or outside the header.
int32_t HitTestFileInspectorColumnEdge(const FileInspectorColumns& rColumns, int32_t i32MaxDepth,
	const PaintRect& rHeader, int32_t i32HScroll, int32_t x, int32_t y);

// A scroll bar's range as minimum and maximum positions, both inclusive, and
// its page.
struct InspectorScrollRange
{
	int32_t m_i32Min = 0;
	int32_t m_i32Max = 0;
	int32_t m_i32Page = 0;
	bool operator==(const InspectorScrollRange& r) const
	{
		return m_i32Min == r.m_i32Min && m_i32Max == r.m_i32Max && m_i32Page == r.m_i32Page;
	}
};
InspectorScrollRange FileInspectorVerticalRange(int32_t i32TotalHeight, int32_t i32ListHeight);
InspectorScrollRange FileInspectorHorizontalRange(const FileInspectorColumns& rColumns, int32_t i32MaxDepth,
	int32_t i32HeaderWidth);
// The lowest point the drop autoscroll takes the list to.
int32_t FileInspectorAutoscrollLimit(int32_t i32TotalHeight, int32_t i32ListHeight);
