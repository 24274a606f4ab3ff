// Makes the CMYK profile that CMYK swatches are shown through, from a plain
// subtractive model: each ink takes away its share of one sRGB primary and
// black darkens all three. Both directions are stored as tables through Lab.
#include <cstdio>

#include <lcms2.h>

namespace {

// The two colour transforms both samplers reach through their cargo pointer; main builds them
// before either table is sampled and deletes them only after the profile is written.
struct ModelS
{
	cmsHTRANSFORM m_pRgbToLab;
	cmsHTRANSFORM m_pLabToRgb;
};

// Lab points outside the sRGB gamut come back with channels below 0 or above 1, so each channel is
// clamped to the range 0 to 1.
double clip(double v)
{
	return v < 0.0 ? 0.0 : (v > 1.0 ? 1.0 : v);
}

int cmyk_to_lab(const cmsUInt16Number aIn[], cmsUInt16Number aOut[], void* pCargo)
{
	const ModelS* pModel = static_cast<const ModelS*>(pCargo);
	// Each 16-bit ink becomes a share from 0 to 1; for example, c = 0.5 and k = 0.2 give red (1 -
	// 0.5)(1 - 0.2) = 0.4.
	const double c = aIn[0] / 65535.0, m = aIn[1] / 65535.0, y = aIn[2] / 65535.0, k = aIn[3] / 65535.0;
	const double aRgb[3] = { (1.0 - c) * (1.0 - k), (1.0 - m) * (1.0 - k), (1.0 - y) * (1.0 - k) };
	cmsCIELab rLab;
	cmsDoTransform(pModel->m_pRgbToLab, aRgb, &rLab, 1);
	cmsFloat2LabEncoded(aOut, &rLab);
	return 1;
}

int lab_to_cmyk(const cmsUInt16Number aIn[], cmsUInt16Number aOut[], void* pCargo)
{
	const ModelS* pModel = static_cast<const ModelS*>(pCargo);
	cmsCIELab rLab;
	cmsLabEncoded2Float(&rLab, aIn);
	double aRgb[3];
	cmsDoTransform(pModel->m_pLabToRgb, &rLab, aRgb, 1);
	const double r = clip(aRgb[0]), g = clip(aRgb[1]), b = clip(aRgb[2]);
	const double mx = r > g ? (r > b ? r : b) : (g > b ? g : b);
	// Black makes up what the brightest channel lacks, and each ink makes up its channel's gap to
	// that channel; for example, r = 0.6, g = 0.3, b = 0.6 gives mx = 0.6, k = 0.4, magenta 0.5
	// and no cyan or yellow, which cmyk_to_lab maps back to the same RGB.
	const double k = 1.0 - mx;
	double aInk[4] = { 0.0, 0.0, 0.0, k };
	// Pure black (mx = 0) keeps all three inks at 0 instead of dividing by zero.
	if (mx > 0.0) {
		aInk[0] = (mx - r) / mx;
		aInk[1] = (mx - g) / mx;
		aInk[2] = (mx - b) / mx;
	}
	// Adding 0.5 before the cast rounds each ink to the nearest 16-bit code.
	for (int i = 0; i < 4; i++)
		aOut[i] = (cmsUInt16Number)(clip(aInk[i]) * 65535.0 + 0.5);
	return 1;
}

// lutAtoB / lutBtoA tags want curves around the table; identity ones here.
cmsPipeline* make_table(cmsUInt32Number nIn, cmsUInt32Number nOut, cmsUInt32Number nGrid, cmsSAMPLER16 pSampler,
	ModelS* pModel)
{
	cmsPipeline* pPipe = cmsPipelineAlloc(nullptr, nIn, nOut);
	cmsStage* pClut = cmsStageAllocCLut16bit(nullptr, nGrid, nIn, nOut, nullptr);
	// The sampler runs once per grid point, with pModel as its cargo; nGrid points per input gives
	// nGrid^nIn points in all.
	if (!pPipe || !pClut || !cmsStageSampleCLut16bit(pClut, pSampler, pModel, 0))
		return nullptr;
	if (!cmsPipelineInsertStage(pPipe, cmsAT_END, cmsStageAllocToneCurves(nullptr, nIn, nullptr)) ||
		!cmsPipelineInsertStage(pPipe, cmsAT_END, pClut) ||
		!cmsPipelineInsertStage(pPipe, cmsAT_END, cmsStageAllocToneCurves(nullptr, nOut, nullptr)))
		return nullptr;
	return pPipe;
}

bool set_text(cmsHPROFILE pProfile, cmsTagSignature tag, const char* szText)
{
	cmsMLU* pMlu = cmsMLUalloc(nullptr, 1);
	const bool bOk = pMlu && cmsMLUsetASCII(pMlu, "en", "US", szText) && cmsWriteTag(pProfile, tag, pMlu);
	if (pMlu)
		cmsMLUfree(pMlu);
	return bOk;
}

}

int main(int argc, char** argv)
{
	if (argc != 2) {
		std::fprintf(stderr, "usage: %s output.icm\n", argv[0]);
		return 2;
	}
	cmsHPROFILE pRgb = cmsCreate_sRGBProfile();
	cmsHPROFILE pLab = cmsCreateLab4Profile(nullptr);
	ModelS rModel;
	rModel.m_pRgbToLab = cmsCreateTransform(pRgb, TYPE_RGB_DBL, pLab, TYPE_Lab_DBL, INTENT_RELATIVE_COLORIMETRIC, 0);
	rModel.m_pLabToRgb = cmsCreateTransform(pLab, TYPE_Lab_DBL, pRgb, TYPE_RGB_DBL, INTENT_RELATIVE_COLORIMETRIC, 0);
	if (!rModel.m_pRgbToLab || !rModel.m_pLabToRgb) {
		std::fprintf(stderr, "%s: cannot build the colour model\n", argv[0]);
		return 1;
	}

	cmsHPROFILE pOut = cmsCreateProfilePlaceholder(nullptr);
	// The header describes a v4 output profile with CMYK on the device side and Lab as connection
	// space, matching the two tables.
	cmsSetProfileVersion(pOut, 4.3);
	cmsSetDeviceClass(pOut, cmsSigOutputClass);
	cmsSetColorSpace(pOut, cmsSigCmykData);
	cmsSetPCS(pOut, cmsSigLabData);
	cmsSetHeaderRenderingIntent(pOut, INTENT_PERCEPTUAL);

	// CMYK to Lab uses 9 points per ink (6561 in all); Lab to CMYK uses 17 per channel.
	cmsPipeline* pAToB = make_table(4, 3, 9, cmyk_to_lab, &rModel);
	cmsPipeline* pBToA = make_table(3, 4, 17, lab_to_cmyk, &rModel);
	bool bOk = pAToB && pBToA;
	bOk = bOk && set_text(pOut, cmsSigProfileDescriptionTag, "tr01_d50 simple CMYK");
	bOk = bOk && set_text(pOut, cmsSigCopyrightTag, "No copyright, use freely");
	bOk = bOk && cmsWriteTag(pOut, cmsSigMediaWhitePointTag, (void*)cmsD50_XYZ());
	bOk = bOk && cmsWriteTag(pOut, cmsSigAToB0Tag, pAToB);
	bOk = bOk && cmsWriteTag(pOut, cmsSigBToA0Tag, pBToA);
	bOk = bOk && cmsSaveProfileToFile(pOut, argv[1]);

	// cmsWriteTag keeps its own copy, so the pipelines are freed here in every case.
	if (pAToB)
		cmsPipelineFree(pAToB);
	if (pBToA)
		cmsPipelineFree(pBToA);
	cmsCloseProfile(pOut);
	cmsDeleteTransform(rModel.m_pRgbToLab);
	cmsDeleteTransform(rModel.m_pLabToRgb);
	cmsCloseProfile(pLab);
	cmsCloseProfile(pRgb);
	if (!bOk) {
		std::fprintf(stderr, "%s: cannot write %s\n", argv[0], argv[1]);
		// A failed write removes the output file.
		std::remove(argv[1]);
		return 1;
	}
	return 0;
}
