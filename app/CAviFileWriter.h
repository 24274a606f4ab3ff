#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class CDocumentHost;
class SafeFileWriter;
struct AVIOContext;
struct AVCodecContext;
struct AVFormatContext;
struct AVFrame;
struct AVPacket;
struct AVStream;
struct SwsContext;

// The frame layout the writer takes: a bottom-up 24-bit bitmap with no
// colour table. Width and height are multiples of 4, so rows need no
// padding.
struct AviBitmapHeaderS
{
	uint32_t m_ui32Size = 40;
	int32_t m_i32Width = 0;
	int32_t m_i32Height = 0;
	uint16_t m_ui16Planes = 1;
	uint16_t m_ui16BitCount = 24;
	uint32_t m_ui32Compression = 0;
	uint32_t m_ui32SizeImage = 0;
};

// A video encoder the AVI container takes: the encoder's name, which the
// writer opens, and its long name, which the user picks from.
struct VideoEncoderS
{
	std::string m_sName;
	std::string m_sDescription;
};

// Writes one video stream of BGR frames into an AVI file with the encoder
// the user chooses. Every failure is told through the host's boxes,
// captioned "AVI Error".
class CAviFileWriter
{
public:
	explicit CAviFileWriter(CDocumentHost* pHost);
	virtual ~CAviFileWriter();

	// Starts the file beside the path, lets the user choose the encoder and
	// writes the header. Cancelling the choice returns false quietly. The
	// path itself changes only when Close finishes the file: after any
	// failure, an Abort or a writer let go unclosed, an existing file there
	// is as it was and none is made where there was none.
	bool Open(const char* szPath, int32_t i32Width, int32_t i32Height, int32_t i32FrameRate);
	// One frame of bottom-up BGR rows in the header's layout.
	bool WriteFrame(const uint8_t* pPixels);
	// Finishes the file and puts it in place of the path; false, and the
	// user told, when it could not be finished. Nothing open is success.
	bool Close();
	// Drops the unfinished file quietly; the path is as it was.
	void Abort();

	const AviBitmapHeaderS& GetHeader() const { return m_rHeader; }
	int32_t GetFrameRate() const { return m_i32FrameRate; }
	int32_t GetFrameCount() const { return m_i32FrameCount; }
	bool IsOpen() const { return m_pFile != nullptr; }

	// The encoders offered, full frames (uncompressed BGR) first.
	static const std::vector<VideoEncoderS>& GetEncoders();
	// The index of the encoder of that name among them, -1 for none.
	static int32_t FindEncoder(const std::string& sName);
	// The image size of a bottom-up 24-bit frame.
	static uint32_t ImageSize(int32_t i32Width, int32_t i32Height);

private:
	CAviFileWriter(const CAviFileWriter&) = delete;
	CAviFileWriter& operator=(const CAviFileWriter&) = delete;

	void error(const std::string& sText);
	// A failure after the file was started: the text, the file and the
	// reason, and that nothing was exported.
	void failed(const char* szText, int iError);
	// Sends a frame (null drains) and writes what the encoder gives back;
	// the FFmpeg error code, 0 on success.
	int encode(AVFrame* pFrame);
	// Releases everything; the unfinished file goes.
	void release();
	// The muxer's output: the safe writer, written at the muxer's position.
	static int sink_write(void* pOpaque, uint8_t* pData, int iSize);
	static int64_t sink_seek(void* pOpaque, int64_t i64Offset, int iWhence);
	// Opens the output beside the path; the FFmpeg error code, 0 on success.
	int open_sink();

	CDocumentHost* m_pHost;
	int32_t m_i32FrameRate = 0;
	int32_t m_i32FrameCount = 0;
	AviBitmapHeaderS m_rHeader;
	AVFormatContext* m_pFile = nullptr;
	AVStream* m_pStream = nullptr;
	AVCodecContext* m_pCompressed = nullptr;
	SwsContext* m_pScaler = nullptr;
	AVFrame* m_pFrame = nullptr;
	AVPacket* m_pPacket = nullptr;
	std::string m_sPath;
	std::unique_ptr<SafeFileWriter> m_pSink;
	int64_t m_i64SinkPosition = 0;
	bool m_bHeaderWritten = false;
};
