#pragma once

// Four reals, red, green, blue, alpha. No virtual operations: a plain record.
class ColorC
{
public:
	ColorC(float fR, float fG, float fB, float fA) : m_fR(fR), m_fG(fG), m_fB(fB), m_fA(fA) {}
	ColorC(const ColorC& other) = default;
	ColorC& operator=(const ColorC& other) = default;

	// Multiplies by the float 1/255 rather than dividing: stored files and
	// plug-ins see exactly these bits.
	void set_bytes(int r, int g, int b, int a)
	{
		const float k = 0.003921569f;
		m_fR = (float)(r & 0xff) * k;
		m_fG = (float)(g & 0xff) * k;
		m_fB = (float)(b & 0xff) * k;
		m_fA = (float)(a & 0xff) * k;
	}

	float m_fR;
	float m_fG;
	float m_fB;
	float m_fA;
};
