#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "common/TestEffectC.h"
#include "sdk/LayerC.h"
#include "sdk/SceneC.h"
#include "sdk/SceneWalk.h"

// Layers front to back, effects front to back, gizmos and parameters in
// their order; an empty layer is passed over, and a visitor returning false
// ends the walk at once.
TEST(SceneWalk, VisitsInListOrderAndStopsWhenAsked)
{
	SceneC rScene;
	LayerC* pBack = rScene.add_layer();
	rScene.add_layer();  // empty
	LayerC* pFront = rScene.add_layer();
	for (const char* szName : { "b2", "b1" }) {
		TestEffectC* pEffect = new TestEffectC;
		pEffect->set_name(szName);
		pBack->add_effect(pEffect);
	}
	TestEffectC* pFrontEffect = new TestEffectC;
	pFrontEffect->set_name("f1");
	pFront->add_effect(pFrontEffect);

	std::vector<std::string> rEffects;
	EXPECT_TRUE(for_each_effect(&rScene, [&](EffectC* pEffect) { rEffects.push_back(pEffect->get_name()); }));
	EXPECT_EQ(rEffects, (std::vector<std::string>{ "f1", "b1", "b2" }));

	const std::vector<std::string> rOneEffect = { "Position", "Scale", "Mode", "Count" };
	std::vector<std::string> rParams;
	EXPECT_TRUE(for_each_param(&rScene, [&](ParamC* pParam) { rParams.push_back(pParam->get_name()); }));
	ASSERT_EQ(rParams.size(), 3 * rOneEffect.size());
	for (size_t i = 0; i < rParams.size(); i++)
		EXPECT_EQ(rParams[i], rOneEffect[i % rOneEffect.size()]) << i;

	// Stopped at the second effect's "Scale": nothing after it is visited.
	int iVisited = 0;
	EXPECT_FALSE(for_each_param(&rScene, [&](ParamC*) { return ++iVisited < 6; }));
	EXPECT_EQ(iVisited, 6);
	rEffects.clear();
	EXPECT_FALSE(for_each_effect(&rScene, [&](EffectC* pEffect) {
		rEffects.push_back(pEffect->get_name());
		return rEffects.size() < 2;
	}));
	EXPECT_EQ(rEffects, (std::vector<std::string>{ "f1", "b1" }));
}
