#pragma once
// The test tone the compressed music files carry: one second of stereo at
// 44.1 kHz, a 441 Hz sine at half scale on the left and at 1/20 scale on the
// right. Shared by the tests and the program that makes the MP2 file.
#include <cmath>
#include <cstdint>
#include <vector>

namespace MusicTone {

const int32_t kRate = 44100;
const int32_t kFrames = 44100;
const int32_t kPeriod = 100;
const double kLeft = 0.5;
const double kRight = 0.05;

inline std::vector<int16_t> samples()
{
	std::vector<int16_t> rSamples;
	rSamples.reserve((size_t)kFrames * 2);
	const double dPi = std::acos(-1.0);
	for (int32_t i = 0; i < kFrames; i++) {
		const double s = std::sin(2.0 * dPi * (double)i / kPeriod);
		rSamples.push_back((int16_t)std::lrint(s * kLeft * 32767.0));
		rSamples.push_back((int16_t)std::lrint(s * kRight * 32767.0));
	}
	return rSamples;
}

}
