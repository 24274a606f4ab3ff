#pragma once
#include <cstdint>

// The arithmetic of a progress bar: its range, step and position, and the
// whole percentage its caption shows, counted from the lower bound.
class ProgressRange
{
public:
	void SetRange(int32_t i32Lower, int32_t i32Upper, int32_t i32Step);
	int32_t GetLower() const { return m_i32Lower; }
	int32_t GetUpper() const { return m_i32Upper; }
	int32_t GetStep() const { return m_i32Step; }
	int32_t GetPos() const { return m_i32Pos; }
	// Stores the position; true when the percentage shown changes, which is
	// then the new one.
	bool SetPos(int32_t i32Pos);
	int32_t GetPercentage() const { return m_i32Percentage; }
	// The percentage of a position: 0 for an empty range.
	int32_t PercentageOf(int32_t i32Pos) const;

private:
	int32_t m_i32Pos = 0;
	int32_t m_i32Percentage = 0;
	int32_t m_i32Step = 1;
	int32_t m_i32Upper = 100;
	int32_t m_i32Lower = 0;
};

// What long work on the window thread reports to: a window with a message
// line, a bar and a Cancel button, which the work makes modal, steps, and
// lets handle waiting events between its steps.
class ProgressIndicator
{
public:
	virtual ~ProgressIndicator();

	// Makes the indicator modal over the main window; false when it has no
	// window to show.
	virtual bool GoModal() = 0;
	virtual void Show() = 0;
	virtual void Hide() = 0;
	virtual void SetRange(int32_t i32Lower, int32_t i32Upper, int32_t i32Step) = 0;
	virtual void SetText(const char* szText) = 0;
	virtual int32_t SetPos(int32_t i32Pos) = 0;
	virtual int32_t StepIt() = 0;
	// Handles the events that wait; Escape cancels when allowed.
	virtual void PeekAndPump(bool bAllowEscape) = 0;
	virtual bool IsCancelled() const = 0;
};
