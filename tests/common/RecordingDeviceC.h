/*
 * The device owns one DrawLogS and passes it by reference to its viewport and its GUI, so all
 * three append to a single list in the order the calls arrive. Tests then search that list with
 * count, find and has. The log is a member declared before the viewport and GUI, so it already
 * exists when they bind to it.
 */
#pragma once
// A graphics device that draws nothing and writes down every call it gets,
// in order, as text ("clear", "draw_rect 0 0 10 10", ...). Its viewport
// converts pixels to layout units with a fixed number of units per pixel
// from the corner of the visible area, y growing upwards, and keeps the
// size it is given. Live instances are counted.
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "common/StubDevices.h"

struct DrawLogS
{
	std::vector<std::string> m_rCalls;

	void add(const char* szCall) { m_rCalls.push_back(szCall); }
	// Each value gets a leading space and %g, so add("draw_rect", {0, 0, 10, 10}) gives "draw_rect
	// 0 0 10 10", and 0.5f prints as "0.5".
	void add(const char* szCall, std::initializer_list<float> rValues)
	{
		std::string s = szCall;
		char szValue[32];
		for (float f : rValues) {
			std::snprintf(szValue, sizeof(szValue), " %g", (double)f);
			s += szValue;
		}
		m_rCalls.push_back(s);
	}
	// Calls whose text begins with the prefix.
	int count(const char* szPrefix) const
	{
		int n = 0;
		for (const std::string& s : m_rCalls)
			n += s.compare(0, std::char_traits<char>::length(szPrefix), szPrefix) == 0;
		return n;
	}
	// The index of the first call beginning with the prefix at or after i, or -1.
	int find(const char* szPrefix, int i = 0) const
	{
		// A start at or past the end returns -1 at once; passing the last found index plus one
		// gives the next match.
		for (; i < (int)m_rCalls.size(); i++) {
			if (m_rCalls[i].compare(0, std::char_traits<char>::length(szPrefix), szPrefix) == 0)
				return i;
		}
		return -1;
	}
	bool has(const std::string& sCall) const
	{
		// Only a whole-text match counts, values included, e.g. "set_point_size 2".
		for (const std::string& s : m_rCalls) {
			if (s == sCall)
				return true;
		}
		return false;
	}
};

class RecordingViewportC : public StubViewportC
{
public:
	explicit RecordingViewportC(DrawLogS& rLog) : m_rLog(rLog) {}

	void set_visible_area(const BBox2C* pBox) override
	{
		StubViewportC::set_visible_area(pBox);
		// The base class stores the area first, then the call is logged with min x, min y, max x,
		// max y.
		m_rLog.add("set_visible_area", { pBox->min.x, pBox->min.y, pBox->max.x, pBox->max.y });
	}
	void set_layout_rect(const BBox2C* pBox) override
	{
		StubViewportC::set_layout_rect(pBox);
		m_rLog.add("set_layout_rect", { pBox->min.x, pBox->min.y, pBox->max.x, pBox->max.y });
	}
	// The same scale on both axes; at the default of 1, one pixel is one layout unit. Tests may
	// change m_fUnitsPerPixel.
	float units_x() const override { return m_fUnitsPerPixel; }
	float units_y() const override { return m_fUnitsPerPixel; }

	// A reference to the device's log, so this viewport must not outlive the log it was built
	// with.
	DrawLogS& m_rLog;
	float m_fUnitsPerPixel = 1;
};

class RecordingGuiC : public StubGuiC
{
public:
	explicit RecordingGuiC(DrawLogS& rLog) : m_rLog(rLog) {}

	void fill_layout_rect(const ColorC* c) override
	{
		m_rLog.add("fill_layout_rect", { c->m_fR, c->m_fG, c->m_fB, c->m_fA });
	}
	void begin_draw() override { m_rLog.add("begin_draw"); }
	void end_draw() override { m_rLog.add("end_draw"); }
	void draw_text(const Vector2C* p, const char* szText) override
	{
		// The text becomes part of the call name, so a prefix such as "draw_text Intro" finds it,
		// followed by the position.
		m_rLog.add((std::string("draw_text ") + szText).c_str(), { p->x, p->y });
	}
	void set_color(const ColorC* c) override { m_rLog.add("set_color", { c->m_fR, c->m_fG, c->m_fB, c->m_fA }); }
	void set_point_size(float f) override { m_rLog.add("set_point_size", { f }); }
	void draw_line(const Vector2C* a, const Vector2C* b) override { m_rLog.add("draw_line", { a->x, a->y, b->x, b->y }); }
	void draw_point(const Vector2C* p) override { m_rLog.add("draw_point", { p->x, p->y }); }
	void draw_grid(float w, float h, float s) override { m_rLog.add("draw_grid", { w, h, s }); }
	void draw_selection_rect(const Vector2C* a, const Vector2C* b) override
	{
		m_rLog.add("draw_selection_rect", { a->x, a->y, b->x, b->y });
	}
	void draw_rect(const Vector2C* a, const Vector2C* b) override { m_rLog.add("draw_rect", { a->x, a->y, b->x, b->y }); }
	void draw_circle(const Vector2C* c, float r) override { m_rLog.add("draw_circle", { c->x, c->y, r }); }

	DrawLogS& m_rLog;
};

class RecordingDeviceC : public StubGraphicsDeviceC
{
public:
	// The counter goes up in the constructor and down in the destructor. It is returned by
	// reference, so tests can read it or reset it.
	static int& live()
	{
		static int s_iLive = 0;
		return s_iLive;
	}

	RecordingDeviceC() : m_rViewport(m_rLog), m_rGui(m_rLog) { live()++; }
	~RecordingDeviceC() override { live()--; }

	DataBlockC* create() override { return new RecordingDeviceC; }
	DeviceInterfaceC* get_interface(const SuperClassIdC* pSuper) override { return pick(pSuper, &m_rViewport, &m_rGui); }
	void flush() override { m_rLog.add("flush"); }
	void activate() override { m_rLog.add("activate"); }
	void clear(uint8_t ui8Flags, const ColorC* c, float fDepth, int32_t i32Stencil) override
	{
		// The flags and stencil are cast to float so that they share the %g formatting; flags 3
		// appear as "3".
		m_rLog.add("clear", { (float)ui8Flags, c->m_fR, c->m_fG, c->m_fB, c->m_fA, fDepth, (float)i32Stencil });
	}
	void begin_frame() override { m_rLog.add("begin_frame"); }
	void end_frame() override { m_rLog.add("end_frame"); }
	void push_state() override { m_rLog.add("push_state"); }
	void pop_state() override { m_rLog.add("pop_state"); }
	void set_size(int32_t i32X, int32_t i32Y, int32_t i32Width, int32_t i32Height) override
	{
		m_rLog.add("set_size", { (float)i32X, (float)i32Y, (float)i32Width, (float)i32Height });
		// The size is logged first, then handed to the viewport, so later conversions use it.
		m_rViewport.set_viewport(i32X, i32Y, i32Width, i32Height);
	}

	// Members are built in declaration order, so this log is constructed before the viewport and
	// GUI take references to it.
	DrawLogS m_rLog;
	RecordingViewportC m_rViewport;
	RecordingGuiC m_rGui;
};
