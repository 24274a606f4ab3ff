/*
 * Makes Scene to Image, an image importable whose picture is a scene rendered into a device
 * buffer. SceneBufferPool is one process-wide object that instances made by the plain constructor
 * join and leave. When it is marked invalid, its update makes one buffer for each distinct
 * power-of-two scene size and gives each live instance the index of its size's entry. eval_state
 * renders the instance's scene into that buffer. When the buffer is already being drawn into
 * further up, shown by the pool's target stack, it uses a temp buffer of the instance's own
 * instead. bind_texture binds whichever buffer was drawn. A change of scene reference, alive state
 * or device marks the pool invalid, so the next update hands out buffers again.
 */
#include "app/SceneToImageImportC.h"

#include <algorithm>
#include <cstdio>

#include "app/CDocumentHost.h"
#include "app/CVilkoretDoc.h"
#include "app/DocumentClasses.h"
#include "app/SceneRender.h"
#include "sdk/ChunkLoop.h"
#include "sdk/DeviceContextC.h"
#include "sdk/EffectC.h"
#include "sdk/FileHandleC.h"
#include "sdk/GraphicsBufferC.h"
#include "sdk/GraphicsDeviceC.h"
#include "sdk/LoadC.h"
#include "sdk/PowerOfTwo.h"
#include "sdk/SaveC.h"
#include "sdk/SceneC.h"
#include "sdk/TextCut.h"
#include "sdk/ViewportInterfaceC.h"

namespace {

// Null when there is no device context or it has no graphics device.
GraphicsDeviceC* graphics_device(DeviceContextC* pDevice)
{
	if (!pDevice)
		return nullptr;
	return static_cast<GraphicsDeviceC*>(pDevice->find_interface_by_super(SUPERCLASS_GRAPHICSDEVICE));
}

// A new mode-1 buffer of the device, or null when it cannot be made.
GraphicsBufferC* make_buffer(GraphicsDeviceC* pDevice, int32_t i32Width, int32_t i32Height)
{
	// A buffer that fails init is released at once, so the caller gets a working buffer or null.
	GraphicsBufferC* pBuffer = pDevice->create_buffer();
	if (pBuffer && !pBuffer->init(GRAPHICSBUFFER_INIT_TEXTURE, i32Width, i32Height)) {
		pBuffer->release();
		pBuffer = nullptr;
	}
	return pBuffer;
}

}

// ---------------------------------------------------------------------------
// The pool

SceneBufferPool& SceneBufferPool::get()
{
	// Never destroyed: instances held by other static objects may still
	// leave it at exit.
	static SceneBufferPool* s_pPool = new SceneBufferPool;
	return *s_pPool;
}

void SceneBufferPool::add_instance(SceneToImageImportC* pInstance)
{
	// Adding twice keeps one entry; either way the pool rebuilds at the next update.
	if (std::find(m_rInstances.begin(), m_rInstances.end(), pInstance) == m_rInstances.end())
		m_rInstances.push_back(pInstance);
	m_bValid = false;
}

void SceneBufferPool::remove_instance(SceneToImageImportC* pInstance)
{
	m_rInstances.erase(std::remove(m_rInstances.begin(), m_rInstances.end(), pInstance), m_rInstances.end());
	// The last instance leaving frees every buffer at once; otherwise the next update drops sizes
	// no longer used.
	if (m_rInstances.empty())
		release_entries(m_rEntries);
	else
		m_bValid = false;
}

void SceneBufferPool::release_entries(std::vector<EntryS>& rEntries)
{
	for (EntryS& rEntry : rEntries)
		release_block(rEntry.m_pBuffer);
	rEntries.clear();
}

void SceneBufferPool::update(DeviceContextC* pDevice)
{
	if (m_bValid)
		return;
	// Marked valid before the rebuild; if there is no graphics device below, the pool stays valid
	// with no entries until something invalidates it.
	m_bValid = true;

	std::vector<EntryS> rNew;
	for (SceneToImageImportC* pInstance : m_rInstances) {
		// Instances that are not alive add no size.
		if (!pInstance->get_alive())
			continue;
		SceneC* pScene = pInstance->get_scene();
		if (!pScene) {
			pInstance->m_i32PoolIndex = -1;
			continue;
		}
		// Sizes go through nearest_power_of_two, so two scenes whose width and height round to the
		// same pair share one entry.
		const int32_t w = nearest_power_of_two(pScene->get_width());
		const int32_t h = nearest_power_of_two(pScene->get_height());
		auto it = std::find_if(rNew.begin(), rNew.end(),
			[w, h](const EntryS& rEntry) { return rEntry.m_i32Width == w && rEntry.m_i32Height == h; });
		if (it == rNew.end())
			it = rNew.insert(rNew.end(), EntryS{ nullptr, w, h });
		// The index is the entry's place in rNew, which becomes m_rEntries in the same order at
		// the end.
		pInstance->m_i32PoolIndex = (int32_t)(it - rNew.begin());
	}

	// Sizes still in use keep their buffers.
	for (EntryS& rEntry : rNew) {
		// A buffer of a size still wanted moves to the new entry and leaves m_rEntries, so only
		// sizes no longer used are released next.
		auto it = std::find_if(m_rEntries.begin(), m_rEntries.end(), [&rEntry](const EntryS& rOld) {
			return rOld.m_i32Width == rEntry.m_i32Width && rOld.m_i32Height == rEntry.m_i32Height;
		});
		if (it != m_rEntries.end()) {
			rEntry.m_pBuffer = it->m_pBuffer;
			m_rEntries.erase(it);
		}
	}
	release_entries(m_rEntries);

	GraphicsDeviceC* pGraphics = graphics_device(pDevice);
	// Without a graphics device no buffer can be made, and the kept buffers are released too.
	if (!pGraphics) {
		release_entries(rNew);
		return;
	}
	// Only new sizes get a buffer; one that cannot be made stays null, and eval_state draws
	// nothing for it.
	for (EntryS& rEntry : rNew) {
		if (!rEntry.m_pBuffer)
			rEntry.m_pBuffer = make_buffer(pGraphics, rEntry.m_i32Width, rEntry.m_i32Height);
	}
	m_rEntries.swap(rNew);
}

void SceneBufferPool::release_buffers()
{
	// The instances' temp buffers are freed as well, and the next update makes new buffers.
	release_entries(m_rEntries);
	for (SceneToImageImportC* pInstance : m_rInstances)
		pInstance->release_temp_buffer();
	m_bValid = false;
}

const SceneBufferPool::EntryS* SceneBufferPool::get_entry(int32_t i) const
{
	// An index of -1 (no scene), or any other index outside the list, gives null.
	if (i < 0 || i >= (int32_t)m_rEntries.size())
		return nullptr;
	return &m_rEntries[i];
}

bool SceneBufferPool::is_target(GraphicsBufferC* pBuffer) const
{
	// m_rTargets holds the buffers of renders in progress, pushed and popped by eval_state, so a
	// nested eval_state can tell its buffer is busy.
	return std::find(m_rTargets.begin(), m_rTargets.end(), pBuffer) != m_rTargets.end();
}

// ---------------------------------------------------------------------------
// The importable

SceneToImageImportC::SceneToImageImportC()
	: m_pSceneFile(nullptr), m_i32PoolIndex(-1), m_pTempBuffer(nullptr), m_i32TempWidth(0), m_i32TempHeight(0),
	  m_bUsesTempBuffer(false), m_bEvaluating(false)
{
	// Only this constructor joins the pool; the destructor leaves it only when there is no
	// snapshot source, which matches.
	SceneBufferPool::get().add_instance(this);
}

SceneToImageImportC::SceneToImageImportC(EditableC* pSource)
	: ImportableImageC(pSource), m_pSceneFile(nullptr), m_i32PoolIndex(-1), m_pTempBuffer(nullptr), m_i32TempWidth(0),
	  m_i32TempHeight(0), m_bUsesTempBuffer(false), m_bEvaluating(false)
{
}

SceneToImageImportC::~SceneToImageImportC()
{
	// The temp buffer is the instance's own and is freed for snapshots too.
	release_temp_buffer();
	if (!get_snapshot_source())
		SceneBufferPool::get().remove_instance(this);
}

DataBlockC* SceneToImageImportC::create()
{
	return new SceneToImageImportC;
}

EditableC* SceneToImageImportC::create(EditableC* pSource)
{
	return new SceneToImageImportC(pSource);
}

void SceneToImageImportC::set_alive(bool bAlive)
{
	ImportableImageC::set_alive(bAlive);
	// A file removed or brought back changes which sizes the pool needs.
	SceneBufferPool::get().invalidate();
}

void SceneToImageImportC::copy(EditableC* pSource)
{
	SceneToImageImportC* pOther = static_cast<SceneToImageImportC*>(pSource);
	// Copies the reference, the name and the pool index; buffers stay with each instance.
	m_pSceneFile = pOther->m_pSceneFile;
	m_sName = pOther->m_sName;
	m_i32PoolIndex = pOther->m_i32PoolIndex;
}

void SceneToImageImportC::restore(EditableC* pSource)
{
	copy(pSource);
	// Undoing a change of the scene brings back a reference whose size the
	// pool may no longer have.
	SceneBufferPool::get().invalidate();
}

uint32_t SceneToImageImportC::save(SaveC* pSave)
{
	pSave->begin_chunk(0x1000, 1);
	write_name(pSave, m_sName.c_str());
	// The scene is saved as its file's id, -1 for none.
	pSave->write_i32(m_pSceneFile ? m_pSceneFile->get_id() : -1);
	return pSave->end_chunk();
}

uint32_t SceneToImageImportC::load(LoadC* pLoad)
{
	return read_chunks(pLoad, [&](uint32_t ui32Id, uint32_t ui32Version) -> uint32_t {
		if (ui32Id != 0x1000 || ui32Version != 1)
			return pass_over_unknown(pLoad);
		char szName[256];
		int32_t i32Id = -1;
		// The name is read into 256 bytes, then the id; a failed read returns its code and leaves
		// the members as they were.
		uint32_t r = pLoad->read_str(szName, sizeof(szName));
		if (r == IO_OK)
			r = pLoad->read_i32(i32Id);
		if (r != IO_OK)
			return r;
		m_sName = szName;
		// The document points the reference at its file once the file list
		// has been read.
		m_pSceneFile = nullptr;
		// An id of -1 leaves the reference null.
		if (i32Id != -1)
			pLoad->add_file_handle_patch(&m_pSceneFile, i32Id);
		return IO_OK;
	});
}

const char* SceneToImageImportC::get_filename()
{
	return m_sName.c_str();
}

bool SceneToImageImportC::load_file(const char*, ImportInterfaceC*)
{
	return false;
}

bool SceneToImageImportC::create_file(ImportInterfaceC*)
{
	m_sName = "Scene to Image";
	return true;
}

bool SceneToImageImportC::prompt_properties(DeviceContextC* pDevice, TimeContextC*, ImportInterfaceC*)
{
	// With no active document the dialog gets a null file list.
	CVilkoretDoc* pDoc = GetActiveDoc();
	SceneToImagePropertiesS rProperties;
	rProperties.m_sName = m_sName;
	rProperties.m_pScene = m_pSceneFile;
	rProperties.m_pFileList = pDoc ? pDoc->GetFileList() : nullptr;
	if (!active_host()->EditSceneToImageProperties(rProperties))
		return false;
	m_sName = rProperties.m_sName;
	// set_scene_file marks the pool invalid, so the update just after gives this file a buffer of
	// its new size.
	set_scene_file(rProperties.m_pScene);
	SceneBufferPool::get().update(pDevice);
	return true;
}

bool SceneToImageImportC::has_properties()
{
	return true;
}

void SceneToImageImportC::initialize(uint32_t ui32Reason, DeviceContextC* pDevice, TimeContextC*)
{
	SceneBufferPool& rPool = SceneBufferPool::get();
	// Loading builds buffers for the references just read, and a ready device forces a rebuild
	// even when the pool counts itself valid.
	switch (ui32Reason) {
	case INIT_LOADED:
		rPool.update(pDevice);
		break;
	case INIT_DEVICE_RELEASE:
		// Buffers of a device that is going away are never used again.
		rPool.release_buffers();
		break;
	case INIT_DEVICE_READY:
		rPool.invalidate();
		rPool.update(pDevice);
		break;
	default:
		break;
	}
}

int32_t SceneToImageImportC::get_reference_file_count()
{
	// The one scene file, when set, is its only reference, which SceneCycleCheck follows.
	return m_pSceneFile ? 1 : 0;
}

FileHandleC* SceneToImageImportC::get_reference_file(int32_t i)
{
	return i == 0 ? m_pSceneFile : nullptr;
}

SuperClassIdC SceneToImageImportC::get_super_class_id()
{
	return SUPERCLASS_IMAGE_IMPORT;
}

ClassIdC SceneToImageImportC::get_class_id()
{
	return CLASS_SCENE_TO_IMAGE;
}

const char* SceneToImageImportC::get_class_name()
{
	return "Scene to Image";
}

const char* SceneToImageImportC::get_info()
{
	// One buffer shared by every Scene to Image file. Without a scene it is
	// emptied, so no other file's size shows.
	static char s_szInfo[256];
	SceneC* pScene = get_scene();
	if (pScene)
		snprintf(s_szInfo, sizeof(s_szInfo), "%d x %d", pScene->get_width(), pScene->get_height());
	else
		s_szInfo[0] = '\0';
	return s_szInfo;
}

void SceneToImageImportC::eval_state(int32_t i32Time, DeviceContextC* pDevice, TimeContextC* pTime)
{
	SceneBufferPool& rPool = SceneBufferPool::get();
	// The pool is brought up to date first, on a re-entrant call too.
	rPool.update(pDevice);
	// Reached again while its own scene draws: nothing is drawn into the buffer a second time.
	if (m_bEvaluating)
		return;

	SceneC* pScene = get_scene();
	const SceneBufferPool::EntryS* pEntry = rPool.get_entry(m_i32PoolIndex);
	GraphicsDeviceC* pGraphics = graphics_device(pDevice);
	if (!pScene || !pEntry || !pEntry->m_pBuffer || !pGraphics)
		return;

	// A buffer being drawn into further up (this file's picture is part of a
	// scene rendered into a file of the same size) is not drawn over.
	GraphicsBufferC* pBuffer = pEntry->m_pBuffer;
	const bool bInUse = rPool.is_target(pBuffer);
	// E.g. two files whose scenes round to the same size, one shown inside the other's scene: the
	// inner one finds the shared buffer on the target stack and renders into its temp buffer.
	if (bInUse)
		pBuffer = get_temp_buffer(pGraphics, pEntry->m_i32Width, pEntry->m_i32Height);
	// Tells bind_texture which buffer this frame drew into.
	m_bUsesTempBuffer = bInUse;
	if (!pBuffer)
		return;

	// The previous target is kept and set back on every return from here on.
	GraphicsBufferC* pPrevious = pGraphics->set_render_target(pBuffer);
	DeviceInterfaceC* pInterface = pGraphics->get_interface(&SUPERCLASS_VIEWPORT);
	// A buffer in state 1, or a device without a viewport, gets nothing drawn.
	if (pBuffer->get_state() == 1 || !pInterface) {
		pGraphics->set_render_target(pPrevious);
		return;
	}
	ViewportInterfaceC* pViewport = static_cast<ViewportInterfaceC*>(pInterface);
	const BBox2C rLayout = *pViewport->get_layout_rect();
	const BBox2C rVisible = *pViewport->get_visible_area();
	// The layout and visible area both become the scene's own rectangle from (0, 0) to its width
	// and height.
	const BBox2C rScene(Vector2C(0, 0), Vector2C((float)pScene->get_width(), (float)pScene->get_height()));
	pViewport->set_layout_rect(&rScene);
	pViewport->set_visible_area(&rScene);

	pGraphics->begin_frame();
	// 15: every buffer, as callers ask for a whole clear.
	pGraphics->clear(15, pScene->get_layout_color(), 1.0f, 0);
	pGraphics->push_state();

	// Pushed before render_scene, so any Scene to Image evaluated inside sees this buffer as busy,
	// and popped after it.
	rPool.push_target(pBuffer);
	// While set, bind_texture also refuses to bind this file's picture.
	m_bEvaluating = true;
	render_scene(pScene, i32Time, pDevice, pTime);
	m_bEvaluating = false;
	rPool.pop_target();

	// Set back in reverse order of the setup: viewport, state, frame, then target.
	pViewport->set_layout_rect(&rLayout);
	pViewport->set_visible_area(&rVisible);
	pGraphics->pop_state();
	pGraphics->end_frame();
	pGraphics->flush();
	pGraphics->set_render_target(pPrevious);
}

int32_t SceneToImageImportC::get_duration(TimeContextC* pTime)
{
	// get_scene returns null when there is no file, so m_pSceneFile is not null when it is used
	// here.
	ImportableC* pScene = get_scene() ? m_pSceneFile->get_importable() : nullptr;
	return pScene ? pScene->get_duration(pTime) : 0;
}

float SceneToImageImportC::get_start_label(TimeContextC*)
{
	return 0.0f;
}

float SceneToImageImportC::get_end_label(TimeContextC* pTime)
{
	// The scene file's own label: its duration in edit steps.
	ImportableC* pScene = get_scene() ? m_pSceneFile->get_importable() : nullptr;
	return pScene ? pScene->get_end_label(pTime) : 0.0f;
}

ClassIdC SceneToImageImportC::get_default_effect()
{
	// A dropped image makes Alpha Treshold, the shipped effect that shows any
	// image.
	return CLASS_ALPHA_TRESHOLD;
}

bool SceneToImageImportC::equals(ImportableC*)
{
	return false;
}

float SceneToImageImportC::get_width()
{
	SceneC* pScene = get_scene();
	// The scene's own size, not the rounded size of its buffer; 0 without a scene.
	return pScene ? (float)pScene->get_width() : 0.0f;
}

float SceneToImageImportC::get_height()
{
	SceneC* pScene = get_scene();
	return pScene ? (float)pScene->get_height() : 0.0f;
}

int32_t SceneToImageImportC::get_data_width()
{
	// Returns no pixel data in memory; the picture is used through bind_texture.
	return 0;
}

int32_t SceneToImageImportC::get_data_height()
{
	return 0;
}

int32_t SceneToImageImportC::get_data_pitch()
{
	return 0;
}

int32_t SceneToImageImportC::get_data_bpp()
{
	return 0;
}

uint8_t* SceneToImageImportC::get_data()
{
	return nullptr;
}

void SceneToImageImportC::bind_texture(DeviceInterfaceC* pDevice, uint32_t ui32Flags)
{
	// Its own picture is not finished while its scene is still drawing.
	if (m_bEvaluating || !pDevice || pDevice->get_super_class_id() != SUPERCLASS_GRAPHICSDEVICE)
		return;
	GraphicsBufferC* pBuffer = nullptr;
	// Binds the same buffer eval_state last drew into.
	if (m_bUsesTempBuffer) {
		pBuffer = m_pTempBuffer;
	} else if (const SceneBufferPool::EntryS* pEntry = SceneBufferPool::get().get_entry(m_i32PoolIndex)) {
		pBuffer = pEntry->m_pBuffer;
	}
	if (pBuffer)
		pBuffer->bind_texture(static_cast<GraphicsDeviceC*>(pDevice), ui32Flags);
}

void SceneToImageImportC::set_scene_file(FileHandleC* pFile)
{
	m_pSceneFile = pFile;
	// A new scene may need another size, so the pool rebuilds at the next update.
	SceneBufferPool::get().invalidate();
}

SceneC* SceneToImageImportC::get_scene() const
{
	// Null when there is no file or scene_of finds no scene in its importable.
	return m_pSceneFile ? scene_of(m_pSceneFile->get_importable()) : nullptr;
}

void SceneToImageImportC::release_temp_buffer()
{
	release_block(m_pTempBuffer);
	// The stored size is not reset; get_temp_buffer sets it each time it makes a buffer.
	m_pTempBuffer = nullptr;
	m_bUsesTempBuffer = false;
}

GraphicsBufferC* SceneToImageImportC::get_temp_buffer(GraphicsDeviceC* pDevice, int32_t i32Width, int32_t i32Height)
{
	// Kept between frames: a file shown inside another of its size is drawn
	// this way every frame.
	if (m_pTempBuffer && (m_i32TempWidth != i32Width || m_i32TempHeight != i32Height))
		release_temp_buffer();
	if (!m_pTempBuffer) {
		m_pTempBuffer = make_buffer(pDevice, i32Width, i32Height);
		m_i32TempWidth = i32Width;
		m_i32TempHeight = i32Height;
	}
	return m_pTempBuffer;
}
