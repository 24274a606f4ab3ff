#pragma once
#include <string>

#include <wx/font.h>

#include "ui/dock/CSizingControlBar.h"

class CRollupCtrl;
class EffectC;

// A docking bar whose caption band names the scene, layer and effect being
// edited, over a rollup control that fills the rest.
class CPathBar : public CSizingControlBarG
{
public:
	enum { ID_ROLLUP = 61237, CAPTION_HEIGHT = 20 };

	CPathBar();

	using CSizingControlBarG::Create;

	bool Create(const wxString& sTitle, wxWindow* pParent, const wxSize& rDefaultSize, bool bWithGripper,
		int32_t i32Id, uint32_t ui32Style) override;

	void SetEffect(EffectC* pEffect);
	EffectC* GetEffect() const { return m_pEffect; }
	CRollupCtrl* GetRollup() const { return m_pRollup; }
	// "scene / layer / effect", or "---" with no effect.
	std::string CaptionText() const;
	void RenderCaption(wxDC& dc);

private:
	void OnClientSize(wxSizeEvent& rEvent);
	void OnClientPaint(wxPaintEvent& rEvent);

	wxFont m_rBold;
	wxFont m_rNormal;
	EffectC* m_pEffect = nullptr;
	CRollupCtrl* m_pRollup = nullptr;
};
