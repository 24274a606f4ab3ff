#pragma once
#include <cstdint>
#include <string>
#include <vector>

// Fills the output's buffer: interleaved stereo 16-bit frames. Called on the
// output's own thread, never while the output is locked.
class AudioRenderer
{
public:
	virtual ~AudioRenderer();
	virtual void Render(int16_t* pFrames, int32_t i32Frames) = 0;
};

// Where the mixed sound goes: a driver of the system's audio and one of its
// devices. The program uses SDL's; tests use one they drive by hand.
class AudioOutput
{
public:
	virtual ~AudioOutput();

	// Starts the driver (null: the system's own choice) and opens the device
	// (null: the driver's default) for stereo 16-bit at the rate, then calls
	// the renderer until Close. False when either cannot be opened.
	virtual bool Open(const char* szDriver, const char* szDevice, int32_t i32Rate, AudioRenderer* pRenderer) = 0;
	// Stops calling the renderer, then closes device and driver.
	virtual void Close() = 0;
	// While locked the renderer does not run.
	virtual void Lock() = 0;
	virtual void Unlock() = 0;
	// The names of the output devices of a driver (null: the system's choice);
	// empty when the driver does not start.
	virtual std::vector<std::string> ListDevices(const char* szDriver) = 0;
};

// Holds an output's lock for a scope.
class AudioLock
{
public:
	explicit AudioLock(AudioOutput* pOutput) : m_pOutput(pOutput)
	{
		if (m_pOutput)
			m_pOutput->Lock();
	}
	~AudioLock()
	{
		if (m_pOutput)
			m_pOutput->Unlock();
	}
	AudioLock(const AudioLock&) = delete;
	AudioLock& operator=(const AudioLock&) = delete;

private:
	AudioOutput* m_pOutput;
};
