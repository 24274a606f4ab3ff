/*
 * Loads, saves, checks, takes and restores the docking layout the header describes. Load and save
 * move a DockStateS to and from the configuration, reading every value within a range so that one
 * damaged entry rejects the whole layout. VerifyDockState checks the ids against live bars before
 * the layout is used. GetDockState turns a site's areas and bars into records, and SetDockState
 * takes the listed bars out of the site, then rebuilds each area's entries from its saved list,
 * holding places for bars that cannot come back. OntoNearestDisplay keeps a floating frame on a
 * screen.
 */
#include "ui/dock/BarState.h"

#include <climits>
#include <set>

#include <wx/config.h>
#include <wx/tokenzr.h>

namespace {

// More records than any frame has bars and areas are damage.
const long kMaxRecords = 1024;

wxString record_path(const wxString& sSection, size_t i, const char* szKey)
{
	// Record 3 of section "S" is read and written under "/S/Bar3/<key>".
	return wxString::Format("/%s/Bar%d/%s", sSection, (int)i, szKey);
}

bool read_long(wxConfigBase& rConfig, const wxString& sKey, long lMin, long lMax, long& rValue)
{
	wxString sValue;
	if (!rConfig.Read(sKey, &sValue))
		return false;
	long lValue = 0;
	// Spaces are trimmed on both sides; a value that is no number or lies out of range counts as
	// unreadable, and rValue keeps what it held.
	if (!sValue.Trim().Trim(false).ToLong(&lValue) || lValue < lMin || lValue > lMax)
		return false;
	rValue = lValue;
	return true;
}

bool read_list(const wxString& sList, std::vector<uint32_t>& rBars)
{
	// wxTOKEN_STRTOK drops empty tokens, so repeated spaces add nothing, and an empty list returns
	// true with no bars.
	wxStringTokenizer rTokens(sList, " ", wxTOKEN_STRTOK);
	while (rTokens.HasMoreTokens()) {
		unsigned long ulValue = 0;
		// One bad token, or one above 32 bits, fails the whole list.
		if (!rTokens.GetNextToken().ToULong(&ulValue) || ulValue > UINT32_MAX)
			return false;
		rBars.push_back((uint32_t)ulValue);
	}
	return true;
}

bool is_floating_area(const DockItem* pItem)
{
	return pItem->GetAreaId() == ID_DOCKBAR_FLOAT;
}

// The entries of an area as a list: ids in order, 0 after each row,
// hidden bars and held places with the flag.
std::vector<uint32_t> area_list(const DockRowModel& rArea)
{
	std::vector<uint32_t> rBars;
	// Entry 0 is passed over, as SetDockState also puts one default entry ahead of the listed ones
	// and copies the area's entries from 1.
	for (size_t i = 1; i < rArea.m_rEntries.size(); i++) {
		const DockEntryS& rEntry = rArea.m_rEntries[i];
		if (rEntry.IsBreak())
			rBars.push_back(0);
		else if (!rEntry.m_pItem)
			rBars.push_back((uint32_t)rEntry.m_i32Id | BAR_STATE_HIDDEN);
		else if (!rEntry.m_pItem->m_bVisible)
			rBars.push_back((uint32_t)rEntry.m_pItem->m_i32Id | BAR_STATE_HIDDEN);
		else
			rBars.push_back((uint32_t)rEntry.m_pItem->m_i32Id);
	}
	return rBars;
}

const uint32_t kaDockedAreas[4] = { ID_DOCKBAR_TOP, ID_DOCKBAR_LEFT, ID_DOCKBAR_RIGHT, ID_DOCKBAR_BOTTOM };

}

const BarRecordS* DockStateS::Find(int32_t i32Id, bool bFloating) const
{
	// Records that carry a bar list are skipped, so an area that lists bars is never found here.
	for (const BarRecordS& rRecord : m_rRecords) {
		if (rRecord.m_i32Id == i32Id && rRecord.m_bFloating == bFloating && rRecord.m_rBars.empty())
			return &rRecord;
	}
	return nullptr;
}

bool LoadDockState(wxConfigBase& rConfig, const wxString& sSection, DockStateS& rState)
{
	rState.m_rRecords.clear();
	long lCount = 0;
	// The count must be 1 to 1024: a missing count, 0 or more records than that mean no layout,
	// with the state already empty.
	if (!read_long(rConfig, "/" + sSection + "/Count", 1, kMaxRecords, lCount))
		return false;
	for (long i = 0; i < lCount; i++) {
		BarRecordS rRecord;
		long lId = 0, lFloating = 0, lVisible = 0, lX = 0, lY = 0;
		// Ids stay within 1 to 0xFFFF, below the hidden flag. Any unreadable field drops every
		// record read so far.
		if (!read_long(rConfig, record_path(sSection, (size_t)i, "Id"), 1, 0xFFFF, lId)
			|| !read_long(rConfig, record_path(sSection, (size_t)i, "Floating"), 0, 1, lFloating)
			|| !read_long(rConfig, record_path(sSection, (size_t)i, "Visible"), 0, 1, lVisible)
			|| !read_long(rConfig, record_path(sSection, (size_t)i, "X"), INT32_MIN / 2, INT32_MAX / 2, lX)
			|| !read_long(rConfig, record_path(sSection, (size_t)i, "Y"), INT32_MIN / 2, INT32_MAX / 2, lY)) {
			rState.m_rRecords.clear();
			return false;
		}
		wxString sList;
		// "Bars" is optional: without it the record is a bar record, but a list that is present
		// and fails to parse rejects everything.
		if (rConfig.Read(record_path(sSection, (size_t)i, "Bars"), &sList) && !read_list(sList, rRecord.m_rBars)) {
			rState.m_rRecords.clear();
			return false;
		}
		rRecord.m_i32Id = (int32_t)lId;
		rRecord.m_bFloating = lFloating != 0;
		rRecord.m_bVisible = lVisible != 0;
		rRecord.m_rPos = { (int32_t)lX, (int32_t)lY };
		rState.m_rRecords.push_back(rRecord);
	}
	return true;
}

void SaveDockState(wxConfigBase& rConfig, const wxString& sSection, const DockStateS& rState)
{
	// The group is deleted first, so no records past the new count remain from a longer save made
	// earlier.
	rConfig.DeleteGroup("/" + sSection);
	rConfig.Write("/" + sSection + "/Count", (long)rState.m_rRecords.size());
	for (size_t i = 0; i < rState.m_rRecords.size(); i++) {
		const BarRecordS& rRecord = rState.m_rRecords[i];
		rConfig.Write(record_path(sSection, i, "Id"), (long)rRecord.m_i32Id);
		rConfig.Write(record_path(sSection, i, "Floating"), rRecord.m_bFloating ? 1L : 0L);
		rConfig.Write(record_path(sSection, i, "Visible"), rRecord.m_bVisible ? 1L : 0L);
		rConfig.Write(record_path(sSection, i, "X"), (long)rRecord.m_rPos.x);
		rConfig.Write(record_path(sSection, i, "Y"), (long)rRecord.m_rPos.y);
		// A bar record writes no "Bars" key, and neither does an empty area, which Load then reads
		// back as an empty list.
		if (rRecord.m_rBars.empty())
			continue;
		wxString sList;
		for (uint32_t ui32Bar : rRecord.m_rBars)
			sList += wxString::Format(sList.empty() ? "%u" : " %u", (unsigned)ui32Bar);
		rConfig.Write(record_path(sSection, i, "Bars"), sList);
	}
}

bool VerifyDockState(const DockStateS& rState, const std::function<bool(int32_t)>& fnExists)
{
	for (const BarRecordS& rRecord : rState.m_rRecords) {
		for (uint32_t ui32Bar : rRecord.m_rBars) {
			// Zeros end rows; the mask drops the hidden flag, so 65541 is checked as bar 5.
			if (ui32Bar != 0 && !fnExists((int32_t)(ui32Bar & 0xFFFF)))
				return false;
		}
		// A floating frame's record carries the floating id rather than a bar's, so floating
		// records are not checked.
		if (!rRecord.m_bFloating && !fnExists(rRecord.m_i32Id))
			return false;
	}
	return true;
}

DockStateS GetDockState(DockSiteModel& rSite, const std::vector<DockItem*>& rBars)
{
	DockStateS rState;
	// Records come in a fixed order: the four sides, one per floating frame, then one per bar.
	for (uint32_t ui32Id : kaDockedAreas) {
		BarRecordS rRecord;
		rRecord.m_i32Id = (int32_t)ui32Id;
		rRecord.m_rBars = area_list(*rSite.GetArea(ui32Id));
		rState.m_rRecords.push_back(rRecord);
	}
	for (const std::unique_ptr<DockRowModel>& pArea : rSite.GetFloatingAreas()) {
		BarRecordS rRecord;
		rRecord.m_i32Id = ID_DOCKBAR_FLOAT;
		rRecord.m_bFloating = true;
		rRecord.m_rPos = pArea->m_rWindowRect.TopLeft();
		rRecord.m_rBars = area_list(*pArea);
		rState.m_rRecords.push_back(rRecord);
	}
	for (DockItem* pItem : rBars) {
		BarRecordS rRecord;
		rRecord.m_i32Id = pItem->m_i32Id;
		rRecord.m_bVisible = pItem->m_bVisible;
		rRecord.m_bFloating = is_floating_area(pItem);
		// A floating bar stores its frame's screen place, a docked one its place within its area.
		rRecord.m_rPos = rRecord.m_bFloating ? pItem->m_pArea->m_rWindowRect.TopLeft() : pItem->m_rRect.TopLeft();
		rState.m_rRecords.push_back(rRecord);
	}
	return rState;
}

void SetDockState(DockSiteModel& rSite, const DockStateS& rState, const std::function<DockItem*(int32_t)>& fnFind)
{
	// The bar records, and the bars some list places.
	auto bar_record = [&](int32_t i32Id) -> const BarRecordS* {
		for (const BarRecordS& rRecord : rState.m_rRecords) {
			// A bar's own record has no list and an id that is neither the floating id nor one of
			// the four side ids, which form one range.
			if (rRecord.m_i32Id == i32Id && rRecord.m_rBars.empty() && i32Id != ID_DOCKBAR_FLOAT
				&& (i32Id < ID_DOCKBAR_TOP || i32Id > ID_DOCKBAR_BOTTOM))
				return &rRecord;
		}
		return nullptr;
	};
	// A bar that a list names and that has its own record is taken out of the site first, so it
	// can go back in at its listed place without its old entry.
	std::set<DockItem*> rMoved;
	for (const BarRecordS& rArea : rState.m_rRecords) {
		for (uint32_t ui32Bar : rArea.m_rBars) {
			DockItem* pItem = ui32Bar ? fnFind((int32_t)(ui32Bar & 0xFFFF)) : nullptr;
			if (pItem && bar_record(pItem->m_i32Id))
				rMoved.insert(pItem);
		}
	}
	for (DockItem* pItem : rMoved)
		rSite.Forget(pItem);

	std::set<DockItem*> rPlaced;
	std::vector<std::pair<int32_t, uint32_t>> rHeld;
	for (const BarRecordS& rRecord : rState.m_rRecords) {
		if (rRecord.m_rBars.empty())
			continue;
		if (rRecord.m_i32Id == ID_DOCKBAR_FLOAT) {
			for (uint32_t ui32Bar : rRecord.m_rBars) {
				DockItem* pItem = ui32Bar ? fnFind((int32_t)(ui32Bar & 0xFFFF)) : nullptr;
				// A bar already placed by an earlier list is not placed again; each one is floated
				// at the frame record's position.
				if (!pItem || !rMoved.count(pItem) || rPlaced.count(pItem))
					continue;
				rSite.FloatControlBar(pItem, rRecord.m_rPos);
				rPlaced.insert(pItem);
			}
			continue;
		}
		DockRowModel* pArea = rSite.GetArea((uint32_t)rRecord.m_i32Id);
		// A side record marked floating, or a side with no area, changes nothing.
		if (!pArea || rRecord.m_bFloating)
			continue;
		// The saved entries first, then whatever the area holds besides.
		std::vector<DockEntryS> rEntries(1);
		for (uint32_t ui32Bar : rRecord.m_rBars) {
			if (ui32Bar == 0) {
				// A 0 ends the row, and consecutive zeros collapse into one break.
				if (!rEntries.back().IsBreak())
					rEntries.push_back(DockEntryS());
				continue;
			}
			const int32_t i32Id = (int32_t)(ui32Bar & 0xFFFF);
			DockItem* pItem = fnFind(i32Id);
			const BarRecordS* pRecord = bar_record(i32Id);
			DockEntryS rEntry;
			// The bar goes here only if it was taken out, is not placed yet and its own record
			// says docked; it keeps its size and takes its saved position.
			if (pItem && rMoved.count(pItem) && !rPlaced.count(pItem) && pRecord && !pRecord->m_bFloating) {
				rEntry.m_pItem = pItem;
				pItem->m_pArea = pArea;
				pItem->m_rRect = DockRectS(pRecord->m_rPos, pItem->m_rRect.Size());
				rPlaced.insert(pItem);
			} else {
				// Otherwise the id stays as a held place that keeps the spot for that bar.
				rEntry.m_i32Id = i32Id;
				rHeld.emplace_back(i32Id, pArea->GetId());
			}
			rEntries.push_back(rEntry);
		}
		// The entries the area still holds (bars not taken out, earlier held places) follow,
		// without doubling a break.
		for (size_t i = 1; i < pArea->m_rEntries.size(); i++) {
			if (!pArea->m_rEntries[i].IsBreak() || !rEntries.back().IsBreak())
				rEntries.push_back(pArea->m_rEntries[i]);
		}
		// Every area ends with a break.
		if (!rEntries.back().IsBreak())
			rEntries.push_back(DockEntryS());
		pArea->m_rEntries = rEntries;
	}
	// Places held for bars that did not come back there are dropped; a
	// floating bar remembers where its place is.
	for (const auto& rHold : rHeld) {
		// A bar floating now remembers this area to dock back to; a bar placed elsewhere loses the
		// hold; a missing bar keeps it.
		DockItem* pItem = fnFind(rHold.first);
		if (pItem && pItem->GetAreaId() == ID_DOCKBAR_FLOAT) {
			pItem->m_ui32MruDockId = rHold.second;
			continue;
		}
		if (pItem && rPlaced.count(pItem))
			rSite.GetArea(rHold.second)->RemovePlaceHolder(rHold.first);
	}
	for (DockItem* pItem : rPlaced) {
		// Placed bars take the visibility of their own record.
		if (const BarRecordS* pRecord = bar_record(pItem->m_i32Id))
			pItem->m_bVisible = pRecord->m_bVisible;
	}
	// A bar named only where it cannot go (floating in no frame) goes back
	// to the side it left, rather than nowhere.
	for (DockItem* pItem : rMoved) {
		if (!rPlaced.count(pItem))
			rSite.DockControlBar(pItem, pItem->m_ui32MruDockId);
	}
	// A bar that no list places takes over only its visibility.
	for (const BarRecordS& rRecord : rState.m_rRecords) {
		DockItem* pItem = rRecord.m_rBars.empty() ? fnFind(rRecord.m_i32Id) : nullptr;
		// Comparing with &rRecord lets only the first record for an id apply, the one bar_record
		// returns.
		if (pItem && !rPlaced.count(pItem) && bar_record(rRecord.m_i32Id) == &rRecord)
			pItem->m_bVisible = rRecord.m_bVisible;
	}
	rSite.DelayRecalcLayout();
}

DockRectS OntoNearestDisplay(const DockRectS& rRect, const std::vector<DockRectS>& rDisplays)
{
	// The display the rectangle shows most on; off all, the nearest.
	const DockRectS* pNearest = nullptr;
	// Overlap wins over distance: once any display overlaps, the distance test is skipped.
	int64_t i64BestArea = 0, i64BestDistance = INT64_MAX;
	for (const DockRectS& rDisplay : rDisplays) {
		const int64_t w = std::min(rRect.right, rDisplay.right) - std::max(rRect.left, rDisplay.left);
		const int64_t h = std::min(rRect.bottom, rDisplay.bottom) - std::max(rRect.top, rDisplay.top);
		if (w > 0 && h > 0) {
			if (w * h > i64BestArea) {
				i64BestArea = w * h;
				pNearest = &rDisplay;
			}
			continue;
		}
		if (i64BestArea > 0)
			continue;
		// Rectangles are right- and bottom-exclusive, so one whose right edge equals the display's
		// left has dx 1 and still counts as off it.
		const int64_t dx = rRect.right <= rDisplay.left ? rDisplay.left - rRect.right + 1
			: rRect.left >= rDisplay.right             ? rRect.left - rDisplay.right + 1
													   : 0;
		const int64_t dy = rRect.bottom <= rDisplay.top ? rDisplay.top - rRect.bottom + 1
			: rRect.top >= rDisplay.bottom             ? rRect.top - rDisplay.bottom + 1
													   : 0;
		if (dx * dx + dy * dy < i64BestDistance) {
			i64BestDistance = dx * dx + dy * dy;
			pNearest = &rDisplay;
		}
	}
	// With no displays the rectangle comes back unchanged.
	if (!pNearest)
		return rRect;
	// Inside it as far as it fits, its top-left first.
	DockRectS rOnto = rRect;
	// Display 0..1920, rectangle -100..200: dx = max(100, min(0, 1720)) = 100, moved right 100.
	// Rectangle -10..2000: dx = max(10, -80) = 10, so its left edge shows.
	const int32_t dx = std::max(pNearest->left - rOnto.left, std::min(0, pNearest->right - rOnto.right));
	const int32_t dy = std::max(pNearest->top - rOnto.top, std::min(0, pNearest->bottom - rOnto.bottom));
	rOnto.Offset(dx, dy);
	if (rOnto.left < pNearest->left)
		rOnto.Offset(pNearest->left - rOnto.left, 0);
	if (rOnto.top < pNearest->top)
		rOnto.Offset(0, pNearest->top - rOnto.top);
	return rOnto;
}
