// The file inspector's rows, columns, hit tests and scroll ranges, on a file
// list without windows.
#include <gtest/gtest.h>

#include "common/TestImportableC.h"
#include "sdk/FileHandleC.h"
#include "sdk/FileListC.h"
#include "ui/inspector/FileInspectorModel.h"

namespace {

// Each test builds a FileListC through file() and folder() and reads rows only after
// m_rRows.Rebuild, which builds them from that list.
class InspectorRowsTest : public ::testing::Test
{
protected:
	// Adds a TestImportableC with the given filename under pParent (nullptr puts it at depth 0)
	// and returns the handle add_file gives back; the defaults make it an image import, which
	// shows as icon 5 in the first test.
	FileHandleC* file(const char* szPath, FileHandleC* pParent, SuperClassIdC rSuper = SUPERCLASS_IMAGE_IMPORT,
		ClassIdC rClass = ClassIdC(0x7e57, 1))
	{
		TestImportableC* pFile = new TestImportableC(rClass, rSuper);
		pFile->set_filename(szPath);
		// This content is what each file row shows in COLUMN_INFO, checked as "16 x 16" in the
		// first test.
		pFile->m_sContent = "16 x 16";
		return m_rList.add_file(pFile, pParent);
	}
	// i32Flags is added to the folder's flags: FILEHANDLE_FOLDER_OPEN gives its children rows, and
	// a colour bit such as 0x20 picks colour index 1 (see FolderColorTest).
	FileHandleC* folder(const char* szName, FileHandleC* pParent, int32_t i32Flags = 0)
	{
		FileHandleC* pFolder = m_rList.add_folder(szName, pParent);
		pFolder->add_flags(i32Flags);
		return pFolder;
	}
	// Name column texts from top to bottom, so a whole order can be compared at once.
	std::vector<std::string> names()
	{
		std::vector<std::string> r;
		for (const FileInspectorRow& rRow : m_rRows.GetRows())
			r.push_back(rRow.m_asText[COLUMN_NAME]);
		return r;
	}

	FileListC m_rList;
	FileInspectorRows m_rRows;
};

}

TEST_F(InspectorRowsTest, FoldersFirstByFoldedNameWithAnOpenFoldersContentsRightAfterIt)
{
	file("/pics/b.png", nullptr);
	file("/pics/A.png", nullptr, SUPERCLASS_IMPORT);
	FileHandleC* pZeta = folder("Zeta", nullptr, 0x20);
	file("/hidden/in-zeta.png", pZeta);
	FileHandleC* pAlpha = folder("alpha", nullptr, FILEHANDLE_FOLDER_OPEN);
	FileHandleC* pScene = file("/scenes/c.jpg", pAlpha, SUPERCLASS_IMPORT, CLASS_SCENE_IMPORT);
	// Two references make c.jpg's Ref column read "2"; files never referenced show "0", and
	// folders show an empty string.
	pScene->add_ref();
	pScene->add_ref();
	m_rRows.Rebuild(&m_rList);

	const struct
	{
		const char* m_szName;
		int32_t m_i32Entry, m_i32Depth, m_i32Icon;
		bool m_bFolder, m_bOpen;
		const char* m_szRef;
		const char* m_szPath;
	} aRows[] = {
		{ "alpha", 4, 0, 1, true, true, "", "" },          // white, open
		{ "c.jpg", 5, 1, 0, false, false, "2", "/scenes/" },  // a scene
		{ "Zeta", 2, 0, 2, true, false, "", "" },          // red, closed: its file hidden
		{ "A.png", 1, 0, 1, false, false, "0", "/pics/" },    // a plain file
		{ "b.png", 0, 0, 5, false, false, "0", "/pics/" },    // an image
	};
	ASSERT_EQ(m_rRows.GetCount(), 5);
	for (int32_t i = 0; i < 5; i++) {
		const FileInspectorRow& r = m_rRows.GetRows()[i];
		EXPECT_EQ(r.m_asText[COLUMN_NAME], aRows[i].m_szName);
		EXPECT_EQ(r.m_i32Entry, aRows[i].m_i32Entry) << i;
		// Rows are 18 pixels tall with no gaps, so row i starts at 18 * i.
		EXPECT_EQ(r.m_i32Y, 18 * i);
		EXPECT_EQ(r.m_i32Depth, aRows[i].m_i32Depth) << i;
		EXPECT_EQ(r.m_i32Icon, aRows[i].m_i32Icon) << i;
		EXPECT_EQ(r.m_bFolder, aRows[i].m_bFolder) << i;
		EXPECT_EQ(r.m_bOpen, aRows[i].m_bOpen) << i;
		EXPECT_EQ(r.m_asText[COLUMN_REF], aRows[i].m_szRef) << i;
		EXPECT_EQ(r.m_asText[COLUMN_PATH], aRows[i].m_szPath) << i;
		EXPECT_EQ(r.m_asText[COLUMN_TYPE], r.m_bFolder ? "" : "Test File") << i;
		EXPECT_EQ(r.m_asText[COLUMN_INFO], r.m_bFolder ? "" : "16 x 16") << i;
	}
	// Five rows of 18 pixels give 90.
	EXPECT_EQ(m_rRows.GetTotalHeight(), 90);
	EXPECT_EQ(m_rRows.GetMaxDepth(), 1);
	FileInspectorColumns rColumns;
	// Name is 125 wide plus 20 per level of depth, so 145 here. The total adds 80, 30, 150 and 150
	// for the other columns: 145 + 410 = 555.
	EXPECT_EQ(rColumns.ShownWidth(COLUMN_NAME, m_rRows.GetMaxDepth()), 145);
	EXPECT_EQ(rColumns.TotalWidth(m_rRows.GetMaxDepth()), 555);
	// FindEntry maps a handle to its row index; a file hidden inside a closed folder has no row
	// and gives -1.
	EXPECT_EQ(m_rRows.FindEntry(pScene), 1);
	EXPECT_EQ(m_rRows.FindEntry(m_rList.get_file(3)), -1);  // inside the closed folder
}

// Only A-Z are folded, to lower case, and bytes compare unsigned. '_' (0x5F) sorts before 'a'
// (0x61) once "Apple" is folded, "Apple" precedes "apple2" as its prefix, and the name whose first
// byte is above 0x7F sorts after every ASCII name.
TEST_F(InspectorRowsTest, NamesCompareAsUnsignedBytesWithOnlyAsciiLettersFolded)
{
	for (const char* sz : { "/x/zoo", "/x/\xC3\x89lan", "/x/Apple", "/x/_u", "/x/apple2" })
		file(sz, nullptr);
	// A deep chain of open folders keeps its order, each level after its
	// folder.
	FileHandleC* pOuter = folder("outer", nullptr, FILEHANDLE_FOLDER_OPEN);
	// inner sits at depth 1 and its file at depth 2, which raises GetMaxDepth to 2.
	FileHandleC* pInner = folder("inner", pOuter, FILEHANDLE_FOLDER_OPEN);
	file("/x/deep", pInner);
	m_rRows.Rebuild(&m_rList);
	// Folders lead even when nested: outer, then its child folder inner, then inner's file, all
	// before the top-level files.
	const std::vector<std::string> rExpected = { "outer", "inner", "deep", "_u", "Apple", "apple2", "zoo",
		"\xC3\x89lan" };
	EXPECT_EQ(names(), rExpected);
	EXPECT_EQ(m_rRows.GetMaxDepth(), 2);
	EXPECT_EQ(m_rRows.GetRows()[2].m_i32Depth, 2);
}

// A colour bit is 0x10 shifted left by the index: 0x10 for 0 through 0x800 for 7. From flags, the
// lowest colour bit set wins (0x820 gives 1) and other bits are ignored (0x403 gives 6, and 0x1003
// has no colour bit, so 0). An index outside 0..7, such as 8 or -1, gives 0x10.
TEST(FolderColorTest, FlagsAndIndicesConvertBothWays)
{
	const struct
	{
		int32_t m_i32Flags, m_i32Index;
	} aFromFlags[] = { { 0, 0 }, { 0x10, 0 }, { 0x20, 1 }, { 0x800, 7 }, { 0x820, 1 }, { 0x1003, 0 }, { 0x403, 6 } };
	for (const auto& c : aFromFlags)
		EXPECT_EQ(FolderColorIndexFromFlags(c.m_i32Flags), c.m_i32Index) << std::hex << c.m_i32Flags;
	const struct
	{
		int32_t m_i32Index, m_i32Flag;
	} aFromIndex[] = { { 0, 0x10 }, { 1, 0x20 }, { 3, 0x80 }, { 7, 0x800 }, { 8, 0x10 }, { -1, 0x10 } };
	for (const auto& c : aFromIndex)
		EXPECT_EQ(FolderColorFlagFromIndex(c.m_i32Index), c.m_i32Flag) << c.m_i32Index;
}

// Three rows result: alpha (open folder, depth 0), c.jpg inside it (depth 1) and d.jpg (depth 0).
// They start at the list's top edge y 23 and left edge x 1.
TEST_F(InspectorRowsTest, PointsHitTheIndentedRowTheExpandBoxOrAColumnEdge)
{
	FileHandleC* pAlpha = folder("alpha", nullptr, FILEHANDLE_FOLDER_OPEN);
	file("/s/c.jpg", pAlpha);
	file("/s/d.jpg", nullptr);
	m_rRows.Rebuild(&m_rList);
	// A 600 by 300 client with 16-pixel bars leaves the list from (1, 23) to (583, 261).
	const FileInspectorLayout rLayout = ComputeFileInspectorLayout(600, 300, 16, 16);
	ASSERT_EQ(rLayout.m_rList, PaintRect(1, 23, 583, 261));

	const struct
	{
		int32_t x, y, v, h;
		int32_t m_i32Part, m_i32Row;
	} aRows[] = {
		{ 1, 23, 0, 0, ROW_HIT_EXPAND, 0 },   // alpha, depth 0
		{ 21, 30, 0, 0, ROW_HIT_ROW, 0 },
		{ 20, 41, 0, 0, ROW_HIT_NONE, -1 },   // c.jpg's indent
		{ 21, 41, 0, 0, ROW_HIT_EXPAND, 1 },
		{ 40, 58, 0, 0, ROW_HIT_EXPAND, 1 },
		{ 41, 58, 0, 0, ROW_HIT_ROW, 1 },
		{ 11, 41, 0, 10, ROW_HIT_EXPAND, 1 },  // scrolled right
		{ 5, 23, 18, 0, ROW_HIT_NONE, -1 },    // scrolled down a row: c.jpg's indent
		{ 5, 59, 0, 0, ROW_HIT_EXPAND, 2 },
		{ 5, 77, 0, 0, ROW_HIT_NONE, -1 },     // below the rows
	};
	for (const auto& c : aRows) {
		// v and h are the vertical and horizontal scroll offsets added to the point. Each row
		// spans 18 pixels (row 1 is y 41 to 58, so y 77 is below the last row). At depth d the
		// 20-pixel expand box begins 20 * d pixels in, and the indent to its left hits nothing.
		// The box counts on file rows too, as d.jpg shows. With h 10, x 11 is content x 21,
		// c.jpg's box; with v 18, y 23 is row 1.
		const RowHitS r = HitTestFileInspectorRow(m_rRows.GetRows(), rLayout.m_rList, c.v, c.h, c.x, c.y);
		EXPECT_EQ(r.m_i32Part, c.m_i32Part) << c.x << "," << c.y;
		EXPECT_EQ(r.m_i32Row, c.m_i32Row) << c.x << "," << c.y;
	}

	// Edges at 145 (Name with one level), 225, 255, 405 and 555 from the
	// header's left edge at 1.
	FileInspectorColumns rColumns;
	// An edge is hit from 3 pixels left of it to 2 pixels right: the Name edge at x 146 takes 143
	// to 148. Edges count from 1 (2 for the edge at 226) and 0 means none; only points in the
	// header, y below 23, count.
	const struct
	{
		int32_t x, y, h, m_i32Column;
	} aEdges[] = {
		{ 143, 5, 0, 1 }, { 148, 5, 0, 1 }, { 142, 5, 0, 0 }, { 149, 5, 0, 0 }, { 226, 5, 0, 2 },
		{ 256, 22, 0, 3 }, { 256, 23, 0, 0 },  // below the header
		{ 133, 5, 10, 1 },                     // scrolled right
		{ 0, 5, 0, 0 },
		{ 590, 5, 0, 0 },  // past the header's right edge
	};
	for (const auto& c : aEdges)
		EXPECT_EQ(HitTestFileInspectorColumnEdge(rColumns, m_rRows.GetMaxDepth(), rLayout.m_rHeader, c.h, c.x, c.y),
			c.m_i32Column)
			<< c.x << "," << c.y;
}

// The client is 250 by 350, with bars 15 and 14 wide. The vertical bar sits at x 234 (250 - 1 -
// 15) and the horizontal bar at the list's bottom, y 313. The buttons sit at y 328, each 22 wide,
// so button 4 starts at 88.
TEST(InspectorGeometryTest, TheLayoutAndScrollRangesFollowTheClientAndTheRows)
{
	const FileInspectorLayout r = ComputeFileInspectorLayout(250, 350, 15, 14);
	EXPECT_EQ(r.m_rHeader, PaintRect(1, 1, 234, 23));
	EXPECT_EQ(r.m_rList, PaintRect(1, 23, 234, 313));
	EXPECT_EQ(r.m_rVScroll, wxRect(234, 1, 15, 312));
	EXPECT_EQ(r.m_rHScroll, wxRect(1, 313, 233, 14));
	EXPECT_EQ(r.m_arButtons[0], wxRect(0, 328, 22, 20));
	EXPECT_EQ(r.m_arButtons[4], wxRect(88, 328, 22, 20));
	EXPECT_EQ(r.m_rCorner, PaintRect(234, 313, 249, 327));
	// A client smaller than the frame, as while the bar is made: empty bars.
	const FileInspectorLayout rTiny = ComputeFileInspectorLayout(10, 20, 15, 14);
	// Sizes clamp at 0 while positions may go negative, as with x -6 = 10 - 1 - 15.
	EXPECT_EQ(rTiny.m_rVScroll, wxRect(-6, 1, 15, 0));
	EXPECT_EQ(rTiny.m_rHScroll, wxRect(1, -17, 0, 14));

	// Max is the rows' height plus 32: 40 rows are 720 pixels, so 752. The autoscroll limit is max
	// less the page, 752 - 200 = 552, or 0 when that is negative, as for 5 rows (122 - 200).
	const struct
	{
		int32_t m_i32Rows, m_i32ListHeight, m_i32Max, m_i32Limit;
	} aCases[] = {
		{ 40, 200, 752, 552 },
		{ 5, 200, 122, 0 },  // everything fits: no autoscroll
		{ 0, 200, 32, 0 },
	};
	for (const auto& c : aCases) {
		const InspectorScrollRange v = FileInspectorVerticalRange(18 * c.m_i32Rows, c.m_i32ListHeight);
		EXPECT_EQ(v.m_i32Min, 0);
		EXPECT_EQ(v.m_i32Max, c.m_i32Max);
		EXPECT_EQ(v.m_i32Page, c.m_i32ListHeight);
		EXPECT_EQ(FileInspectorAutoscrollLimit(18 * c.m_i32Rows, c.m_i32ListHeight), c.m_i32Limit);
	}
	FileInspectorColumns rColumns;
	rColumns.m_ai32Width[COLUMN_REF] = 60;
	// At depth 2 the range covers every column: Name 125 + 2 * 20, then 80, the Ref column set to
	// 60, then 150 and 150. The page is the list's width.
	const InspectorScrollRange h = FileInspectorHorizontalRange(rColumns, 2, 233);
	EXPECT_EQ(h.m_i32Max, 125 + 40 + 80 + 60 + 150 + 150);
	EXPECT_EQ(h.m_i32Page, 233);
}
