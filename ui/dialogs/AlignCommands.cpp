/*
 * Carries out the Align window's align and distribute commands on the document's target effects.
 * Each command id is looked up in a table that gives its axis, the box edge it reads and its kind.
 * Each target's box extent along that axis becomes an entry with a shift. The shifts come from a
 * common line, from even spacing of one edge, or from equal gaps between boxes. They are then
 * handed, in entry order, to RecordParamEdits, which adds each shift to that axis of the effect's
 * position parameter.
 */
#include "ui/dialogs/AlignCommands.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "app/CVilkoretDoc.h"
#include "app/CommandIds.h"
#include "sdk/BBox2C.h"
#include "sdk/EffectC.h"
#include "sdk/Vector2ParamC.h"
#include "ui/dialogs/EffectTargets.h"

namespace {

// Which coordinate of a box a command reads: along x or y, the minimum,
// the centre or the maximum.
enum EdgeE { EDGE_MIN, EDGE_CENTER, EDGE_MAX };

// One row per command: its id, the undo record's name, the axis (y when vertical), the edge read,
// and whether it distributes and, if so, by gaps between boxes.
struct CommandS
{
	int32_t m_i32Id;
	const char* m_szRecord;
	bool m_bVertical;
	EdgeE m_eEdge;
	bool m_bDistribute;
	bool m_bGaps;
};

// Align Top reads the maximum y and Align Bottom the minimum, and the Top and Bottom distribute
// rows do the same.
const CommandS kaCommands[] = {
	{ ALIGN_LEFT, "Align Left", false, EDGE_MIN, false, false },
	{ ALIGN_CENTER_H, "Align Center", false, EDGE_CENTER, false, false },
	{ ALIGN_RIGHT, "Align Right", false, EDGE_MAX, false, false },
	{ ALIGN_TOP, "Align Top", true, EDGE_MAX, false, false },
	{ ALIGN_CENTER_V, "Align Center", true, EDGE_CENTER, false, false },
	{ ALIGN_BOTTOM, "Align Bottom", true, EDGE_MIN, false, false },
	{ DISTRIBUTE_LEFT, "Distribute Lefts", false, EDGE_MIN, true, false },
	{ DISTRIBUTE_CENTER_H, "Distribute Centers", false, EDGE_CENTER, true, false },
	{ DISTRIBUTE_RIGHT, "Distribute Rights", false, EDGE_MAX, true, false },
	{ DISTRIBUTE_TOP, "Distribute Tops", true, EDGE_MAX, true, false },
	{ DISTRIBUTE_CENTER_V, "Distribute Centers", true, EDGE_CENTER, true, false },
	{ DISTRIBUTE_BOTTOM, "Distribute Bottoms", true, EDGE_MIN, true, false },
	{ DISTRIBUTE_WIDTHS, "Distribute Widths", false, EDGE_MIN, true, true },
	{ DISTRIBUTE_HEIGHTS, "Distribute Heights", true, EDGE_MIN, true, true },
};

// Linear search. An id not in the table gives null, which makes RunAlignCommand refuse.
const CommandS* find_command(int32_t i32Id)
{
	for (const CommandS& c : kaCommands) {
		if (c.m_i32Id == i32Id)
			return &c;
	}
	return nullptr;
}

struct EntryS
{
	EffectTargetS m_rTarget;
	float m_fLo, m_fHi;  // the box's extent along the command's axis
	// The shift to add along the axis; zero marks a target that need not change.
	float m_fMove;
};

float coordinate(const EntryS& r, EdgeE eEdge)
{
	if (eEdge == EDGE_MIN)
		return r.m_fLo;
	if (eEdge == EDGE_MAX)
		return r.m_fHi;
	return (r.m_fLo + r.m_fHi) * 0.5f;
}

// Ascending by the key, exchanging p and q whenever q's key is smaller:
// equal keys are not swapped, and the order is not stable in general.
void exchange_sort(std::vector<EntryS>& rEntries, EdgeE eEdge)
{
	for (size_t p = 0; p + 1 < rEntries.size(); p++) {
		for (size_t q = p + 1; q < rEntries.size(); q++) {
			if (coordinate(rEntries[q], eEdge) < coordinate(rEntries[p], eEdge))
				std::swap(rEntries[p], rEntries[q]);
		}
	}
}

}

const char* AlignRecordName(int32_t i32Command)
{
	const CommandS* pCommand = find_command(i32Command);
	return pCommand ? pCommand->m_szRecord : nullptr;
}

bool RunAlignCommand(CVilkoretDoc& rDoc, int32_t i32Command, bool bToPage)
{
	const CommandS* pCommand = find_command(i32Command);
	const std::vector<EffectTargetS> rTargets = GetTargetEffects(rDoc);
	const size_t n = rTargets.size();
	// Nothing to do: an unknown id, no targets, or fewer than two targets to distribute. The views
	// are still repainted, and no record is made.
	if (!pCommand || n == 0 || (pCommand->m_bDistribute && n < 2)) {
		rDoc.UpdateMainFrame(HINT_REPAINT, 0);
		return false;
	}
	const bool bY = pCommand->m_bVertical;
	std::vector<EntryS> rEntries;
	for (const EffectTargetS& r : rTargets) {
		const BBox2C rBox = r.m_pEffect->get_bbox();
		rEntries.push_back(EntryS{ r, bY ? rBox.min.y : rBox.min.x, bY ? rBox.max.y : rBox.max.x, 0.0f });
	}
	const EdgeE eEdge = pCommand->m_eEdge;

	if (!pCommand->m_bDistribute) {
		// T is the line every chosen edge is moved onto. It is seeded from the first entry so that
		// min and max have a starting point.
		float T = coordinate(rEntries[0], eEdge);
		if (bToPage) {
			const int32_t i32Size = bY ? rDoc.GetLayoutHeight() : rDoc.GetLayoutWidth();
			// The page centre uses integer halving, so a layout 101 wide centres on 50.
			T = eEdge == EDGE_MIN ? 0.0f : eEdge == EDGE_MAX ? (float)i32Size : (float)(i32Size / 2);
		} else if (eEdge == EDGE_CENTER) {
			// Every target counts in the mean, even one without a position.
			float fSum = 0;
			for (const EntryS& r : rEntries)
				fSum += coordinate(r, eEdge);
			T = fSum / (float)n;
		} else {
			for (const EntryS& r : rEntries)
				T = eEdge == EDGE_MIN ? std::min(T, r.m_fLo) : std::max(T, r.m_fHi);
		}
		for (EntryS& r : rEntries)
			r.m_fMove = T - coordinate(r, eEdge);
	} else if (!pCommand->m_bGaps) {
		float fLo = coordinate(rEntries[0], eEdge), fHi = fLo;
		for (const EntryS& r : rEntries) {
			fLo = std::min(fLo, coordinate(r, eEdge));
			fHi = std::max(fHi, coordinate(r, eEdge));
		}
		exchange_sort(rEntries, eEdge);
		// n is at least 2 here. Lefts 0, 10 and 40 give a step of 20 and targets 0, 20 and 40, so
		// the moves are 0, 10 and 0.
		const float fStep = (fHi - fLo) / (float)(n - 1);
		for (size_t i = 0; i < n; i++)
			rEntries[i].m_fMove = fLo + (float)i * fStep - coordinate(rEntries[i], eEdge);
	} else {
		float fLo = rEntries[0].m_fLo, fHi = rEntries[0].m_fHi, fSum = 0;
		for (const EntryS& r : rEntries) {
			if (bY) {
				// Heights take the extremes over both corners.
				fLo = std::min({ fLo, r.m_fLo, r.m_fHi });
				fHi = std::max({ fHi, r.m_fLo, r.m_fHi });
			} else {
				fLo = std::min(fLo, r.m_fLo);
				fHi = std::max(fHi, r.m_fHi);
			}
			fSum += std::fabs(r.m_fHi - r.m_fLo);
		}
		exchange_sort(rEntries, EDGE_MIN);
		// Boxes [0,10], [12,20] and [30,40] span 40 and have sizes summing to 28, so the gap is 6.
		// The cursor goes 0, 16, 30, giving moves 0, 4 and 0. Boxes that overlap a lot give a
		// negative gap.
		const float fGap = (fHi - fLo - fSum) / (float)(n - 1);
		float fCursor = fLo;
		for (EntryS& r : rEntries) {
			r.m_fMove = fCursor - r.m_fLo;
			fCursor = fCursor + std::fabs(r.m_fHi - r.m_fLo) + fGap;
		}
	}

	// Both lists are in rEntries' final order, so the index i handed to the edit callback picks
	// the matching entry's shift.
	std::vector<EffectTargetS> rSorted;
	std::vector<bool> rChanges;
	for (const EntryS& r : rEntries) {
		rSorted.push_back(r.m_rTarget);
		rChanges.push_back(r.m_fMove != 0.0f);
	}
	return RecordParamEdits(rDoc, pCommand->m_szRecord, DEFAULT_PARAM_POSITION, rSorted, rChanges,
		[&](size_t i, ParamC* pParam, int32_t i32Time) {
			return ChangeVectorParam(pParam, i32Time, [&](Vector2C v) {
				(bY ? v.y : v.x) += rEntries[i].m_fMove;
				return v;
			});
		});
}
