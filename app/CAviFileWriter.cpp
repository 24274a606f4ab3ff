/*
 * Encodes bottom-up BGR frames into an AVI file through FFmpeg, writing through a SafeFileWriter
 * whose commit puts the finished file in place of the path. Open sets up the muxer with its own
 * write and seek callbacks, asks the host to pick from the static encoder list, opens codec,
 * scaler, frame and packet, and writes the header. WriteFrame converts and encodes one frame, and
 * Close drains the encoder, writes the trailer and commits. Every failure and Abort end in
 * release, which frees all FFmpeg objects and drops the uncommitted sink. The two callbacks share
 * m_i64SinkPosition as the muxer's current offset.
 */
#include "app/CAviFileWriter.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/error.h>
#include <libavutil/imgutils.h>
#include <libswscale/swscale.h>
}

#include "app/CDocumentHost.h"
#include "sdk/SafeFileWriter.h"

namespace {

const char* const kszCaption = "AVI Error";
const int kSinkBuffer = 64 * 1024;
const long kAviErrorBox = wxOK | wxICON_ERROR;

std::string ffmpeg_text(int iError)
{
	char szText[AV_ERROR_MAX_STRING_SIZE] = {};
	av_strerror(iError, szText, sizeof(szText));
	return szText;
}

// The first pixel format of the encoder that the scaler can make from BGR.
AVPixelFormat encoder_format(const AVCodec* pCodec)
{
	// Rawvideo takes BGR24, the layout frames arrive in, so its output keeps the input's bytes
	// with the rows reordered.
	if (pCodec->id == AV_CODEC_ID_RAWVIDEO)
		return AV_PIX_FMT_BGR24;
	// pix_fmts may be null and ends at AV_PIX_FMT_NONE; the encoder's own order is kept, so its
	// first convertible format wins.
	for (const AVPixelFormat* p = pCodec->pix_fmts; p && *p != AV_PIX_FMT_NONE; p++)
		if (sws_isSupportedOutput(*p))
			return *p;
	return AV_PIX_FMT_NONE;
}

std::vector<VideoEncoderS> list_encoders()
{
	// The libraries' notes would only clutter the console; errors reach the
	// user through the writer's boxes.
	av_log_set_level(AV_LOG_ERROR);
	std::vector<VideoEncoderS> r;
	// Always first, at index 0, even when the AVI muxer is missing, so the list is never empty.
	r.push_back(VideoEncoderS{ "rawvideo", "Full Frames (Uncompressed)" });
	const AVOutputFormat* pAvi = av_guess_format("avi", nullptr, nullptr);
	if (!pAvi)
		return r;
	void* pIterator = nullptr;
	while (const AVCodec* pCodec = av_codec_iterate(&pIterator)) {
		if (!av_codec_is_encoder(pCodec) || pCodec->type != AVMEDIA_TYPE_VIDEO || pCodec->id == AV_CODEC_ID_RAWVIDEO)
			continue;
		// Encoders that need a device or a flag to run are not offered.
		if (pCodec->capabilities & (AV_CODEC_CAP_EXPERIMENTAL | AV_CODEC_CAP_HARDWARE | AV_CODEC_CAP_HYBRID))
			continue;
		// 1 means the AVI muxer can store the codec, 0 that it cannot, and a negative value that
		// it does not know; only 1 is kept.
		if (avformat_query_codec(pAvi, pCodec->id, FF_COMPLIANCE_NORMAL) != 1)
			continue;
		if (encoder_format(pCodec) == AV_PIX_FMT_NONE)
			continue;
		// long_name may be null, and then the short name is the text shown.
		r.push_back(VideoEncoderS{ pCodec->name, pCodec->long_name ? pCodec->long_name : pCodec->name });
	}
	return r;
}

} // namespace

CAviFileWriter::CAviFileWriter(CDocumentHost* pHost) : m_pHost(pHost)
{
}

CAviFileWriter::~CAviFileWriter()
{
	// Only an explicit Close puts a file in place: whatever ended the
	// export early must not leave its part there.
	Abort();
}

const std::vector<VideoEncoderS>& CAviFileWriter::GetEncoders()
{
	// Listed once, on the first call; Open and FindEncoder index this same list for the whole run.
	static const std::vector<VideoEncoderS> s_rEncoders = list_encoders();
	return s_rEncoders;
}

int32_t CAviFileWriter::FindEncoder(const std::string& sName)
{
	const std::vector<VideoEncoderS>& rEncoders = GetEncoders();
	for (size_t i = 0; i < rEncoders.size(); i++)
		if (rEncoders[i].m_sName == sName)
			return (int32_t)i;
	return -1;
}

uint32_t CAviFileWriter::ImageSize(int32_t i32Width, int32_t i32Height)
{
	// Bytes per row rounded up to whole 32-bit words, times the height. For width 10, (240+31)/32
	// = 8 words = 32 bytes, so height 4 gives 128. The 64-bit product keeps width*24 from
	// overflowing.
	return (uint32_t)(((int64_t)i32Width * 24 + 31) / 32 * 4 * i32Height);
}

void CAviFileWriter::error(const std::string& sText)
{
	if (m_pHost)
		m_pHost->MessageBox(sText.c_str(), kszCaption, kAviErrorBox);
}

void CAviFileWriter::failed(const char* szText, int iError)
{
	error(std::string(szText) + "\n\n" + m_sPath + "\n" + ffmpeg_text(iError) + "\n\nNothing was exported.");
}

bool CAviFileWriter::Open(const char* szPath, int32_t i32Width, int32_t i32Height, int32_t i32FrameRate)
{
	// Closing, and so committing, any file still open lets one writer be reused.
	Close();
	const std::vector<VideoEncoderS>& rEncoders = GetEncoders();
	m_rHeader = AviBitmapHeaderS();
	// Rounding down to multiples of 4 makes each row exactly width*3 bytes, the stride WriteFrame
	// assumes. For example, 642x481 becomes 640x480, and a side under 4 becomes 0, which is
	// refused below.
	m_rHeader.m_i32Width = i32Width / 4 * 4;
	m_rHeader.m_i32Height = i32Height / 4 * 4;
	m_rHeader.m_ui32SizeImage = ImageSize(m_rHeader.m_i32Width, m_rHeader.m_i32Height);
	m_i32FrameRate = i32FrameRate;
	m_sPath = szPath ? szPath : "";

	// The muxer does not open the path itself; its output goes through the pb that open_sink
	// installs.
	int iError = avformat_alloc_output_context2(&m_pFile, nullptr, "avi", m_sPath.c_str());
	if (iError >= 0)
		iError = open_sink();
	if (iError < 0) {
		release();
		error("Failed to open AVI file for writing.\n\n" + ffmpeg_text(iError));
		return false;
	}
	m_pStream = avformat_new_stream(m_pFile, nullptr);
	// The size and rate are checked after the sink exists, so a bad size also leaves through
	// release and the path stays untouched.
	if (!m_pStream || m_rHeader.m_i32Width <= 0 || m_rHeader.m_i32Height <= 0 || i32FrameRate <= 0) {
		release();
		error("AVI Stream creation failed. Check Bitmap info.");
		return false;
	}

	int32_t i32Choice = 0;
	// A missing host, a cancelled dialog and an index outside the list all return false with no
	// box.
	if (!m_pHost || !m_pHost->ChooseVideoEncoder(rEncoders, i32Choice) || i32Choice < 0
		|| i32Choice >= (int32_t)rEncoders.size()) {
		release();
		return false;
	}

	const AVCodec* pCodec = avcodec_find_encoder_by_name(rEncoders[(size_t)i32Choice].m_sName.c_str());
	m_pCompressed = pCodec ? avcodec_alloc_context3(pCodec) : nullptr;
	// Reported when the name is not found or the context cannot be allocated.
	iError = AVERROR_ENCODER_NOT_FOUND;
	if (m_pCompressed) {
		m_pCompressed->width = m_rHeader.m_i32Width;
		m_pCompressed->height = m_rHeader.m_i32Height;
		// One tick per frame, so pts counts frames: frame 45 at 30 fps is at 1.5 s.
		m_pCompressed->time_base = AVRational{ 1, i32FrameRate };
		m_pCompressed->framerate = AVRational{ i32FrameRate, 1 };
		m_pCompressed->pix_fmt = encoder_format(pCodec);
		// A fixed high quality rather than the encoders' low default bit rate.
		m_pCompressed->flags |= AV_CODEC_FLAG_QSCALE;
		// global_quality is in lambda units, so this asks for quantiser 2.
		m_pCompressed->global_quality = FF_QP2LAMBDA * 2;
		// The flag must be set before avcodec_open2 for the encoder to put its headers in
		// extradata.
		if (m_pFile->oformat->flags & AVFMT_GLOBALHEADER)
			m_pCompressed->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
		iError = avcodec_open2(m_pCompressed, pCodec, nullptr);
		if (iError >= 0)
			iError = avcodec_parameters_from_context(m_pStream->codecpar, m_pCompressed);
	}
	if (iError < 0) {
		release();
		error("AVI Compressed Stream creation failed. " + ffmpeg_text(iError));
		return false;
	}
	// Writing the header may change the stream's time base, which is why encode rescales packet
	// times.
	m_pStream->time_base = m_pCompressed->time_base;
	m_pStream->avg_frame_rate = m_pCompressed->framerate;

	// The size stays the same and only the pixel format changes, so point sampling loses nothing.
	m_pScaler = sws_getContext(m_rHeader.m_i32Width, m_rHeader.m_i32Height, AV_PIX_FMT_BGR24, m_rHeader.m_i32Width,
		m_rHeader.m_i32Height, m_pCompressed->pix_fmt, SWS_POINT, nullptr, nullptr, nullptr);
	m_pFrame = av_frame_alloc();
	m_pPacket = av_packet_alloc();
	// Reported when the scaler, frame or packet could not be made.
	iError = AVERROR(ENOMEM);
	if (m_pScaler && m_pFrame && m_pPacket) {
		m_pFrame->format = m_pCompressed->pix_fmt;
		m_pFrame->width = m_rHeader.m_i32Width;
		m_pFrame->height = m_rHeader.m_i32Height;
		iError = av_frame_get_buffer(m_pFrame, 0);
	}
	// WriteFrame and Close act only once the header is written, which m_bHeaderWritten records.
	if (iError >= 0)
		iError = avformat_write_header(m_pFile, nullptr);
	if (iError < 0) {
		release();
		error("AVI Compressed Stream format setting failed. " + ffmpeg_text(iError));
		return false;
	}
	m_bHeaderWritten = true;
	m_i32FrameCount = 0;
	return true;
}

int CAviFileWriter::open_sink()
{
	m_pSink.reset(new SafeFileWriter);
	m_i64SinkPosition = 0;
	if (m_pSink->open(m_sPath.c_str()) != SafeFileWriter::RESULT_OK)
		return AVERROR(m_pSink->get_system_error() ? m_pSink->get_system_error() : EIO);
	uint8_t* pBuffer = static_cast<uint8_t*>(av_malloc(kSinkBuffer));
	// Write flag 1 and no read callback, so the muxer only writes and seeks; the writer is the
	// opaque pointer both callbacks receive.
	m_pFile->pb = pBuffer ? avio_alloc_context(pBuffer, kSinkBuffer, 1, this, nullptr, sink_write, sink_seek) : nullptr;
	if (!m_pFile->pb) {
		// No avio context owns the buffer yet, so it is freed here; once a context exists, release
		// frees it.
		av_free(pBuffer);
		return AVERROR(ENOMEM);
	}
	return 0;
}

int CAviFileWriter::sink_write(void* pOpaque, uint8_t* pData, int iSize)
{
	CAviFileWriter* pThis = static_cast<CAviFileWriter*>(pOpaque);
	SafeFileWriter& rSink = *pThis->m_pSink;
	const int64_t i64Position = pThis->m_i64SinkPosition;
	// The muxer goes back to mend sizes it wrote; past the end it appends.
	const size_t uInside = (size_t)std::clamp<int64_t>(rSink.get_size() - i64Position, 0, iSize);
	// A position past the end would leave a gap, so it fails. With size 1000, position 990 and 64
	// bytes, 10 bytes are rewritten in place and 54 are appended.
	int iResult = i64Position > rSink.get_size() ? SafeFileWriter::RESULT_WRITE_FAILED : SafeFileWriter::RESULT_OK;
	if (!iResult && uInside)
		iResult = rSink.write_at(i64Position, pData, uInside);
	if (!iResult && uInside < (size_t)iSize)
		iResult = rSink.write(pData + uInside, (size_t)iSize - uInside);
	if (iResult)
		return AVERROR(rSink.get_system_error() ? rSink.get_system_error() : EIO);
	pThis->m_i64SinkPosition += iSize;
	return iSize;
}

int64_t CAviFileWriter::sink_seek(void* pOpaque, int64_t i64Offset, int iWhence)
{
	CAviFileWriter* pThis = static_cast<CAviFileWriter*>(pOpaque);
	const int64_t i64Size = pThis->m_pSink->get_size();
	// AVSEEK_FORCE is only a hint and is masked off; AVSEEK_SIZE asks for the size without moving.
	switch (iWhence & ~AVSEEK_FORCE) {
	case AVSEEK_SIZE:
		return i64Size;
	case SEEK_SET:
		break;
	case SEEK_CUR:
		i64Offset += pThis->m_i64SinkPosition;
		break;
	case SEEK_END:
		i64Offset += i64Size;
		break;
	default:
		return AVERROR(EINVAL);
	}
	// No gap is allowed. With size 500, SEEK_SET to 600 fails and SEEK_END with -8 goes to 492.
	if (i64Offset < 0 || i64Offset > i64Size)
		return AVERROR(EINVAL);
	pThis->m_i64SinkPosition = i64Offset;
	return i64Offset;
}

int CAviFileWriter::encode(AVFrame* pFrame)
{
	int iError = avcodec_send_frame(m_pCompressed, pFrame);
	while (iError >= 0) {
		iError = avcodec_receive_packet(m_pCompressed, m_pPacket);
		// EAGAIN means the encoder wants more input and EOF that draining is complete; both count
		// as success.
		if (iError == AVERROR(EAGAIN) || iError == AVERROR_EOF)
			return 0;
		if (iError < 0)
			break;
		av_packet_rescale_ts(m_pPacket, m_pCompressed->time_base, m_pStream->time_base);
		m_pPacket->stream_index = m_pStream->index;
		// The call takes the packet's data and leaves the packet blank for the next receive.
		iError = av_interleaved_write_frame(m_pFile, m_pPacket);
	}
	return iError;
}

bool CAviFileWriter::WriteFrame(const uint8_t* pPixels)
{
	if (!m_bHeaderWritten || !pPixels)
		return false;
	// The count advances even if this frame fails, so each frame keeps its own timestamp.
	const int64_t i64Index = m_i32FrameCount++;
	// The encoder may still hold the previous frame's buffers; if it does, this allocates fresh
	// ones.
	int iError = av_frame_make_writable(m_pFrame);
	if (iError >= 0) {
		// Rows arrive bottom-up; the encoders take them top-down.
		const int iStride = m_rHeader.m_i32Width * 3;
		// Starts at the last row in memory, the top of the picture, and steps backwards. At
		// 640x480 it starts at 1920*479 bytes with stride -1920.
		const uint8_t* apSource[1] = { pPixels + (size_t)iStride * (m_rHeader.m_i32Height - 1) };
		const int aiStride[1] = { -iStride };
		sws_scale(m_pScaler, apSource, aiStride, 0, m_rHeader.m_i32Height, m_pFrame->data, m_pFrame->linesize);
		m_pFrame->pts = i64Index;
		iError = encode(m_pFrame);
	}
	// The muxer's buffer may hold a failed write back until a later frame.
	if (iError >= 0 && m_pFile->pb && m_pFile->pb->error < 0)
		iError = m_pFile->pb->error;
	if (iError < 0) {
		failed("Unable to write data to stream.", iError);
		return false;
	}
	return true;
}

bool CAviFileWriter::Close()
{
	// Nothing open counts as success, so Open can call Close unconditionally.
	if (!m_pFile)
		return true;
	int iError = 0;
	if (m_bHeaderWritten) {
		// A null frame drains what the encoder still holds.
		iError = encode(nullptr);
		// The trailer is written even after a draining error; the first error is the one reported.
		const int iTrailer = av_write_trailer(m_pFile);
		if (iError >= 0)
			iError = iTrailer;
	}
	// The trailer flushes; a full disk may only show in the sync of the
	// commit, which puts the file in place of the path.
	if (m_pFile->pb) {
		avio_flush(m_pFile->pb);
		if (iError >= 0)
			iError = m_pFile->pb->error;
	}
	// The sink commits only if every earlier step succeeded; otherwise release drops the temporary
	// file.
	if (iError >= 0 && m_pSink->commit() != SafeFileWriter::RESULT_OK)
		iError = AVERROR(m_pSink->get_system_error() ? m_pSink->get_system_error() : EIO);
	release();
	if (iError < 0) {
		failed("Unable to finish the AVI file.", iError);
		return false;
	}
	return true;
}

void CAviFileWriter::Abort()
{
	release();
}

void CAviFileWriter::release()
{
	if (m_pFile && m_pFile->pb) {
		// The avio context does not free its buffer, which avio may have replaced, so the buffer
		// is freed through pb->buffer.
		av_freep(&m_pFile->pb->buffer);
		avio_context_free(&m_pFile->pb);
	}
	avformat_free_context(m_pFile);
	m_pFile = nullptr;
	m_pStream = nullptr;
	// These free functions take the pointer's address and set it to null, so release can run
	// twice.
	avcodec_free_context(&m_pCompressed);
	sws_freeContext(m_pScaler);
	m_pScaler = nullptr;
	av_frame_free(&m_pFrame);
	av_packet_free(&m_pPacket);
	m_bHeaderWritten = false;
	m_i32FrameCount = 0;
	// Nothing committed: the temporary file goes, the path is as it was.
	m_pSink.reset();
}
