#pragma once
#include <cstdint>

class MusicFile;
class SoundStream;
class SoundSystem;

// What the document plays its music with: one stream at a time, opened,
// played on a channel, sought, timed in milliseconds and muted.
class MusicPlayer
{
public:
	virtual ~MusicPlayer();

	// Opens the file in place of the open stream; false when it does not
	// open, and the stream open before stays.
	virtual bool Open(const char* szPath) = 0;
	// Stops and closes the stream.
	virtual void Close() = 0;
	virtual bool IsOpen() const = 0;
	// The open stream's file, to be read whole before it plays (the
	// waveform), so that a load opens the file once; SetTime then puts the
	// stream back on its frames. Null when there is none to read.
	virtual MusicFile* GetFile() = 0;
	// Plays from the current position; the channel, or -1.
	virtual int32_t Play() = 0;
	virtual void Stop() = 0;
	virtual void SetTime(int64_t i64Milliseconds) = 0;
	virtual int64_t GetTime() = 0;
	// Mutes the playing channel.
	virtual void SetMute(bool bMute) = 0;
};

// The player over the program's sound system.
class StreamMusicPlayer : public MusicPlayer
{
public:
	explicit StreamMusicPlayer(SoundSystem* pSystem);
	~StreamMusicPlayer() override;

	bool Open(const char* szPath) override;
	void Close() override;
	bool IsOpen() const override { return m_pStream != nullptr; }
	MusicFile* GetFile() override;
	int32_t Play() override;
	void Stop() override;
	void SetTime(int64_t i64Milliseconds) override;
	int64_t GetTime() override;
	void SetMute(bool bMute) override;

private:
	StreamMusicPlayer(const StreamMusicPlayer&) = delete;
	StreamMusicPlayer& operator=(const StreamMusicPlayer&) = delete;

	SoundSystem* m_pSystem;
	SoundStream* m_pStream;
	int32_t m_i32Channel;
};
