// Makes the default swatch file: the 216 web-safe colours (each channel one
// of 00, 33, 66, 99, CC, FF, red slowest) and a row of 16 greys from white to
// black, as RGB records of a version-1 .aco file.
#include <cstdint>
#include <cstdio>
#include <vector>

namespace {

void put_be16(std::vector<uint8_t>& rBytes, uint16_t v)
{
	rBytes.push_back((uint8_t)(v >> 8));
	rBytes.push_back((uint8_t)(v & 0xff));
}

void put_rgb(std::vector<uint8_t>& rBytes, int r, int g, int b)
{
	put_be16(rBytes, 0);
	put_be16(rBytes, (uint16_t)(r * 257));
	put_be16(rBytes, (uint16_t)(g * 257));
	put_be16(rBytes, (uint16_t)(b * 257));
	put_be16(rBytes, 0);
}

}

int main(int argc, char** argv)
{
	if (argc != 2) {
		std::fprintf(stderr, "usage: %s output.aco\n", argv[0]);
		return 2;
	}
	std::vector<uint8_t> rBytes;
	put_be16(rBytes, 1);
	put_be16(rBytes, 216 + 16);
	for (int r = 0; r < 6; r++)
		for (int g = 0; g < 6; g++)
			for (int b = 0; b < 6; b++)
				put_rgb(rBytes, r * 0x33, g * 0x33, b * 0x33);
	for (int i = 15; i >= 0; i--)
		put_rgb(rBytes, i * 0x11, i * 0x11, i * 0x11);

	FILE* pFile = std::fopen(argv[1], "wb");
	bool bOk = pFile && std::fwrite(rBytes.data(), 1, rBytes.size(), pFile) == rBytes.size();
	if (pFile && std::fclose(pFile) != 0)
		bOk = false;
	if (!bOk) {
		std::fprintf(stderr, "%s: cannot write %s\n", argv[0], argv[1]);
		std::remove(argv[1]);
		return 1;
	}
	return 0;
}
