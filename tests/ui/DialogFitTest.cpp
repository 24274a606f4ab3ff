// Growing a dialog-unit layout where controls need more room.
#include <vector>

#include <gtest/gtest.h>

#include "ui/dialogs/DialogFit.h"

namespace {

FitItemS control(int x, int y, int w, int h, int iNeedW, int iNeedH)
{
	return FitItemS{ wxRect(x, y, w, h), wxSize(iNeedW, iNeedH), false };
}

FitItemS group(int x, int y, int w, int h)
{
	return FitItemS{ wxRect(x, y, w, h), wxSize(w, h), true };
}

}

TEST(DialogFit, ControlsGrowAndPushTheirNeighbours)
{
	struct CaseS
	{
		const char* m_szName;
		std::vector<FitItemS> m_aItems;
		wxSize m_rClient;
		std::vector<wxRect> m_aExpected;
		wxSize m_rExpectedClient;
	} aCases[] = {
		{ "what fits stays",
			{ control(10, 10, 50, 12, 40, 12), control(70, 10, 60, 12, 60, 10), control(10, 30, 120, 12, 10, 10) },
			wxSize(140, 50), { wxRect(10, 10, 50, 12), wxRect(70, 10, 60, 12), wxRect(10, 30, 120, 12) },
			wxSize(140, 50) },
		// The edit grows to 30: its label is centred beside it, the row below
		// moves down by 18 and the client with it.
		{ "a taller control pushes the rows below",
			{ control(10, 12, 50, 8, 50, 8), control(70, 10, 60, 12, 60, 30), control(10, 30, 120, 12, 120, 12) },
			wxSize(140, 50), { wxRect(10, 21, 50, 8), wxRect(70, 10, 60, 30), wxRect(10, 48, 120, 12) },
			wxSize(140, 68) },
		// The label needs 80: the edit keeps its gap of 10 after it and the
		// client its right margin of 10.
		{ "a wider control pushes the ones right of it",
			{ control(10, 10, 50, 12, 80, 12), control(70, 10, 60, 12, 60, 12), control(10, 30, 50, 12, 50, 12) },
			wxSize(140, 50), { wxRect(10, 10, 80, 12), wxRect(100, 10, 60, 12), wxRect(10, 30, 50, 12) },
			wxSize(170, 50) },
		// The group keeps its margins round the grown control; the group
		// below it moves down with the rows and keeps ending in the same
		// column.
		{ "group boxes grow round what they hold",
			{ group(0, 0, 100, 40), control(10, 15, 80, 12, 95, 20), group(0, 50, 100, 30), control(10, 60, 50, 12, 50, 12) },
			wxSize(100, 80),
			{ wxRect(0, 0, 115, 48), wxRect(10, 15, 95, 20), wxRect(0, 58, 115, 30), wxRect(10, 68, 50, 12) },
			wxSize(115, 88) },
	};
	for (CaseS& c : aCases) {
		SCOPED_TRACE(c.m_szName);
		EXPECT_EQ(FitRects(c.m_aItems, c.m_rClient), c.m_rExpectedClient);
		ASSERT_EQ(c.m_aItems.size(), c.m_aExpected.size());
		for (size_t i = 0; i < c.m_aItems.size(); i++)
			EXPECT_EQ(c.m_aItems[i].m_rRect, c.m_aExpected[i]) << "item " << i;
	}
}
