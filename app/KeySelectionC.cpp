/*
 * Tracks which timeline rows hold selected keys and edits those keys under the document's undo
 * record. The selection lives in each key's Selected flag; m_rEntries only remembers the rows to
 * revisit. find_keys turns a row back into its time segment or controller on every use, so a row
 * whose object is gone is passed over. Each edit opens an EditScope on the row's container and
 * another on each changed key, and moves and deletions re-sort the row afterwards.
 */
#include "app/KeySelectionC.h"

#include <cmath>

#include "app/CVilkoretDoc.h"
#include "app/EditScope.h"
#include "sdk/ControllerC.h"
#include "sdk/EffectC.h"
#include "sdk/FloatKeyC.h"
#include "sdk/KeyC.h"
#include "sdk/LayerC.h"
#include "sdk/ParamC.h"
#include "sdk/TimeSegmentC.h"

// The keys of one row: a time segment's or a controller's, with what tells
// the row's keys apart in scene time.
struct KeySelectionC::RowKeysS
{
	TimeSegmentC* m_pSegment = nullptr;
	ControllerC* m_pController = nullptr;
	// Added to a key's stored time to give scene time.
	int64_t m_i64Offset = 0;

	EditableC* container() const
	{
		return m_pSegment ? static_cast<EditableC*>(m_pSegment) : static_cast<EditableC*>(m_pController);
	}
	// find_keys sets one of the two pointers; these members choose by the segment, so the
	// controller is used whenever no segment is set.
	int32_t count() const { return m_pSegment ? m_pSegment->get_key_count() : m_pController->get_key_count(); }
	KeyC* key(int32_t i) const { return m_pSegment ? m_pSegment->get_key(i) : m_pController->get_key(i); }
	void remove(int32_t i)
	{
		if (m_pSegment)
			m_pSegment->remove_key(i);
		else
			m_pController->remove_key(i);
	}
	// Re-sorts after times changed; a controller's curve follows its keys.
	void resort()
	{
		if (m_pSegment) {
			m_pSegment->sort_keys();
		} else {
			m_pController->sort_keys();
			m_pController->compute_tangents();
		}
	}
	// Keys of value controllers carry interpolation values; file keys do not.
	bool has_values() const
	{
		// Only types from TYPE_INT to TYPE_COLOR count; get_key_summary and set_key_value rely on
		// this test before casting keys to FloatKeyC.
		return m_pController && m_pController->get_type() >= ControllerC::TYPE_INT
			&& m_pController->get_type() <= ControllerC::TYPE_COLOR;
	}
};

namespace {

bool is_selected(const KeyC* pKey)
{
	return pKey && (pKey->get_flags() & KeyC::Selected);
}

// Sets or clears the selected flag of a key under the record; true when it
// changed.
bool mark_key(KeyC* pKey, bool bSelected, UndoC* pRecord)
{
	// Returning early when the flag already matches opens no key scope, so an unchanged key adds
	// nothing to the record.
	if (!pKey || is_selected(pKey) == bSelected)
		return false;
	EditScope rKeyEdit(pKey, pRecord);
	if (bSelected)
		pKey->add_flags(KeyC::Selected);
	else
		pKey->clear_flags(KeyC::Selected);
	return true;
}

int32_t summary_value(bool bShared, float fValue, bool bSigned)
{
	if (!bShared)
		return -1;
	// Truncated, but a value set from the menu's steps (0.2 or 0.1 apart)
	// must land on its own step despite float error: -0.8f gives 0.9999999.
	const double dIndex = bSigned ? ((double)fValue + 1.0) * 5.0 : (double)fValue * 10.0;
	// E.g. a signed 0.2 gives (0.2 + 1) x 5 = 6 and an unsigned 0.3 gives 3; the small bias only
	// lifts values lying just under a step, and -1 marks values that differ.
	return (int32_t)std::floor(dIndex + 1e-4);
}

}

KeySelectionC::KeySelectionC(CVilkoretDoc* pDoc) : m_pDoc(pDoc)
{
}

// The source must be a KeySelectionC, since its document is read through the cast.
KeySelectionC::KeySelectionC(EditableC* pSource)
	: EditableC(pSource), m_pDoc(static_cast<KeySelectionC*>(pSource)->m_pDoc)
{
}

KeySelectionC::~KeySelectionC()
{
}

DataBlockC* KeySelectionC::create()
{
	return new KeySelectionC(m_pDoc);
}

EditableC* KeySelectionC::create(EditableC* pSource)
{
	return new KeySelectionC(pSource);
}

void KeySelectionC::copy(EditableC* pSource)
{
	KeySelectionC* pSelection = static_cast<KeySelectionC*>(pSource);
	// Copying onto itself is skipped; restore reuses copy, so undoing puts back the list of rows,
	// while the keys' flags are recorded by their own scopes in mark_key.
	if (pSelection == this)
		return;
	m_pDoc = pSelection->m_pDoc;
	m_rEntries = pSelection->m_rEntries;
}

void KeySelectionC::restore(EditableC* pSource)
{
	copy(pSource);
}

uint32_t KeySelectionC::save(SaveC*)
{
	return 0;
}

uint32_t KeySelectionC::load(LoadC*)
{
	return 0;
}

bool KeySelectionC::find_keys(const TimelineRow& rRow, RowKeysS& rKeys) const
{
	if (!m_pDoc)
		return false;
	LayerC* pLayer = m_pDoc->GetRowLayer(rRow);
	if (!pLayer || !pLayer->get_time_segment())
		return false;
	// The offset adds up segment starts from the layer down; e.g. a layer starting at 100 holding
	// an effect starting at 20 gives offset 120 for the effect's and its parameters' keys.
	rKeys.m_i64Offset = pLayer->get_time_segment()->get_segment_start();
	// A layer row stops at the layer's segment; deeper rows also need the effect's segment, and a
	// parameter row needs a parameter with a controller.
	if (rRow.is_layer_row()) {
		rKeys.m_pSegment = pLayer->get_time_segment();
		return true;
	}
	EffectC* pEffect = m_pDoc->GetRowEffect(rRow);
	if (!pEffect || !pEffect->get_time_segment())
		return false;
	rKeys.m_i64Offset += pEffect->get_time_segment()->get_segment_start();
	if (rRow.is_effect_row()) {
		rKeys.m_pSegment = pEffect->get_time_segment();
		return true;
	}
	if (!rRow.is_param_row())
		return false;
	ParamC* pParam = m_pDoc->GetRowParam(rRow);
	rKeys.m_pController = pParam ? pParam->get_controller() : nullptr;
	return rKeys.m_pController != nullptr;
}

int32_t KeySelectionC::find_entry(const TimelineRow& rRow) const
{
	for (size_t i = 0; i < m_rEntries.size(); i++) {
		if (m_rEntries[i].same_path(rRow))
			return (int32_t)i;
	}
	return -1;
}

void KeySelectionC::add_row(const TimelineRow& rRow)
{
	// Rows are compared by path, so selecting twice on one row keeps one entry.
	if (find_entry(rRow) < 0)
		m_rEntries.push_back(rRow);
}

void KeySelectionC::select_key(const TimelineRow& rRow, int32_t i32Time)
{
	RowKeysS rKeys;
	if (!find_keys(rRow, rKeys))
		return;
	{
		EditScope rEdit(rKeys.container(), m_pUndo);
		for (int32_t i = 0; i < rKeys.count(); i++) {
			KeyC* pKey = rKeys.key(i);
			// Only the first key at this time is selected; the time is compared with the key's
			// stored time, without the row's offset.
			if (pKey && pKey->get_time() == i32Time) {
				mark_key(pKey, true, m_pUndo);
				break;
			}
		}
	}
	add_row(rRow);
}

void KeySelectionC::deselect_key(const TimelineRow& rRow, int32_t i32Time)
{
	RowKeysS rKeys;
	if (!find_keys(rRow, rKeys))
		return;
	int32_t i32StillSelected = 0;
	{
		EditScope rEdit(rKeys.container(), m_pUndo);
		for (int32_t i = 0; i < rKeys.count(); i++) {
			KeyC* pKey = rKeys.key(i);
			if (pKey && pKey->get_time() == i32Time)
				mark_key(pKey, false, m_pUndo);
			// Every key is counted after the change, so the row leaves the entries only when none
			// of its keys stays selected; a null key counts as unselected.
			i32StillSelected += is_selected(pKey);
		}
	}
	const int32_t i32Entry = find_entry(rRow);
	if (i32StillSelected == 0 && i32Entry >= 0)
		m_rEntries.erase(m_rEntries.begin() + i32Entry);
}

void KeySelectionC::select_row_keys(const TimelineRow& rRow)
{
	RowKeysS rKeys;
	if (!find_keys(rRow, rKeys))
		return;
	{
		EditScope rEdit(rKeys.container(), m_pUndo);
		for (int32_t i = 0; i < rKeys.count(); i++)
			mark_key(rKeys.key(i), true, m_pUndo);
	}
	add_row(rRow);
}

bool KeySelectionC::select_keys_in_range(const TimelineRow& rRow, int32_t i32From, int32_t i32To)
{
	RowKeysS rKeys;
	if (!find_keys(rRow, rKeys))
		return false;
	bool bAny = false;
	{
		EditScope rEdit(rKeys.container(), m_pUndo);
		for (int32_t i = 0; i < rKeys.count(); i++) {
			KeyC* pKey = rKeys.key(i);
			if (!pKey)
				continue;
			// The range is in scene time, so the row's offset is added in 64 bits; e.g. a stored
			// 30 with offset 120 falls within a range of 140 to 160.
			const int64_t i64Time = (int64_t)pKey->get_time() + rKeys.m_i64Offset;
			if (i64Time >= i32From && i64Time <= i32To) {
				mark_key(pKey, true, m_pUndo);
				bAny = true;
			}
		}
	}
	// A row is remembered only when at least one key fell in the range, and the result tells the
	// caller whether any did.
	if (bAny)
		add_row(rRow);
	return bAny;
}

template <class F> void KeySelectionC::edit_entries(F fVisit)
{
	// Entries whose object is gone are passed over.
	for (const TimelineRow& rRow : m_rEntries) {
		RowKeysS rKeys;
		if (!find_keys(rRow, rKeys))
			continue;
		// The scope lives for one row's visit, so each container's edit ends before the next row's
		// begins.
		EditScope rEdit(rKeys.container(), m_pUndo);
		fVisit(rRow, rKeys);
	}
}

template <class F> void KeySelectionC::edit_selected_param_keys(bool bValueKeysOnly, F fChange)
{
	edit_entries([&](const TimelineRow& rRow, RowKeysS& rKeys) {
		if (!rRow.is_param_row() || (bValueKeysOnly && !rKeys.has_values()))
			return;
		for (int32_t i = 0; i < rKeys.count(); i++) {
			KeyC* pKey = rKeys.key(i);
			if (!is_selected(pKey))
				continue;
			EditScope rKeyEdit(pKey, m_pUndo);
			fChange(pKey);
		}
		// Tangents are recomputed after the keys change; only parameter rows get here, and for
		// them find_keys set the controller.
		rKeys.m_pController->compute_tangents();
	});
}

void KeySelectionC::clear()
{
	edit_entries([this](const TimelineRow&, RowKeysS& rKeys) {
		// Every key of each row is cleared; mark_key leaves keys that are already unselected
		// untouched.
		for (int32_t i = 0; i < rKeys.count(); i++)
			mark_key(rKeys.key(i), false, m_pUndo);
	});
	// Emptying the selection always empties it.
	m_rEntries.clear();
}

void KeySelectionC::move_selected(int32_t i32Delta)
{
	edit_entries([this, i32Delta](const TimelineRow&, RowKeysS& rKeys) {
		for (int32_t i = 0; i < rKeys.count(); i++) {
			KeyC* pKey = rKeys.key(i);
			if (!is_selected(pKey))
				continue;
			EditScope rKeyEdit(pKey, m_pUndo);
			pKey->set_time((int32_t)((int64_t)pKey->get_time() + i32Delta));
		}
		// Moving can change the keys' order, so the row is re-sorted once all its keys have moved.
		rKeys.resort();
	});
}

void KeySelectionC::delete_selected()
{
	edit_entries([this](const TimelineRow&, RowKeysS& rKeys) {
		// Walking down from the last key keeps the lower indices valid as keys are removed.
		for (int32_t i = rKeys.count() - 1; i >= 0; i--) {
			KeyC* pKey = rKeys.key(i);
			if (!is_selected(pKey))
				continue;
			rKeys.remove(i);
			// Without a record the removed key is ours to free.
			if (!m_pUndo)
				release_block(pKey);
		}
		rKeys.resort();
	});
}

int32_t KeySelectionC::get_selected_count() const
{
	int32_t i32Count = 0;
	for (const TimelineRow& rRow : m_rEntries) {
		RowKeysS rKeys;
		if (!find_keys(rRow, rKeys))
			continue;
		for (int32_t i = 0; i < rKeys.count(); i++)
			i32Count += is_selected(rKeys.key(i));
	}
	return i32Count;
}

void KeySelectionC::get_key_summary(KeySummary* pSummary)
{
	KeySummary& r = *pSummary;
	// Counts start at 0 and the rest at -1; -1 stays on every value when no value key is selected.
	r = KeySummary{ 0, 0, 0, 0, 0, -1, -1, -1, -1, -1 };
	const FloatKeyC* pFirst = nullptr;
	bool bSameTension = true, bSameCont = true, bSameBias = true, bSameEaseIn = true, bSameEaseOut = true;
	for (const TimelineRow& rRow : m_rEntries) {
		RowKeysS rKeys;
		if (!rRow.is_param_row() || !find_keys(rRow, rKeys) || !rKeys.has_values())
			continue;
		for (int32_t i = 0; i < rKeys.count(); i++) {
			KeyC* pKey = rKeys.key(i);
			if (!is_selected(pKey))
				continue;
			const FloatKeyC* pFloat = static_cast<const FloatKeyC*>(pKey);
			r.m_i32Count++;
			r.m_i32Smooth += (pKey->get_flags() & KeyC::Smooth) != 0;
			r.m_i32Linear += (pKey->get_flags() & KeyC::Linear) != 0;
			r.m_i32Hold += (pKey->get_flags() & KeyC::Hold) != 0;
			// The first selected value key is the reference; each later key only clears a bSame
			// flag when it differs from it.
			if (!pFirst) {
				pFirst = pFloat;
				continue;
			}
			bSameTension = bSameTension && pFloat->get_tension() == pFirst->get_tension();
			bSameCont = bSameCont && pFloat->get_cont() == pFirst->get_cont();
			bSameBias = bSameBias && pFloat->get_bias() == pFirst->get_bias();
			bSameEaseIn = bSameEaseIn && pFloat->get_ease_in() == pFirst->get_ease_in();
			bSameEaseOut = bSameEaseOut && pFloat->get_ease_out() == pFirst->get_ease_out();
		}
	}
	if (!pFirst)
		return;
	r.m_i32Tension = summary_value(bSameTension, pFirst->get_tension(), true);
	r.m_i32Continuity = summary_value(bSameCont, pFirst->get_cont(), true);
	r.m_i32Bias = summary_value(bSameBias, pFirst->get_bias(), true);
	r.m_i32EaseIn = summary_value(bSameEaseIn, pFirst->get_ease_in(), false);
	r.m_i32EaseOut = summary_value(bSameEaseOut, pFirst->get_ease_out(), false);
	// A type is set only when every counted key has that flag, and Hold is checked last, so it
	// wins when all keys carry several; mixed keys leave -1.
	if (r.m_i32Smooth == r.m_i32Count)
		r.m_i32Type = KeyC::Smooth;
	if (r.m_i32Linear == r.m_i32Count)
		r.m_i32Type = KeyC::Linear;
	if (r.m_i32Hold == r.m_i32Count)
		r.m_i32Type = KeyC::Hold;
}

void KeySelectionC::set_key_type(int32_t i32Type)
{
	// Only the three type bits are replaced; other flags such as Selected stay, and bits of
	// i32Type outside them are dropped.
	const int32_t i32Types = KeyC::Smooth | KeyC::Linear | KeyC::Hold;
	edit_selected_param_keys(false, [&](KeyC* pKey) {
		pKey->clear_flags(i32Types);
		pKey->add_flags(i32Type & i32Types);
	});
}

void KeySelectionC::set_key_value(int32_t i32Which, float fValue)
{
	// True limits the change to value controllers, whose keys are FloatKeyC; file keys are passed
	// over.
	edit_selected_param_keys(true, [&](KeyC* pKey) {
		FloatKeyC* pFloat = static_cast<FloatKeyC*>(pKey);
		switch (i32Which) {
		case VALUE_TENSION: pFloat->set_tension(fValue); break;
		case VALUE_CONTINUITY: pFloat->set_cont(fValue); break;
		case VALUE_BIAS: pFloat->set_bias(fValue); break;
		case VALUE_EASE_IN: pFloat->set_ease_in(fValue); break;
		case VALUE_EASE_OUT: pFloat->set_ease_out(fValue); break;
		// An unknown i32Which changes no value but still opens a scope on each selected key and
		// recomputes the tangents.
		default: break;
		}
	});
}

int32_t KeySelectionC::get_entry_count() const
{
	return (int32_t)m_rEntries.size();
}

TimelineRow* KeySelectionC::get_entry(int32_t i)
{
	// Out-of-range indices give null; the pointer stays valid only until the entries change.
	if (i < 0 || i >= (int32_t)m_rEntries.size())
		return nullptr;
	return &m_rEntries[i];
}
