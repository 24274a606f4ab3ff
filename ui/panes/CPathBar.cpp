/*
 * A docking bar whose client window holds a caption band of CAPTION_HEIGHT pixels, painted here,
 * over a rollup control filling the rest. Create builds the base bar, places the rollup below the
 * band and hooks the client's size and paint events. SetEffect only stores the effect and
 * repaints; the caption text is computed at paint time from the effect's layer and scene.
 */
#include "ui/panes/CPathBar.h"

#include <algorithm>

#include <wx/dcbuffer.h>
#include <wx/settings.h>

#include "sdk/EffectC.h"
#include "sdk/LayerC.h"
#include "sdk/SceneC.h"
#include "ui/panes/CRollupCtrl.h"

namespace {

// A null name becomes an empty string, so string concatenation never receives null.
const char* name_or_empty(const char* szName)
{
	return szName ? szName : "";
}

}

// Both fonts are 14 pixels high: the bold one goes to the rollup, the normal one to the caption.
CPathBar::CPathBar()
	: m_rBold(wxFontInfo(wxSize(0, 14)).FaceName("arial").Bold()),
	  m_rNormal(wxFontInfo(wxSize(0, 14)).FaceName("arial"))
{
}

bool CPathBar::Create(const wxString& sTitle, wxWindow* pParent, const wxSize& rDefaultSize, bool bWithGripper,
	int32_t i32Id, uint32_t ui32Style)
{
	if (!CSizingControlBarG::Create(sTitle, pParent, rDefaultSize, bWithGripper, i32Id, ui32Style))
		return false;
	wxWindow* pClient = GetClientWindow();
	pClient->SetBackgroundStyle(wxBG_STYLE_PAINT);
	m_pRollup = new CRollupCtrl;
	const wxSize rSize = pClient->GetClientSize();
	// The height is clamped at 0 when the client is shorter than the band. On failure the rollup
	// is deleted, so GetRollup stays null.
	if (!m_pRollup->Create(wxBORDER_STATIC, wxRect(0, CAPTION_HEIGHT, rSize.x, std::max(0, rSize.y - CAPTION_HEIGHT)),
			pClient, ID_ROLLUP)) {
		delete m_pRollup;
		m_pRollup = nullptr;
		return false;
	}
	m_pRollup->SetFont(m_rBold);
	pClient->Bind(wxEVT_SIZE, &CPathBar::OnClientSize, this);
	pClient->Bind(wxEVT_PAINT, &CPathBar::OnClientPaint, this);
	return true;
}

void CPathBar::SetEffect(EffectC* pEffect)
{
	m_pEffect = pEffect;
	if (GetClientWindow())
		GetClientWindow()->Refresh();
}

// Missing parts become empty. An effect without a layer gives " /  / " followed by its name.
std::string CPathBar::CaptionText() const
{
	if (!m_pEffect)
		return "---";
	LayerC* pLayer = m_pEffect->get_layer();
	SceneC* pScene = pLayer ? pLayer->get_scene() : nullptr;
	return std::string(pScene ? name_or_empty(pScene->get_name()) : "") + " / "
		+ (pLayer ? name_or_empty(pLayer->get_name()) : "") + " / " + name_or_empty(m_pEffect->get_name());
}

// Paints only the band; the rollup is a child window and paints itself. The transparent background
// mode keeps the text from painting a box behind it.
void CPathBar::RenderCaption(wxDC& dc)
{
	const wxSize rSize = GetClientWindow()->GetClientSize();
	dc.SetPen(*wxTRANSPARENT_PEN);
	dc.SetBrush(wxBrush(wxSystemSettings::GetColour(wxSYS_COLOUR_BTNFACE)));
	dc.DrawRectangle(0, 0, rSize.x, CAPTION_HEIGHT);
	dc.SetFont(m_rNormal);
	dc.SetTextForeground(wxSystemSettings::GetColour(wxSYS_COLOUR_BTNTEXT));
	dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
	dc.DrawText(wxString::FromUTF8(CaptionText().c_str()), 3, 2);
}

// Keeps the rollup under the band when the client window resizes.
void CPathBar::OnClientSize(wxSizeEvent& rEvent)
{
	const wxSize rSize = GetClientWindow()->GetClientSize();
	if (m_pRollup)
		m_pRollup->SetSize(0, CAPTION_HEIGHT, rSize.x, std::max(0, rSize.y - CAPTION_HEIGHT));
	rEvent.Skip();
}

// The client's background style was set to paint in Create, so it is not erased before this
// buffered paint.
void CPathBar::OnClientPaint(wxPaintEvent&)
{
	wxAutoBufferedPaintDC dc(GetClientWindow());
	RenderCaption(dc);
}
