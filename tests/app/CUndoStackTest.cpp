#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/CUndoStack.h"
#include "sdk/UndoC.h"

namespace {

// A record that notes what the stack does with it.
class LoggedUndoC : public UndoC
{
public:
	LoggedUndoC(const std::string& sName, std::vector<std::string>& rLog)
		: UndoC(sName.c_str()), m_sName(sName), m_rLog(rLog)
	{
	}
	~LoggedUndoC() override { m_rLog.push_back("delete " + m_sName); }
	uint32_t undo() override
	{
		m_rLog.push_back("undo " + m_sName);
		return UndoC::undo();
	}
	uint32_t redo() override
	{
		m_rLog.push_back("redo " + m_sName);
		return UndoC::redo();
	}

private:
	std::string m_sName;
	std::vector<std::string>& m_rLog;
};

std::string name_of(const char* sz)
{
	return sz ? sz : "(null)";
}

std::vector<std::string> since(const std::vector<std::string>& rLog, size_t mark)
{
	return std::vector<std::string>(rLog.begin() + (long)mark, rLog.end());
}

std::string r(int i)
{
	return "r" + std::to_string(i);
}

}

// One scripted walk around the ring: overflow, undo to the end, redo across
// the wrap, push in the middle, drop the top, clear.
TEST(UndoStack, RingSequence)
{
	std::vector<std::string> rLog;
	{
		CUndoStack rStack;
		EXPECT_FALSE(rStack.CanUndo());
		EXPECT_FALSE(rStack.CanRedo());
		EXPECT_EQ(nullptr, rStack.GetUndoName());
		EXPECT_EQ(nullptr, rStack.GetRedoName());

		// 30 pushes into 25 slots: the six oldest go, 24 stay undoable.
		for (int i = 0; i < 30; i++) {
			rStack.Push(new LoggedUndoC(r(i), rLog));
			EXPECT_EQ(r(i), name_of(rStack.GetUndoName()));
			EXPECT_EQ(nullptr, rStack.GetRedoName());
			EXPECT_FALSE(rStack.CanRedo());
		}
		EXPECT_EQ((std::vector<std::string>{ "delete r0", "delete r1", "delete r2", "delete r3", "delete r4",
					  "delete r5" }),
			rLog);

		for (int i = 29; i >= 6; i--) {
			ASSERT_TRUE(rStack.CanUndo()) << i;
			EXPECT_EQ(r(i), name_of(rStack.GetUndoName()));
			rStack.Undo();
			EXPECT_EQ("undo " + r(i), rLog.back());
			EXPECT_EQ(r(i), name_of(rStack.GetRedoName()));
			EXPECT_TRUE(rStack.CanRedo());
		}
		// The 25th undo is refused.
		EXPECT_FALSE(rStack.CanUndo());
		EXPECT_EQ(nullptr, rStack.GetUndoName());
		const size_t logSize = rLog.size();
		rStack.Undo();
		EXPECT_EQ(logSize, rLog.size());

		// Redo r6 .. r24; r24 lies in the last slot, so the top wraps to slot 0.
		for (int i = 6; i <= 24; i++) {
			EXPECT_EQ(r(i), name_of(rStack.GetRedoName()));
			rStack.Redo();
			EXPECT_EQ("redo " + r(i), rLog.back());
			EXPECT_EQ(r(i), name_of(rStack.GetUndoName()));
		}
		EXPECT_EQ("r25", name_of(rStack.GetRedoName()));
		EXPECT_TRUE(rStack.CanRedo());

		// A push in the middle deletes the record Redo would have redone and
		// empties the slot after it.
		const size_t mark = rLog.size();
		rStack.Push(new LoggedUndoC("m", rLog));
		EXPECT_EQ((std::vector<std::string>{ "delete r25", "delete r26" }), since(rLog, mark));
		EXPECT_EQ("m", name_of(rStack.GetUndoName()));
		EXPECT_EQ(nullptr, rStack.GetRedoName());
		EXPECT_FALSE(rStack.CanRedo());
		rStack.Redo();
		EXPECT_EQ(mark + 2, rLog.size());

		// Push, Undo, DropTop leaves the ring as before the push.
		rStack.Undo();
		EXPECT_EQ("m", name_of(rStack.GetRedoName()));
		rStack.DropTop();
		EXPECT_EQ("delete m", rLog.back());
		EXPECT_TRUE(rStack.CanUndo());
		EXPECT_EQ("r24", name_of(rStack.GetUndoName()));
		EXPECT_FALSE(rStack.CanRedo());
		EXPECT_EQ(nullptr, rStack.GetRedoName());

		rStack.Undo();
		EXPECT_EQ("undo r24", rLog.back());
		EXPECT_EQ("r23", name_of(rStack.GetUndoName()));

		rStack.Clear();
		EXPECT_FALSE(rStack.CanUndo());
		EXPECT_FALSE(rStack.CanRedo());
		EXPECT_EQ(nullptr, rStack.GetUndoName());
		rStack.Push(new LoggedUndoC("after clear", rLog));
		EXPECT_EQ("after clear", name_of(rStack.GetUndoName()));
	}

	// Every record was deleted exactly once, the last one by the destructor.
	std::map<std::string, int> rDeleted;
	for (const std::string& s : rLog) {
		if (s.compare(0, 7, "delete ") == 0)
			rDeleted[s.substr(7)]++;
	}
	for (int i = 0; i < 30; i++) {
		EXPECT_EQ(1, rDeleted[r(i)]) << r(i);
	}
	EXPECT_EQ(1, rDeleted["m"]);
	EXPECT_EQ(1, rDeleted["after clear"]);
	EXPECT_EQ("delete after clear", rLog.back());
}

// Redo follows the records' own undone flag, which is set by their first undo.
TEST(UndoStack, RedoNeedsAnUndoneRecord)
{
	std::vector<std::string> rLog;
	CUndoStack rStack;
	rStack.Push(new LoggedUndoC("a", rLog));
	rStack.Push(new LoggedUndoC("b", rLog));
	rStack.Undo();
	rStack.Undo();
	rStack.Redo();
	rStack.Redo();
	rStack.Redo();
	EXPECT_EQ((std::vector<std::string>{ "undo b", "undo a", "redo a", "redo b" }), rLog);
	EXPECT_EQ("b", name_of(rStack.GetUndoName()));
	EXPECT_FALSE(rStack.CanRedo());
}
