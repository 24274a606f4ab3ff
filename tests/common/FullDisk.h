#pragma once
// A disk that is full beyond a few kilobytes while this lives: files may not
// grow past the limit and writes fail with EFBIG instead of raising SIGXFSZ.
#include <csignal>
#include <sys/resource.h>

class FullDisk
{
public:
	explicit FullDisk(rlim_t uBytes)
	{
		m_pOldHandler = signal(SIGXFSZ, SIG_IGN);
		getrlimit(RLIMIT_FSIZE, &m_rOld);
		struct rlimit rLow = m_rOld;
		rLow.rlim_cur = uBytes;
		m_bSet = setrlimit(RLIMIT_FSIZE, &rLow) == 0;
	}
	~FullDisk()
	{
		setrlimit(RLIMIT_FSIZE, &m_rOld);
		signal(SIGXFSZ, m_pOldHandler);
	}
	bool is_set() const { return m_bSet; }

private:
	FullDisk(const FullDisk&) = delete;
	FullDisk& operator=(const FullDisk&) = delete;

	struct rlimit m_rOld;
	void (*m_pOldHandler)(int);
	bool m_bSet;
};
