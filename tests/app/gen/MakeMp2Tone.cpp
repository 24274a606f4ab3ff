// Makes the MPEG layer II test file: libsndfile reads that format but does
// not write it, so the test tone is encoded with FFmpeg's MP2 encoder.
#include <cstdio>
#include <vector>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavutil/channel_layout.h>
}

#include "MusicTone.h"

namespace {

// Writes every packet the encoder has ready, stopping when a receive call returns nonzero. It
// returns false only on a short write, and unrefs the packet first so it can be reused either way.
bool drain(AVCodecContext* pContext, AVPacket* pPacket, FILE* pOut)
{
	while (avcodec_receive_packet(pContext, pPacket) == 0) {
		const bool bWritten = std::fwrite(pPacket->data, 1, (size_t)pPacket->size, pOut) == (size_t)pPacket->size;
		av_packet_unref(pPacket);
		if (!bWritten)
			return false;
	}
	return true;
}

}

// A usage error returns 2; a failure to encode or write returns 1.
int main(int argc, char** argv)
{
	if (argc != 2) {
		std::fprintf(stderr, "usage: %s out.mp2\n", argv[0]);
		return 2;
	}
	const AVCodec* pCodec = avcodec_find_encoder(AV_CODEC_ID_MP2);
	AVCodecContext* pContext = pCodec ? avcodec_alloc_context3(pCodec) : nullptr;
	if (!pContext) {
		std::fprintf(stderr, "no MP2 encoder\n");
		return 1;
	}
	pContext->sample_rate = MusicTone::kRate;
	pContext->sample_fmt = AV_SAMPLE_FMT_S16;
	pContext->bit_rate = 192000;
	// Two channels, to match the interleaved left and right pairs taken from the tone.
	av_channel_layout_default(&pContext->ch_layout, 2);
	AVFrame* pFrame = av_frame_alloc();
	AVPacket* pPacket = av_packet_alloc();
	FILE* pOut = std::fopen(argv[1], "wb");
	// Each later step runs only while bOk holds, but the frees at the end always run.
	bool bOk = pFrame && pPacket && pOut && avcodec_open2(pContext, pCodec, nullptr) == 0;
	if (bOk) {
		// frame_size is known only after avcodec_open2 has set up the encoder.
		pFrame->nb_samples = pContext->frame_size;
		pFrame->format = pContext->sample_fmt;
		bOk = av_channel_layout_copy(&pFrame->ch_layout, &pContext->ch_layout) == 0
			&& av_frame_get_buffer(pFrame, 0) == 0;
	}
	const std::vector<int16_t> rSamples = MusicTone::samples();
	// One encoder frame per pass; past kFrames the frame is padded with silence. For example, a
	// frame_size of 1152 and 2000 frames gives a second pass of 848 real frames and 304 zeros.
	for (int32_t i = 0; bOk && i < MusicTone::kFrames; i += pContext->frame_size) {
		bOk = av_frame_make_writable(pFrame) == 0;
		// With S16 the samples are interleaved, so both channels sit in data[0].
		int16_t* pData = reinterpret_cast<int16_t*>(pFrame->data[0]);
		for (int32_t k = 0; bOk && k < pContext->frame_size; k++) {
			const bool bIn = i + k < MusicTone::kFrames;
			pData[2 * k] = bIn ? rSamples[2 * (size_t)(i + k)] : 0;
			pData[2 * k + 1] = bIn ? rSamples[2 * (size_t)(i + k) + 1] : 0;
		}
		bOk = bOk && avcodec_send_frame(pContext, pFrame) == 0 && drain(pContext, pPacket, pOut);
	}
	// A null frame puts the encoder into flush mode; drain then writes its last packets.
	bOk = bOk && avcodec_send_frame(pContext, nullptr) == 0 && drain(pContext, pPacket, pOut);
	if (pOut && std::fclose(pOut) != 0)
		bOk = false;
	av_packet_free(&pPacket);
	av_frame_free(&pFrame);
	avcodec_free_context(&pContext);
	if (!bOk) {
		std::fprintf(stderr, "could not write %s\n", argv[1]);
		// Removes the partly written output.
		std::remove(argv[1]);
		return 1;
	}
	return 0;
}
