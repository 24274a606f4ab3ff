#include "app/TimeBase.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>

namespace {

// Products of the timing values and typed numbers can pass 64 bits (a typed
// hour count near 2^31 at a high tempo); the limits are tested on the exact
// value.
typedef __int128 WideT;

const int32_t kI32Max = 0x7fffffff;
const int32_t kI32Min = -kI32Max - 1;

int32_t clamp_i32(WideT v)
{
	if (v > kI32Max)
		return kI32Max;
	if (v < kI32Min)
		return kI32Min;
	return (int32_t)v;
}

int64_t clamp_i64(WideT v)
{
	const int64_t i64Max = 0x7fffffffffffffffLL;
	if (v > i64Max)
		return i64Max;
	if (v < -i64Max - 1)
		return -i64Max - 1;
	return (int64_t)v;
}

int32_t abs_i32(int32_t v)
{
	return v < 0 ? -v : v;
}

// A decimal integer as atoi reads it: leading blanks, an optional sign,
// digits up to the first non-digit; an overflow gives the nearest limit.
int32_t read_int(const char* sz, const char* szEnd)
{
	while (sz < szEnd && std::isspace((unsigned char)*sz))
		sz++;
	bool bNegative = false;
	if (sz < szEnd && (*sz == '+' || *sz == '-')) {
		bNegative = *sz == '-';
		sz++;
	}
	int64_t v = 0;
	while (sz < szEnd && *sz >= '0' && *sz <= '9') {
		if (v <= (int64_t)kI32Max + 1)
			v = v * 10 + (*sz - '0');
		sz++;
	}
	if (bNegative)
		v = -v;
	return clamp_i32(v);
}

}

TimeBase::TimeBase()
	: m_i32BeatsPerMinute(0), m_i32QuarterNotesPerBeat(0), m_i32BeatsPerMeasure(0), m_i32EditAccuracy(0),
	  m_i32Duration(0)
{
}

TimeBase::TimeBase(int32_t i32BeatsPerMinute, int32_t i32QuarterNotesPerBeat, int32_t i32BeatsPerMeasure,
	int32_t i32EditAccuracy, int32_t i32Duration)
	: m_i32BeatsPerMinute(i32BeatsPerMinute), m_i32QuarterNotesPerBeat(i32QuarterNotesPerBeat),
	  m_i32BeatsPerMeasure(i32BeatsPerMeasure), m_i32EditAccuracy(i32EditAccuracy), m_i32Duration(i32Duration)
{
}

int32_t TimeBase::GetTicksPerEditTick() const
{
	if (m_i32EditAccuracy < 1 || m_i32EditAccuracy > 256)
		return 0;
	return 256 / m_i32EditAccuracy;
}

int32_t TimeBase::GetDuration() const
{
	return clamp_i32((WideT)m_i32Duration * m_i32EditAccuracy / 256);
}

namespace {

// Ticks per minute, 0 when the tempo can't give one.
WideT ticks_per_minute(int32_t i32Bpm, int32_t i32Qpb)
{
	if (i32Bpm <= 0 || i32Qpb <= 0)
		return 0;
	return (WideT)256 * i32Qpb * i32Bpm;
}

}

int64_t TimeBase::GetTicksPerMinute() const
{
	return clamp_i64(ticks_per_minute(m_i32BeatsPerMinute, m_i32QuarterNotesPerBeat));
}

namespace {

// Edit ticks per minute, 0 without a usable tempo or edit grid.
WideT edit_ticks_per_minute(const TimeBase& rTime)
{
	if (rTime.GetTicksPerEditTick() == 0 || rTime.GetBeatsPerMinute() <= 0 || rTime.GetQuarterNotesPerBeat() <= 0)
		return 0;
	return (WideT)rTime.GetQuarterNotesPerBeat() * rTime.GetEditAccuracy() * rTime.GetBeatsPerMinute();
}

}

int64_t TimeBase::GetEditTicksPerMinute() const
{
	return clamp_i64(edit_ticks_per_minute(*this));
}

double TimeBase::GetTicksPerSecond() const
{
	// K x B x A x Q / 60: with an accuracy that does not divide 256 this is
	// what the editor's steps really cover.
	return (double)GetTicksPerEditTick() * (double)edit_ticks_per_minute(*this) / 60.0;
}

double TimeBase::GetEditTicksPerSecond() const
{
	return (double)edit_ticks_per_minute(*this) / 60.0;
}

int64_t TimeBase::GetTicksPerMeasure() const
{
	return clamp_i64((WideT)m_i32BeatsPerMeasure * m_i32QuarterNotesPerBeat * 256);
}

int64_t TimeBase::GetEditTicksPerMeasure() const
{
	return clamp_i64((WideT)m_i32QuarterNotesPerBeat * m_i32BeatsPerMeasure * m_i32EditAccuracy);
}

int32_t TimeBase::TicksToEditTicks(int32_t i32Ticks) const
{
	const int32_t k = GetTicksPerEditTick();
	return k ? i32Ticks / k : 0;
}

int64_t TimeBase::EditTicksToTicks(int32_t i32EditTicks) const
{
	return (int64_t)i32EditTicks * GetTicksPerEditTick();
}

double TimeBase::TicksToSeconds(double dTicks) const
{
	const double t = GetTicksPerSecond();
	return t > 0.0 ? dTicks / t : 0.0;
}

double TimeBase::SecondsToTicks(double dSeconds) const
{
	return dSeconds * GetTicksPerSecond();
}

double TimeBase::EditTicksToSeconds(double dEditTicks) const
{
	const double e = GetEditTicksPerSecond();
	return e > 0.0 ? dEditTicks / e : 0.0;
}

double TimeBase::SecondsToEditTicks(double dSeconds) const
{
	return dSeconds * GetEditTicksPerSecond();
}

namespace {

// Whole hours, minutes and seconds of t at `perMinute` units a minute, and
// the units left over within the second.
void split(WideT t, WideT perMinute, int32_t& h, int32_t& m, int32_t& s, WideT& rest)
{
	if (perMinute <= 0) {
		h = m = s = 0;
		rest = 0;
		return;
	}
	const WideT hours = (t / 60) / perMinute;
	const WideT minutes = (t / perMinute) % 60;
	const WideT seconds = (t * 60 / perMinute) % 60;
	rest = t - (hours * 3600 + minutes * 60 + seconds) * perMinute / 60;
	h = (int32_t)hours;
	m = (int32_t)minutes;
	s = (int32_t)seconds;
}

std::string format(const char* szFormat, int32_t a, int32_t b, int32_t c, int32_t d)
{
	char sz[64];
	std::snprintf(sz, sizeof(sz), szFormat, a, b, c, d);
	return sz;
}

}

void TimeBase::SplitTime(int32_t i32Ticks, int32_t& i32Hours, int32_t& i32Minutes, int32_t& i32Seconds,
	int32_t& i32EditTicks) const
{
	WideT rest;
	split(i32Ticks, ticks_per_minute(m_i32BeatsPerMinute, m_i32QuarterNotesPerBeat), i32Hours, i32Minutes,
		i32Seconds, rest);
	const int32_t k = GetTicksPerEditTick();
	i32EditTicks = k ? (int32_t)(rest / k) : 0;
}

void TimeBase::SplitEditTime(int32_t i32EditTicks, int32_t& i32Hours, int32_t& i32Minutes, int32_t& i32Seconds,
	int32_t& i32Rest) const
{
	WideT rest;
	split(i32EditTicks, edit_ticks_per_minute(*this), i32Hours, i32Minutes, i32Seconds, rest);
	i32Rest = (int32_t)rest;
}

std::string TimeBase::FormatTime(int32_t i32Ticks) const
{
	int32_t h, m, s, f;
	SplitTime(i32Ticks, h, m, s, f);
	return format("%d:%02d:%02d:%02d", h, m, s, f);
}

std::string TimeBase::FormatEditTime(int32_t i32EditTicks) const
{
	int32_t h, m, s, f;
	SplitEditTime(i32EditTicks, h, m, s, f);
	return format("%d:%02d:%02d:%02d", h, m, s, f);
}

std::string TimeBase::FormatDuration(int32_t i32Ticks) const
{
	int32_t h, m, s, f;
	SplitTime(i32Ticks, h, m, s, f);
	return format("%d:%02d:%02d", h, m, s, 0);
}

std::string TimeBase::FormatRulerLabel(int32_t i32EditTicks) const
{
	int32_t h, m, s, f;
	SplitEditTime(i32EditTicks, h, m, s, f);
	h = abs_i32(h);
	m = abs_i32(m);
	s = abs_i32(s);
	if (h != 0)
		return format("%d:%02d:%02d", h, m, s, 0);
	if (m != 0)
		return format("%d:%02d", m, s, 0, 0);
	return format("%d", s, 0, 0, 0);
}

int32_t TimeBase::ParseTimeString(const char* szText, bool bWithFrame) const
{
	if (!szText)
		return 0;

	// Runs of ':' separate, as strtok would split; a fifth piece is not read.
	int32_t aPieces[4];
	int32_t n = 0;
	const char* sz = szText;
	while (n < 4) {
		while (*sz == ':')
			sz++;
		if (!*sz)
			break;
		const char* szEnd = sz;
		while (*szEnd && *szEnd != ':')
			szEnd++;
		aPieces[n++] = read_int(sz, szEnd);
		sz = szEnd;
	}

	if (bWithFrame) {
		const WideT x = edit_ticks_per_minute(*this);
		const int32_t k = GetTicksPerEditTick();
		if (x <= 0 || k == 0)
			return 0;
		WideT seconds;
		switch (n) {
		case 2:
			seconds = aPieces[0];
			break;
		case 3:
			seconds = (WideT)aPieces[1] + (WideT)60 * aPieces[0];
			break;
		case 4:
			seconds = (WideT)aPieces[2] + (WideT)60 * aPieces[1] + (WideT)3600 * aPieces[0];
			break;
		default:
			return 0;
		}
		WideT c = aPieces[n - 1] + x * seconds / 60;
		if (c > TIME_LIMIT)
			c = TIME_LIMIT;
		if (c < -TIME_LIMIT)
			c = -TIME_LIMIT;
		// The limit times 256 or 128 ticks lies outside 32 bits: keep the
		// result on the edit grid and inside the range.
		const WideT limit = kI32Max / k;
		if (c > limit)
			c = limit;
		if (c < -limit)
			c = -limit;
		return (int32_t)(c * k);
	}

	const WideT p = ticks_per_minute(m_i32BeatsPerMinute, m_i32QuarterNotesPerBeat);
	if (p <= 0)
		return 0;
	WideT seconds;
	switch (n) {
	case 1:
		seconds = aPieces[0];
		break;
	case 2:
		seconds = (WideT)60 * aPieces[0] + aPieces[1];
		break;
	case 3:
		seconds = (WideT)3600 * aPieces[0] + (WideT)60 * aPieces[1] + aPieces[2];
		break;
	default:
		return 0;
	}
	const WideT v = p * seconds;
	if (v > (WideT)60 * TIME_LIMIT)
		return TIME_LIMIT;
	if (v < -(WideT)60 * TIME_LIMIT)
		return -TIME_LIMIT;
	return (int32_t)(v / 60);
}
