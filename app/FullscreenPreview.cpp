/*
 * Runs the full-screen preview loop. The device goes full screen and playback starts; then each
 * pass either handles one waiting event or draws one frame at the play clock's time. After the
 * loop, playback stops, the events are released and the device is switched back to windowed.
 */
#include "app/FullscreenPreview.h"

#include "app/CDocumentHost.h"
#include "app/CVilkoretDoc.h"
#include "app/SceneRender.h"
#include "sdk/GraphicsDeviceC.h"
#include "sdk/SceneC.h"
#include "sdk/TimeContextC.h"

PreviewEvents::~PreviewEvents()
{
}

int RunFullscreenPreview(CVilkoretDoc* pDoc, int32_t i32Start, int32_t i32End, bool bStopAtEnd, int32_t i32Depth,
	PreviewEvents& rEvents)
{
	if (!pDoc)
		return 0;
	SceneC* pScene = pDoc->GetCurrentScene();
	GraphicsDeviceC* pDevice = pDoc->GetGraphicsDevice();
	if (!pScene || !pDevice)
		return 0;
	if (!pDevice->set_fullscreen(pDoc->GetLayoutWidth(), pDoc->GetLayoutHeight(), i32Depth))
		return pDoc->GetHost()->MessageBox("Could not set the graphics device to fullscreen.\r\nCannot preview.",
			"Error!", wxOK);

	TimeContextC rTime(pScene->get_bpm(), pScene->get_quarter_notes_per_beat(), pScene->get_edit_accuracy());
	// The end is turned from edit ticks into play-clock units in 64 bits, so a large end times the
	// factor cannot overflow.
	const int64_t i64End = (int64_t)i32End * pDoc->GetTicksPerEditTick();
	rEvents.Begin(pDevice);
	pDoc->StartPlayback(i32Start);
	for (int32_t i32Frame = 0;; ) {
		// Events come first and a frame is drawn only when none waits, so an end request is seen
		// before the next frame.
		if (rEvents.DispatchOne()) {
			if (rEvents.EndRequested())
				break;
			continue;
		}
		int64_t t = pDoc->GetPlayTime();
		if (t > i64End) {
			if (bStopAtEnd)
				break;
			pDoc->SeekPlayback(0);
			t = 0;
		}
		rTime.set_frame_id(i32Frame++);
		pDevice->activate();
		pDevice->begin_frame();
		pDevice->clear(15, pScene->get_layout_color(), 1.0f, 0);
		pDevice->push_state();
		render_scene(pScene, (int32_t)t, pDoc->GetDeviceContext(), &rTime);
		pDevice->pop_state();
		pDevice->end_frame();
		pDevice->flush();
	}
	pDoc->StopPlayback();
	rEvents.End();
	return pDevice->set_windowed() ? 1 : 0;
}
