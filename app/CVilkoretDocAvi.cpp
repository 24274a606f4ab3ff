// The document's exports: the AVI video of the main scene and the ASCII
// export's hook.
#include <algorithm>
#include <vector>

#include "app/CAviFileWriter.h"
#include "app/CDocumentHost.h"
#include "app/CVilkoretDoc.h"
#include "app/ExportFrameTimes.h"
#include "app/ProgressIndicator.h"
#include "app/SceneRender.h"
#include "sdk/GraphicsBufferC.h"
#include "sdk/GraphicsDeviceC.h"
#include "sdk/SceneC.h"
#include "sdk/TimeContextC.h"
#include "sdk/ViewportInterfaceC.h"

namespace {

// The rendered picture, bottom-up RGB rows of the buffer's width, as the
// writer's bottom-up BGR frame: the frame's size is the picture's rounded
// down, so its middle is kept, each row from one rendered row.
void to_frame(const std::vector<uint8_t>& rPicture, int32_t i32Width, int32_t i32Height,
	const AviBitmapHeaderS& rHeader, std::vector<uint8_t>& rFrame)
{
	// The frame is cut from the middle of the picture. For example, a 642-pixel-wide picture with
	// a 640-pixel frame gives i32Left 1, which drops one column on each side. The frame must not
	// be larger than the picture.
	const int32_t i32Left = (i32Width - rHeader.m_i32Width) / 2;
	const int32_t i32Bottom = (i32Height - rHeader.m_i32Height) / 2;
	for (int32_t y = 0; y < rHeader.m_i32Height; y++) {
		const uint8_t* pIn = &rPicture[(((size_t)(y + i32Bottom) * i32Width) + i32Left) * 3];
		uint8_t* pOut = &rFrame[(size_t)y * rHeader.m_i32Width * 3];
		for (int32_t x = 0; x < rHeader.m_i32Width; x++, pIn += 3, pOut += 3) {
			// The red and blue bytes are swapped for the writer's BGR order.
			pOut[0] = pIn[2];
			pOut[1] = pIn[1];
			pOut[2] = pIn[0];
		}
	}
}

} // namespace

bool CVilkoretDoc::RenderToAvi(const char* szPath)
{
	std::unique_ptr<ProgressIndicator> pProgress = m_pHost->CreateProgress("Rendering", true);
	// The progress window stays hidden through the options dialog. A cancelled dialog returns
	// false before any buffer or file exists.
	pProgress->Hide();

	ExportAviS rOptions;
	rOptions.m_i32Width = GetLayoutWidth();
	rOptions.m_i32Height = GetLayoutHeight();
	rOptions.m_i32BeatsPerMinute = GetBeatsPerMinute();
	rOptions.m_i32EditAccuracy = GetEditAccuracy();
	rOptions.m_i32QuarterNotesPerBeat = GetQuarterNotesPerBeat();
	// The end is in ticks: the duration in edit ticks times the ticks per edit tick.
	rOptions.m_i32End = GetDuration() * GetTicksPerEditTick();
	if (!m_pHost->EditExportAvi(rOptions))
		return false;

	GraphicsDeviceC* pDevice = GetGraphicsDevice();
	GraphicsBufferC* pBuffer = pDevice ? pDevice->create_buffer() : nullptr;
	if (!pBuffer) {
		m_pHost->MessageBox("Unable to create buffer for rendering.", "Vilkoret", kErrorBox);
		return false;
	}
	DeviceInterfaceC* pInterface = nullptr;
	// A readback buffer of the chosen size, whose viewport interface is needed to render into it.
	if (pBuffer->init(GRAPHICSBUFFER_INIT_READBACK, rOptions.m_i32Width, rOptions.m_i32Height))
		pInterface = pBuffer->get_interface(&SUPERCLASS_VIEWPORT);
	if (!pInterface) {
		m_pHost->MessageBox("Unable to initialize buffer for rendering.", "Vilkoret", kErrorBox);
		pBuffer->release();
		return false;
	}
	ViewportInterfaceC* pViewport = static_cast<ViewportInterfaceC*>(pInterface);
	const BBox2C rLayout(Vector2C(0, 0), Vector2C((float)GetLayoutWidth(), (float)GetLayoutHeight()));
	pViewport->set_visible_area(&rLayout);
	pViewport->set_layout_rect(&rLayout);
	// The viewport's own reported size, not the requested one, sizes the AVI stream and the
	// picture buffer.
	const int32_t i32Width = pViewport->get_width();
	const int32_t i32Height = pViewport->get_height();

	CAviFileWriter rWriter(m_pHost);
	if (!rWriter.Open(szPath, i32Width, i32Height, rOptions.m_i32FramesPerSecond)) {
		// An Open failure returns before any frame, with the buffer released.
		pDevice->set_render_target(nullptr);
		pBuffer->release();
		return false;
	}

	std::vector<uint8_t> rPicture((size_t)i32Width * i32Height * 3);
	// The frame buffer takes the writer's image size from its header, which may be smaller than
	// the picture.
	std::vector<uint8_t> rFrame(rWriter.GetHeader().m_ui32SizeImage);
	TimeContextC rTime(GetBeatsPerMinute(), GetQuarterNotesPerBeat(), GetEditAccuracy());
	rTime.set_frame_id((int32_t)m_ui32FrameCounter);
	ExportFrameTimes rTimes(GetBeatsPerMinute(), GetQuarterNotesPerBeat(), rOptions.m_i32FramesPerSecond,
		rOptions.m_i32Start, rOptions.m_i32End);

	pProgress->Show();
	pProgress->GoModal();
	pProgress->SetRange(0, rTimes.GetProgressSteps(), 1);
	pProgress->SetText("Rendering...");

	SceneC* pScene = m_pMainScene;
	int32_t i32Time = 0;
	bool bWhole = true;
	// Frames follow ExportFrameTimes until the times run out, a write fails or the user cancels.
	while (bWhole && rTimes.Next(i32Time)) {
		// Each frame is rendered into the buffer, and the previous render target is restored after
		// the readback.
		GraphicsBufferC* pPrevious = pDevice->set_render_target(pBuffer);
		pDevice->begin_frame();
		pDevice->clear(15, pScene->get_layout_color(), 1.0f, 0);
		pDevice->push_state();
		// The main scene is rendered, not the current scene.
		render_scene(pScene, i32Time, m_pDeviceContext, &rTime);
		pDevice->pop_state();
		pDevice->end_frame();
		pDevice->flush();
		pBuffer->read_pixels(GRAPHICSBUFFER_FORMAT_RGB, rPicture.data());
		pDevice->set_render_target(pPrevious);

		to_frame(rPicture, i32Width, i32Height, rWriter.GetHeader(), rFrame);
		// The writer has told the user why it failed.
		bWhole = rWriter.WriteFrame(rFrame.data());
		if (bWhole) {
			pProgress->StepIt();
			pProgress->PeekAndPump(true);
			bWhole = !pProgress->IsCancelled();
		}
	}

	// Only a whole export takes the path's place: after a cancel or a
	// failure the file there, or its absence, is as it was.
	bool bWritten = false;
	if (bWhole)
		bWritten = rWriter.Close();
	else
		rWriter.Abort();
	pBuffer->release();
	return bWritten;
}

// The path is ignored.
bool CVilkoretDoc::ExportAscii(const char*)
{
	m_pHost->MessageBox("The ASCII export writes no file: nothing was exported.", "Export", wxOK | wxICON_INFORMATION);
	return false;
}
