/*
 * Holds a scene's settings (name, size, duration, tempo and ruler values, layout color), its
 * ordered layers and its named time markers. copy and restore take another scene's values for undo
 * snapshots and differ only in how the layer list is taken. save writes one chunk per settings
 * group, layer and marker. load_ex reads them back through read_chunks, and in merge mode leaves
 * the settings chunk unread. Markers are kept unique by time through add_marker and add_markers.
 */
#include "sdk/SceneC.h"

#include <algorithm>
#include <unordered_map>
#include <utility>

#include "sdk/ChunkLoop.h"
#include "sdk/EffectC.h"
#include "sdk/LayerC.h"
#include "sdk/LoadC.h"
#include "sdk/SaveC.h"
#include "sdk/SceneWalk.h"
#include "sdk/TextCut.h"
#include "sdk/UndoC.h"

SceneC::SceneC()
	: m_i32Bpm(120), m_i32EditAccuracy(2), m_i32BeatsPerMeasure(4), m_i32QuarterNotesPerBeat(4),
	  m_i32Duration(20480), m_i32Width(640), m_i32Height(480), m_i32CurrentTime(0), m_i32TimeRulerStart(0),
	  m_rLayoutColor(0, 0, 0, 1)
{
}

SceneC::SceneC(EditableC* pSnapshotSource)
	: EditableC(pSnapshotSource), m_i32Bpm(120), m_i32EditAccuracy(2), m_i32BeatsPerMeasure(4),
	  m_i32QuarterNotesPerBeat(4), m_i32Duration(20480), m_i32Width(640), m_i32Height(480),
	  m_i32CurrentTime(0), m_i32TimeRulerStart(0), m_rLayoutColor(0, 0, 0, 1)
{
}

SceneC::~SceneC()
{
	// A snapshot shares its source's layers.
	if (!get_snapshot_source())
		m_rLayers.release_all();
}

SceneC* SceneC::create_new()
{
	return new SceneC;
}

DataBlockC* SceneC::create()
{
	return new SceneC;
}

EditableC* SceneC::create(EditableC* pSource)
{
	return new SceneC(pSource);
}

// Width, height and duration are not taken; they keep their current values.
void SceneC::take_values(const SceneC* pSource)
{
	m_sName = pSource->m_sName;
	m_i32Bpm = pSource->m_i32Bpm;
	m_i32EditAccuracy = pSource->m_i32EditAccuracy;
	m_i32BeatsPerMeasure = pSource->m_i32BeatsPerMeasure;
	m_i32QuarterNotesPerBeat = pSource->m_i32QuarterNotesPerBeat;
	m_rMarkers = pSource->m_rMarkers;
	m_i32CurrentTime = pSource->m_i32CurrentTime;
	m_i32TimeRulerStart = pSource->m_i32TimeRulerStart;
	m_rLayoutColor = pSource->m_rLayoutColor;
}

void SceneC::copy(EditableC* pSource)
{
	// The source must be a SceneC; the cast does not check.
	const SceneC* pScene = static_cast<const SceneC*>(pSource);
	m_rLayers.copy_from(pScene->m_rLayers);
	take_values(pScene);
}

void SceneC::restore(EditableC* pSource)
{
	const SceneC* pScene = static_cast<const SceneC*>(pSource);
	m_rLayers.share(pScene->m_rLayers);
	take_values(pScene);
}

uint32_t SceneC::save(SaveC* pSave)
{
	// Not the member order: this is the stored order.
	pSave->begin_chunk(0x1000, 1);
	write_name(pSave, m_sName.c_str());
	pSave->write_i32(m_i32Width);
	pSave->write_i32(m_i32Height);
	pSave->write_i32(m_i32Duration);
	pSave->write_i32(m_i32Bpm);
	pSave->write_i32(m_i32QuarterNotesPerBeat);
	pSave->write_i32(m_i32BeatsPerMeasure);
	pSave->write_i32(m_i32EditAccuracy);
	// The results of the earlier chunks are not checked one by one, because SaveC keeps its first
	// error and every later end_chunk returns it.
	uint32_t r = pSave->end_chunk();

	pSave->begin_chunk(0x1001, 1);
	pSave->write_i32(m_i32TimeRulerStart);
	r = pSave->end_chunk();

	pSave->begin_chunk(0x1002, 1);
	pSave->write_f32(m_rLayoutColor.m_fR);
	pSave->write_f32(m_rLayoutColor.m_fG);
	pSave->write_f32(m_rLayoutColor.m_fB);
	pSave->write_f32(m_rLayoutColor.m_fA);
	r = pSave->end_chunk();

	// Each layer gets its own chunk in list order; load appends layers in file order, so the order
	// survives a round trip.
	for (LayerC* pLayer : m_rLayers) {
		pSave->begin_chunk(0x2000, 1);
		pLayer->save(pSave);
		r = pSave->end_chunk();
	}

	for (const MarkerS& rMarker : m_rMarkers) {
		pSave->begin_chunk(0x3000, 1);
		write_name(pSave, rMarker.m_sName.c_str());
		pSave->write_i32(rMarker.m_i32Time);
		r = pSave->end_chunk();
	}
	// This is the last end_chunk's result, which carries any earlier failure because the error is
	// sticky.
	return r;
}

uint32_t SceneC::load(LoadC* pLoad)
{
	return load_ex(pLoad, false);
}

uint32_t SceneC::load_ex(LoadC* pLoad, bool bKeepSettings)
{
	// Markers are taken as add_marker takes them, all at once at the end: one
	// at a time costs a pass over the list each.
	std::vector<MarkerS> rReadMarkers;
	const uint32_t ui32Result = read_chunks(pLoad, [&](uint32_t ui32Id, uint32_t ui32Version) {
		uint32_t r = IO_OK;
		if (ui32Id == 0x1000 && ui32Version == 1 && !bKeepSettings) {
			char szName[256];
			// Width, height, duration, BPM, quarter-notes per beat, beats per
			// measure, edit accuracy.
			int32_t rValues[7] = { 0, 0, 0, 0, 0, 0, 0 };
			r = pLoad->read_str(szName, sizeof(szName));
			// Reading stops at the first failure, and the values are applied only when the name
			// and all seven numbers were read.
			for (int i = 0; i < 7 && r == IO_OK; i++)
				r = pLoad->read_i32(rValues[i]);
			if (r == IO_OK) {
				set_name(szName);
				// Later code divides by these: a value that is not positive
				// leaves the current one.
				if (rValues[0] > 0)
					m_i32Width = rValues[0];
				if (rValues[1] > 0)
					m_i32Height = rValues[1];
				// The duration is taken even when it is zero or negative.
				m_i32Duration = rValues[2];
				if (rValues[3] > 0)
					m_i32Bpm = rValues[3];
				if (rValues[4] > 0)
					m_i32QuarterNotesPerBeat = rValues[4];
				if (rValues[5] > 0)
					m_i32BeatsPerMeasure = rValues[5];
				if (rValues[6] > 0)
					m_i32EditAccuracy = rValues[6];
			}
		} else if (ui32Id == 0x1001 && ui32Version == 1) {
			int32_t i32Start = 0;
			r = pLoad->read_i32(i32Start);
			if (r == IO_OK)
				m_i32TimeRulerStart = i32Start;
		} else if (ui32Id == 0x1002 && ui32Version == 1) {
			float rColor[4] = { 0, 0, 0, 0 };
			for (int i = 0; i < 4 && r == IO_OK; i++)
				r = pLoad->read_f32(rColor[i]);
			if (r == IO_OK)
				m_rLayoutColor = ColorC(rColor[0], rColor[1], rColor[2], rColor[3]);
		} else if (ui32Id == 0x2000 && ui32Version == 1) {
			// Loaded layers are part of the scene as it was saved: no record.
			LayerC* pLayer = LayerC::create_new(this);
			// A layer with a missing effect class keeps what it could read,
			// and the scene goes on.
			pLayer->load(pLoad);
			// Loaded layers are appended after any layers the scene already had, unlike add_layer,
			// which inserts at the front.
			m_rLayers.push_back(pLayer);
		} else if (ui32Id == 0x3000 && ui32Version == 1) {
			char szName[256];
			int32_t i32Time = 0;
			r = pLoad->read_str(szName, sizeof(szName));
			if (r == IO_OK)
				r = pLoad->read_i32(i32Time);
			if (r == IO_OK)
				rReadMarkers.push_back(MarkerS{ i32Time, szName });
		} else if (ui32Id != 0x1000 || ui32Version != 1) {
			// A merge leaves the settings chunk unread on purpose.
			r = pass_over_unknown(pLoad);
		}
		return r;
	});
	// Markers read before a failure are still added, but the list is sorted only when the whole
	// load succeeded.
	add_markers(rReadMarkers);
	if (ui32Result != IO_OK)
		return ui32Result;
	sort_markers();
	return IO_OK;
}

void SceneC::add_markers(const std::vector<MarkerS>& rNew)
{
	if (rNew.empty())
		return;
	// Each new marker replaces every marker of its time, the earlier new
	// ones included: of a time, the last new marker stays, or else all the
	// markers the scene had.
	std::unordered_map<int32_t, size_t> rLastNew;
	// Records the index of the last new marker for each time. For existing markers {10 "a", 20
	// "b"} and new ones {20 "x", 30 "y", 20 "z"}, the map becomes 20→2 and 30→1, and the result is
	// a, y, z.
	for (size_t i = 0; i < rNew.size(); i++)
		rLastNew[rNew[i].m_i32Time] = i;
	std::vector<MarkerS> rKept;
	rKept.reserve(m_rMarkers.size() + rLastNew.size());
	// Moving out of m_rMarkers is harmless because the list is replaced by rKept at the end.
	for (MarkerS& rMarker : m_rMarkers) {
		if (!rLastNew.count(rMarker.m_i32Time))
			rKept.push_back(std::move(rMarker));
	}
	for (size_t i = 0; i < rNew.size(); i++) {
		if (rLastNew[rNew[i].m_i32Time] == i)
			rKept.push_back(rNew[i]);
	}
	m_rMarkers.swap(rKept);
}

void SceneC::set_name(const char* szName)
{
	m_sName = szName ? szName : "";
}

const char* SceneC::get_name() const
{
	return m_sName.c_str();
}

int32_t SceneC::get_layer_count() const
{
	return m_rLayers.count();
}

LayerC* SceneC::get_layer(int32_t i) const
{
	return m_rLayers.get(i);
}

LayerC* SceneC::add_layer()
{
	LayerC* pLayer = LayerC::create_new(this);
	// The undo record is made only when the scene has an undo object.
	if (m_pUndo)
		m_pUndo->add_discardable_data(pLayer, UndoC::DISCARD_ADDED);
	m_rLayers.insert_at(0, pLayer);
	return pLayer;
}

void SceneC::delete_layer(int32_t i)
{
	m_rLayers.remove(i, m_pUndo);
}

void SceneC::move_layer(int32_t i32From, int32_t i32To)
{
	// Only the source index is checked; the destination is passed to insert_at as it is.
	if (i32To == i32From || !m_rLayers.has(i32From))
		return;
	LayerC* pLayer = m_rLayers.take(i32From);
	// Taking the layer out shifts the later layers down by one. Moving index 1 to 4 in A B C D E
	// takes B, inserts it at 3, and gives A C D B E, so B lands before what was at 4.
	if (i32From < i32To)
		i32To--;
	m_rLayers.insert_at(i32To, pLayer);
}

int32_t SceneC::get_marker_count() const
{
	return (int32_t)m_rMarkers.size();
}

int32_t SceneC::get_marker_time(int32_t i) const
{
	// An index out of range returns 0, which cannot be told apart from a marker at time 0.
	if (i < 0 || i >= (int32_t)m_rMarkers.size())
		return 0;
	return m_rMarkers[i].m_i32Time;
}

const char* SceneC::get_marker_name(int32_t i) const
{
	if (i < 0 || i >= (int32_t)m_rMarkers.size())
		return nullptr;
	return m_rMarkers[i].m_sName.c_str();
}

void SceneC::set_marker_time(int32_t i, int32_t i32Time)
{
	if (i < 0 || i >= (int32_t)m_rMarkers.size())
		return;
	// The list is not re-sorted, and another marker with the same time is not removed.
	m_rMarkers[i].m_i32Time = i32Time;
}

void SceneC::set_marker_name(int32_t i, const char* szName)
{
	if (i < 0 || i >= (int32_t)m_rMarkers.size())
		return;
	m_rMarkers[i].m_sName = szName ? szName : "";
}

void SceneC::add_marker(int32_t i32Time, const char* szName)
{
	// Every marker at that time is replaced, and the new one goes at the end, unsorted.
	m_rMarkers.erase(std::remove_if(m_rMarkers.begin(), m_rMarkers.end(),
		[i32Time](const MarkerS& rMarker) { return rMarker.m_i32Time == i32Time; }), m_rMarkers.end());
	m_rMarkers.push_back(MarkerS{ i32Time, szName ? szName : "" });
}

void SceneC::delete_marker(int32_t i)
{
	if (i < 0 || i >= (int32_t)m_rMarkers.size())
		return;
	m_rMarkers.erase(m_rMarkers.begin() + i);
}

void SceneC::sort_markers()
{
	std::sort(m_rMarkers.begin(), m_rMarkers.end(),
		[](const MarkerS& a, const MarkerS& b) { return a.m_i32Time < b.m_i32Time; });
}

void SceneC::initialize_effects(uint32_t ui32Reason, DeviceContextC* pDevice, TimeContextC* pTime)
{
	// Every effect the walk reaches gets the same reason, device and time context.
	for_each_effect(this, [&](EffectC* pEffect) { pEffect->initialize(ui32Reason, pDevice, pTime); });
}
