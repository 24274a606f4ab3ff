/*
 * Opens an AVI file with libavformat, counts its streams and video streams, and decodes only the
 * first video stream with the decoder found for its codec id. Each decoded picture is converted to
 * packed RGB24 at its own size, so m_rLast ends as the last picture and m_rFirst keeps a copy of
 * the first. When the file won't open, the probe comes back with m_bOpened false and every other
 * field at its default.
 */
#pragma once
// Reads an AVI file back with libavformat and libavcodec: its streams, the
// video stream's size, rate and encoder, every frame decoded, and the
// first and last pictures as top-down RGB.
#include <cstdint>
#include <string>
#include <vector>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libswscale/swscale.h>
}

struct AviProbeS
{
	// True only when libavformat also read the stream info; if that step fails, the stream counts
	// and decoding still go ahead.
	bool m_bOpened = false;
	int m_iStreams = 0;
	int m_iVideoStreams = 0;
	std::string m_sCodec;
	int m_iWidth = 0;
	int m_iHeight = 0;
	// Stays 0/1 when there is no video stream.
	AVRational m_rRate{ 0, 1 };
	int m_iFrames = 0;
	std::vector<uint8_t> m_rFirst;
	std::vector<uint8_t> m_rLast;

	// The RGB of a pixel of a picture, x from the left, y from the top.
	uint32_t pixel(const std::vector<uint8_t>& rPicture, int x, int y) const
	{
		// Rows are packed at width times 3 bytes, as set for the scaler below; for a width of 4,
		// pixel (1, 2) starts at byte (2 * 4 + 1) * 3 = 27.
		const size_t i = ((size_t)y * m_iWidth + x) * 3;
		return (uint32_t)(rPicture[i] << 16 | rPicture[i + 1] << 8 | rPicture[i + 2]);
	}
};

inline AviProbeS probe_avi(const std::string& sPath)
{
	AviProbeS r;
	AVFormatContext* pFormat = nullptr;
	if (avformat_open_input(&pFormat, sPath.c_str(), nullptr, nullptr) < 0)
		return r;
	r.m_bOpened = avformat_find_stream_info(pFormat, nullptr) >= 0;
	r.m_iStreams = (int)pFormat->nb_streams;
	// Only the first video stream is decoded; any later ones are just counted.
	int iVideo = -1;
	for (unsigned i = 0; i < pFormat->nb_streams; i++)
		if (pFormat->streams[i]->codecpar->codec_type == AVMEDIA_TYPE_VIDEO) {
			r.m_iVideoStreams++;
			if (iVideo < 0)
				iVideo = (int)i;
		}
	const AVCodec* pCodec = nullptr;
	AVCodecContext* pContext = nullptr;
	if (iVideo >= 0) {
		AVStream* pStream = pFormat->streams[iVideo];
		// Uses r_frame_rate when the container gives no average rate (numerator 0).
		r.m_rRate = pStream->avg_frame_rate.num ? pStream->avg_frame_rate : pStream->r_frame_rate;
		pCodec = avcodec_find_decoder(pStream->codecpar->codec_id);
		if (pCodec) {
			r.m_sCodec = pCodec->name;
			pContext = avcodec_alloc_context3(pCodec);
			avcodec_parameters_to_context(pContext, pStream->codecpar);
			// If the decoder won't open, the context is freed and left null, so both decode loops
			// are skipped and m_iFrames stays 0, while the codec name and size are still filled
			// in.
			if (avcodec_open2(pContext, pCodec, nullptr) < 0)
				avcodec_free_context(&pContext);
		}
		r.m_iWidth = pStream->codecpar->width;
		r.m_iHeight = pStream->codecpar->height;
	}
	AVPacket* pPacket = av_packet_alloc();
	AVFrame* pFrame = av_frame_alloc();
	SwsContext* pScaler = nullptr;
	// Pulls every frame the decoder has ready and converts each one to RGB24 at the same size with
	// point sampling; m_rLast is overwritten every time.
	auto take = [&] {
		while (avcodec_receive_frame(pContext, pFrame) >= 0) {
			r.m_iFrames++;
			pScaler = sws_getCachedContext(pScaler, pFrame->width, pFrame->height, (AVPixelFormat)pFrame->format,
				pFrame->width, pFrame->height, AV_PIX_FMT_RGB24, SWS_POINT, nullptr, nullptr, nullptr);
			r.m_rLast.assign((size_t)pFrame->width * pFrame->height * 3, 0);
			uint8_t* apOut[1] = { r.m_rLast.data() };
			const int aiStride[1] = { pFrame->width * 3 };
			sws_scale(pScaler, pFrame->data, pFrame->linesize, 0, pFrame->height, apOut, aiStride);
			if (r.m_iFrames == 1)
				r.m_rFirst = r.m_rLast;
		}
	};
	// Packets from other streams, and packets the decoder refuses, are only released.
	while (pContext && av_read_frame(pFormat, pPacket) >= 0) {
		if (pPacket->stream_index == iVideo && avcodec_send_packet(pContext, pPacket) >= 0)
			take();
		av_packet_unref(pPacket);
	}
	// A null packet starts the decoder's flush, so frames it still holds are counted and converted
	// too.
	if (pContext && avcodec_send_packet(pContext, nullptr) >= 0)
		take();
	sws_freeContext(pScaler);
	av_frame_free(&pFrame);
	av_packet_free(&pPacket);
	avcodec_free_context(&pContext);
	avformat_close_input(&pFormat);
	return r;
}
