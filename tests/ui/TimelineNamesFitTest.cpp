// The names in the timeline list at the stored widths' defaults: a user puts
// a shipped effect on a new layer, opens every row by its triangle and reads
// each layer, effect, gizmo and parameter name whole, measured in the font
// the list paints it with, before the value column.
#include <dlfcn.h>

#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <wx/uiaction.h>

#include "TimelineBarWindow.h"
#include "UiTestSupport.h"
#include "app/BuiltinClasses.h"
#include "sdk/GizmoC.h"
#include "sdk/PluginClassRegistryC.h"

namespace {

// A shipped effect plug-in, loaded as the program loads it and, as there,
// kept for the run: the document's effects and undo records outlive the test
// body.
PluginClass::ClassDescC* shipped_effect(const char* szPath)
{
	typedef PluginClass::ClassDescC* (*DescT)(int);
	void* pLibrary = dlopen(szPath, RTLD_NOW | RTLD_LOCAL);
	DescT pDesc = pLibrary ? reinterpret_cast<DescT>(dlsym(pLibrary, "_Z13get_classdesci")) : nullptr;
	return pDesc ? pDesc(0) : nullptr;
}

class TimelineNamesFit : public ViewDocTest
{
protected:
	// A new layer in front with a new effect of the class, as Create Layer
	// and Create Effect make them.
	void add_demo(PluginClass::ClassDescC* pDesc)
	{
		m_rRegistry.add_internal_class(pDesc);
		m_pDoc->AddNewLayer(0);
		LayerC* pLayer = scene()->get_layer(0);
		ASSERT_NE(pLayer, nullptr);
		const std::string sName = std::string("New ") + pDesc->get_name();
		ASSERT_NE(m_pDoc->AddNewEffect(pDesc->get_class_id(), sName.c_str(), pLayer, 0, nullptr), nullptr);
		m_pDoc->InvalidateRows();
		m_pDoc->UpdateRows();
	}

	// Opens every closed layer, effect and gizmo row by a click on its
	// triangle, top to bottom; false when a click changed nothing.
	bool expand_all(CTimelineBar* pBar)
	{
		wxUIActionSimulator rSim;
		wxWindow* pClient = pBar->GetClientWindow();
		for (;;) {
			m_pDoc->UpdateRows();
			int32_t iClosed = -1;
			for (int32_t i = 0; i < m_pDoc->GetRowCount() && iClosed < 0; i++) {
				const TimelineRow& r = *m_pDoc->GetRow(i);
				if (!r.is_param_row() && !(r.m_ui32Flags & ITEM_EXPANDED))
					iClosed = i;
			}
			if (iClosed < 0)
				return true;
			const TimelineRow r = *m_pDoc->GetRow(iClosed);
			const int32_t i32Rows = m_pDoc->GetRowCount();
			const PaintRect& L = pBar->GetGeometry().m_rList;
			// A row under the list's bottom is scrolled up to its top first.
			if (L.top + 1 + r.m_i32Top - pBar->GetVScrollPos() + 16 >= L.bottom) {
				pBar->SetVScrollPos(r.m_i32Top);
				pBar->GetClientWindow()->Refresh();
				pBar->GetClientWindow()->Update();
			}
			const wxPoint rAt(r.m_i32Indent + 30, L.top + 1 + r.m_i32Top - pBar->GetVScrollPos() + 8);
			if (rAt.y >= L.bottom)
				return false;
			rSim.MouseMove(pClient->ClientToScreen(rAt));
			rSim.MouseClick();
			if (!PumpUntil([&] {
					m_pDoc->UpdateRows();
					return m_pDoc->GetRowCount() > i32Rows;
				}))
				return false;
		}
	}
};

}

TEST_F(TimelineNamesFit, ShippedEffectsRowsReadWholeAtTheDefaultWidths)
{
	struct Case
	{
		const char* m_szEffect;
		PluginClass::ClassDescC* m_pDesc;
		std::vector<const char*> m_rNames;  // some the rows must show
	};
	const Case aCases[] = {
		{ "Alpha Treshold", shipped_effect(VK_TEST_PELKAST),
			{ "New Layer", "New Alpha Treshold", "Transform", "Attributes", "Position", "Scale", "Fill Color",
				"Render mode", "Filter mode", "Treshold", "Image" } },
		{ "Image Glow", shipped_effect(VK_TEST_SORVANE),
			{ "New Image Glow", "Sample Count", "Randomness", "Glow Size", "Render Mode", "Color", "Image" } },
		{ "Scene Effect", &scene_effect_desc(), { "New Scene Effect", "Transform", "Scene", "Clear Layout" } },
	};
	for (const Case& c : aCases) {
		SCOPED_TRACE(c.m_szEffect);
		ASSERT_NE(c.m_pDesc, nullptr);
		// The layers of the cases before stay, closed.
		for (int32_t i = 0; i < scene()->get_layer_count(); i++)
			scene()->get_layer(i)->clear_flags(ITEM_EXPANDED);
		add_demo(c.m_pDesc);
		// A fresh bar reads the default widths from the empty settings.
		TimelineBarWindow rWindow;
		ASSERT_NE(rWindow.m_pBar, nullptr);
		ASSERT_TRUE(rWindow.m_bShown);
		CTimelineBar* pBar = rWindow.m_pBar;
		EXPECT_EQ(pBar->GetValueWidth(), 150);
		ASSERT_TRUE(expand_all(pBar));

		const std::vector<PaintedName> r = PaintedRowNames(pBar, m_pDoc.get());
		// Every row's name is painted once.
		EXPECT_EQ((int32_t)r.size(), m_pDoc->GetRowCount());
		std::set<std::string> rSeen;
		for (const PaintedName& n : r) {
			rSeen.insert(n.m_sText);
			EXPECT_LE(n.m_iTextRight, n.m_iCellRight) << '"' << n.m_sText << "\" is cut";
		}
		for (const char* sz : c.m_rNames)
			EXPECT_EQ(rSeen.count(sz), 1u) << sz;
	}
}
