#pragma once
#include <cstdint>
#include <vector>

#include "app/TimelineRow.h"
#include "sdk/EditableC.h"

class CVilkoretDoc;

// What the selected keys have in common.
struct KeySummary
{
	int32_t m_i32Count;       // selected keys
	int32_t m_i32Smooth;      // of them Smooth
	int32_t m_i32Linear;      // Linear
	int32_t m_i32Hold;        // Hold
	int32_t m_i32Type;        // 4, 2 or 8 when every key has that flag, else 0
	int32_t m_i32Tension;     // (value + 1) x 5 when shared, else -1
	int32_t m_i32Continuity;  // (value + 1) x 5 when shared, else -1
	int32_t m_i32Bias;        // (value + 1) x 5 when shared, else -1
	int32_t m_i32EaseIn;      // value x 10 when shared, else -1
	int32_t m_i32EaseOut;     // value x 10 when shared, else -1
};

// The timeline's selected keys. Each key carries its own selected flag; this
// keeps the rows that hold selected keys (layer rows for the layer's time
// segment, effect rows for the effect's, parameter rows for the parameter's
// controller), so the operations on selected keys need not walk the scene.
//
// Callers begin editing the selection with an undo record before calling the
// operations; every segment, controller and key they change is recorded with
// that record, so one undo restores the keys and the list together. Without a
// record the keys change unrecorded.
//
// Rows are resolved in the document's current scene. An entry whose object
// is gone is passed over.
class KeySelectionC : public EditableC
{
public:
	enum { VALUE_TENSION = 1, VALUE_CONTINUITY = 2, VALUE_BIAS = 3, VALUE_EASE_IN = 4, VALUE_EASE_OUT = 5 };

	explicit KeySelectionC(CVilkoretDoc* pDoc);
	// A snapshot shell of the source.
	explicit KeySelectionC(EditableC* pSource);
	~KeySelectionC() override;

	DataBlockC* create() override;
	EditableC* create(EditableC* pSource) override;
	void copy(EditableC* pSource) override;
	void restore(EditableC* pSource) override;
	// The selection is never stored.
	uint32_t save(SaveC* pSave) override;
	uint32_t load(LoadC* pLoad) override;

	// Selects the first key of the row at t (its own stored time); the row is
	// listed even when no key matched.
	virtual void select_key(const TimelineRow& rRow, int32_t i32Time);
	// Deselects every key of the row at t; a row left without selected keys
	// leaves the list.
	virtual void deselect_key(const TimelineRow& rRow, int32_t i32Time);
	// Lists the row; its keys are untouched.
	virtual void add_row(const TimelineRow& rRow);
	virtual void select_row_keys(const TimelineRow& rRow);
	// Deselects the keys of every listed row and empties the list.
	virtual void clear();
	virtual void move_selected(int32_t i32Delta);
	// Removes the selected keys; the list stays.
	virtual void delete_selected();
	// The selected keys of every listed row, segment keys too.
	int32_t get_selected_count() const;
	virtual void get_key_summary(KeySummary* pSummary);
	// 4 Smooth, 2 Linear or 8 Hold; file keys too.
	virtual void set_key_type(int32_t i32Type);
	// Which: VALUE_TENSION ... VALUE_EASE_OUT; file keys have none.
	virtual void set_key_value(int32_t i32Which, float fValue);
	virtual int32_t get_entry_count() const;
	// Null when i is outside the list.
	virtual TimelineRow* get_entry(int32_t i);
	// Selects the keys whose scene time lies in [from, to]; false, and the
	// list left alone, when there is none.
	virtual bool select_keys_in_range(const TimelineRow& rRow, int32_t i32From, int32_t i32To);

private:
	struct RowKeysS;

	KeySelectionC(const KeySelectionC&) = delete;
	KeySelectionC& operator=(const KeySelectionC&) = delete;

	// The keys of the row; false when its object is gone or has no keys.
	bool find_keys(const TimelineRow& rRow, RowKeysS& rKeys) const;
	int32_t find_entry(const TimelineRow& rRow) const;
	// Calls fVisit(row, keys) for each entry whose keys are found, the keys'
	// container under the selection's record.
	template <class F> void edit_entries(F fVisit);
	// Calls fChange on each selected key of the parameter entries, the key
	// under the record; the curves are recomputed after.
	template <class F> void edit_selected_param_keys(bool bValueKeysOnly, F fChange);

	CVilkoretDoc* m_pDoc;
	std::vector<TimelineRow> m_rEntries;
};
