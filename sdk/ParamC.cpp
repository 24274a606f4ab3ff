/*
 * Implements what every parameter shares: its flags, name and gizmo and the controller it owns,
 * plus helpers the concrete parameter classes call to copy, save, load and key their values. A
 * parameter built as a snapshot shares its source's controller, so the destructor and
 * replace_controller release the controller only when there is no snapshot source. save_base
 * writes the flags and expanded height followed by the controller's chunks. load_base reads them
 * back into whatever controller the parameter already holds. set_key_values files its edits under
 * the undo record in m_pUndo.
 */
#include "sdk/ParamC.h"

#include "sdk/ControllerC.h"
#include "sdk/FloatKeyC.h"
#include "sdk/GizmoC.h"
#include "sdk/LoadC.h"
#include "sdk/SaveC.h"

ParamC::ParamC()
	: m_i32Id(0), m_i32Style(0), m_i32Flags(ITEM_PARAM), m_i32ExpandedHeight(DEFAULT_EXPANDED_HEIGHT),
	  m_pController(nullptr), m_pGizmo(nullptr)
{
}

ParamC::ParamC(EditableC* pSnapshotSource)
	: EditableC(pSnapshotSource), m_i32Id(0), m_i32Style(0), m_i32Flags(ITEM_PARAM),
	  m_i32ExpandedHeight(DEFAULT_EXPANDED_HEIGHT), m_pController(nullptr), m_pGizmo(nullptr)
{
}

ParamC::ParamC(GizmoC* pGizmo, const char* szName, int32_t i32Id, int32_t i32Style, bool bAnimatable)
	: m_i32Id(i32Id), m_i32Style(i32Style), m_i32Flags(ITEM_PARAM | (bAnimatable ? PARAM_ANIMATABLE : 0)),
	  m_i32ExpandedHeight(DEFAULT_EXPANDED_HEIGHT), m_pController(nullptr), m_sName(szName ? szName : ""),
	  m_pGizmo(pGizmo)
{
}

ParamC::~ParamC()
{
	// A snapshot shares its source's controller.
	if (!get_snapshot_source())
		release_block(m_pController);
}

void ParamC::set_flags(int32_t i32Flags)
{
	m_i32Flags = i32Flags;
}

void ParamC::add_flags(int32_t i32Flags)
{
	m_i32Flags |= i32Flags;
}

void ParamC::clear_flags(int32_t i32Flags)
{
	m_i32Flags &= ~i32Flags;
}

void ParamC::toggle_flags(int32_t i32Flags)
{
	m_i32Flags ^= i32Flags;
}

int32_t ParamC::get_flags() const
{
	return m_i32Flags;
}

void ParamC::set_expanded_height(int32_t i32Height)
{
	// For example, 0 and -5 both become 1.
	m_i32ExpandedHeight = i32Height > 0 ? i32Height : 1;
}

int32_t ParamC::get_expanded_height() const
{
	return m_i32ExpandedHeight;
}

void ParamC::set_name(const char* szName)
{
	m_sName = szName ? szName : "";
}

const char* ParamC::get_name() const
{
	return m_sName.c_str();
}

void ParamC::set_gizmo(GizmoC* pGizmo)
{
	m_pGizmo = pGizmo;
}

GizmoC* ParamC::get_gizmo() const
{
	return m_pGizmo;
}

void ParamC::set_up(GizmoC* pGizmo, const char* szName, int32_t i32Id, int32_t i32Style, bool bAnimatable)
{
	m_pGizmo = pGizmo;
	m_sName = szName ? szName : "";
	m_i32Id = i32Id;
	m_i32Style = i32Style;
	// Only adds the animatable flag; a false argument leaves the flags as they were.
	if (bAnimatable)
		m_i32Flags |= PARAM_ANIMATABLE;
}

void ParamC::copy_base(const ParamC* pSource)
{
	m_i32Id = pSource->m_i32Id;
	m_i32Style = pSource->m_i32Style;
	m_i32Flags = pSource->m_i32Flags;
	m_i32ExpandedHeight = pSource->m_i32ExpandedHeight;
	m_pGizmo = pSource->m_pGizmo;
	m_sName = pSource->m_sName;
}

void ParamC::copy_controller(const ParamC* pSource)
{
	// When the source has no controller, this parameter ends up without one too, and its own
	// controller is released unless this is a snapshot.
	if (!pSource->m_pController) {
		replace_controller(nullptr);
		return;
	}
	// An existing controller is overwritten in place and keeps its pointer; otherwise a duplicate
	// is made and this parameter owns it.
	if (m_pController)
		m_pController->copy(pSource->m_pController);
	else
		m_pController = static_cast<ControllerC*>(pSource->m_pController->duplicate());
}

void ParamC::replace_controller(ControllerC* pController)
{
	// Without this check, setting the current controller again would release it and then keep the
	// released pointer.
	if (pController == m_pController)
		return;
	if (!get_snapshot_source())
		release_block(m_pController);
	m_pController = pController;
}

uint32_t ParamC::save_base(SaveC* pSave)
{
	// One chunk holds the flags, the height and, nested inside it, the controller's chunks;
	// end_chunk's result becomes the save's result.
	pSave->begin_chunk(0x1000, 1);
	pSave->write_u32((uint32_t)m_i32Flags);
	pSave->write_i32(m_i32ExpandedHeight);
	if (m_pController)
		m_pController->save(pSave);
	return pSave->end_chunk();
}

uint32_t ParamC::load_base(LoadC* pLoad)
{
	uint32_t ui32Flags = 0;
	int32_t i32Height = 0;
	uint32_t r = pLoad->read_u32(ui32Flags);
	// The height is read only when the flags were read; after any failure the members keep their
	// previous values.
	if (r == IO_OK)
		r = pLoad->read_i32(i32Height);
	if (r != IO_OK)
		return r;
	m_i32Flags = (int32_t)ui32Flags;
	// Later code divides by the row height.
	set_expanded_height(i32Height);
	// Only a controller already set on the parameter is loaded; none is created here.
	if (m_pController)
		return m_pController->load(pLoad);
	return IO_OK;
}

int32_t ParamC::notify_gizmo(int32_t i32Time)
{
	if (!m_pGizmo)
		return 0;
	return m_pGizmo->notify(m_i32Id, i32Time);
}

void ParamC::set_key_values(int32_t i32Time, const float* pValues)
{
	if (!m_pController)
		return;
	// The key is looked up before the edit begins, and a missing one is added inside the edit, so
	// the undo record holds the addition.
	KeyC* pKey = m_pController->get_key_at(i32Time);
	// begin_edit returns the record in force before it, and set_undo puts that record back once
	// the edit is done; the key does the same for its value.
	UndoC* pPrevious = m_pController->begin_edit(m_pUndo);
	if (!pKey)
		pKey = m_pController->add_key(i32Time);
	// A controller holds only keys of its type's class: value types have
	// float keys (a stored file type keeps file keys, which take no values).
	const int32_t i32Type = m_pController->get_type();
	if (pKey && i32Type >= ControllerC::TYPE_INT && i32Type <= ControllerC::TYPE_COLOR) {
		FloatKeyC* pFloatKey = static_cast<FloatKeyC*>(pKey);
		UndoC* pKeyPrevious = pFloatKey->begin_edit(m_pUndo);
		pFloatKey->set_value(pValues);
		pFloatKey->set_undo(pKeyPrevious);
	}
	// Tangents are recomputed after the value is set, while the controller's edit is still open.
	m_pController->compute_tangents();
	m_pController->set_undo(pPrevious);
}

bool ParamC::is_animated_with_keys() const
{
	// The animated flag is not enough on its own: an animated parameter whose controller has no
	// keys reports false.
	return (m_i32Flags & PARAM_ANIMATED) && m_pController && m_pController->get_key_count() > 0;
}
