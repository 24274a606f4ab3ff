/*
 * Round-trips animation controllers and time segments through the chunked byte stream and checks
 * how the loader handles odd input. Each test either saves an object with save_bytes, compares the
 * bytes with a hand-written table and loads them back through Loader, or builds the bytes with the
 * helpers below and loads them. File keys are checked through the patch locations that the LoadC
 * stream registers, because loading leaves their handles empty until those locations are written.
 */
#include <vector>

#include <gtest/gtest.h>

#include "AnimationTestUtil.h"
#include "sdk/ControllerC.h"
#include "sdk/FileHandleC.h"
#include "sdk/FileKeyC.h"
#include "sdk/FloatKeyC.h"
#include "sdk/TimeSegmentC.h"

using namespace anim_test;

namespace {

// Builds a float-key payload: a layout byte, a value-count byte, the values, the time and the
// flags. Five fixed floats follow, at the places where the saved layout holds ease in, ease out,
// tension, continuity and bias, so every key built here reads back ease in 0.25 and ease out 0.5.
// The count byte comes from rValues and not from any controller header, so a test can make the two
// disagree.
Bytes float_key_payload(uint8_t ui8Version, const std::vector<float>& rValues, int32_t i32Time, uint8_t ui8Flags)
{
	Bytes r;
	put_u8(r, ui8Version);
	put_u8(r, (uint8_t)rValues.size());
	for (float f : rValues)
		put_f32(r, f);
	put_i32(r, i32Time);
	put_u8(r, ui8Flags);
	for (float f : { 0.25f, 0.5f, 0.0f, 0.0f, 0.0f })
		put_f32(r, f);
	return r;
}

// Builds a layout-2 file-key payload in the saved order shown in FileKeysInTheirController: time,
// flags, offset 0, scale 1.0, then the stored file index.
Bytes file_key_payload(int32_t i32Time, uint8_t ui8Flags, int32_t i32Index)
{
	Bytes r;
	put_u8(r, 2);
	put_i32(r, i32Time);
	put_u8(r, ui8Flags);
	put_i32(r, 0);
	put_f32(r, 1.0f);
	put_i32(r, i32Index);
	return r;
}

// A controller header chunk with id 0x1000, version 1 and four payload bytes: channel count, type,
// and two mode bytes of 1 each. That is the same mode pair a controller saves when its modes are
// never set, as FileKeysInTheirController shows.
Bytes controller_header(uint8_t ui8Channels, uint8_t ui8Type)
{
	Bytes r;
	put_chunk(r, 0x1000, 1, { ui8Channels, ui8Type, 1, 1 });
	return r;
}

// Reads key i's values into a zeroed four-float buffer and returns one channel, so channels the
// key does not write read as 0. i must name an existing float key and i32Channel must be below 4.
float value_of(ControllerC* pController, int32_t i, int32_t i32Channel = 0)
{
	float r[4] = { 0, 0, 0, 0 };
	static_cast<FloatKeyC*>(pController->get_key(i))->get_value(r);
	return r[i32Channel];
}

}

TEST(AnimationBytes, FloatKeyInItsController)
{
	ControllerC* pController = ControllerC::create(ControllerC::TYPE_VECTOR2);
	pController->set_start_ort(ControllerC::Repeat);
	pController->set_end_ort(ControllerC::Loop);
	FloatKeyC* pKey = static_cast<FloatKeyC*>(pController->add_key(300));
	const float rValues[2] = { 1.5f, -2.0f };
	pKey->set_value(rValues);
	// Selected is set so the save can be seen to drop it: the flags byte keeps Smooth alone and
	// the loaded key reads back Smooth.
	pKey->set_flags(KeyC::Smooth | KeyC::Selected);
	pKey->set_ease_in(0.25f);
	pKey->set_ease_out(0.5f);
	pKey->set_tension(0.125f);
	pKey->set_cont(-1.0f);
	pKey->set_bias(2.0f);
	// Preset to 99 so the check proves that save wrote a result of 0.
	uint32_t ui32Result = 99;
	// save_bytes strips the four-byte signature, so the table starts at the first chunk header.
	// Each chunk's size field also counts its 12-byte header, for example 12 + 35 payload bytes
	// gives 47.
	const Bytes rBytes = save_bytes(pController, &ui32Result);
	EXPECT_EQ(ui32Result, 0u);
	const Bytes rExpected = {
		0x00, 0x10, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x10, 0x00, 0x00, 0x00, // 0x1000 v1, 16 bytes
		0x02, 0x03, 0x02, 0x03,                                                 // channels, type, modes
		0x00, 0x20, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x2F, 0x00, 0x00, 0x00, // 0x2000 v1, 47 bytes
		0x02, 0x02,                                                             // layout 2, two values
		0x00, 0x00, 0xC0, 0x3F, 0x00, 0x00, 0x00, 0xC0,                         // 1.5, -2
		0x2C, 0x01, 0x00, 0x00,                                                 // time 300
		0x04,                                                                   // flags without selection
		0x00, 0x00, 0x80, 0x3E, 0x00, 0x00, 0x00, 0x3F,                         // ease in, ease out
		0x00, 0x00, 0x00, 0x3E, 0x00, 0x00, 0x80, 0xBF, 0x00, 0x00, 0x00, 0x40, // tension, cont, bias
	};
	EXPECT_EQ(rBytes, rExpected);

	// A default-constructed controller whose type, channel count and modes all come from the
	// loaded header.
	ControllerC rLoaded;
	Loader rLoader(rBytes);
	EXPECT_EQ(rLoader.load(&rLoaded), 0u);
	EXPECT_EQ(rLoaded.get_type(), ControllerC::TYPE_VECTOR2);
	EXPECT_EQ(rLoaded.get_channel_count(), 2);
	EXPECT_EQ(rLoaded.get_start_ort(), ControllerC::Repeat);
	EXPECT_EQ(rLoaded.get_end_ort(), ControllerC::Loop);
	ASSERT_EQ(rLoaded.get_key_count(), 1);
	FloatKeyC* pBack = static_cast<FloatKeyC*>(rLoaded.get_key(0));
	EXPECT_EQ(pBack->get_time(), 300);
	EXPECT_EQ(pBack->get_flags(), KeyC::Smooth);
	EXPECT_EQ(value_of(&rLoaded, 0, 0), 1.5f);
	EXPECT_EQ(value_of(&rLoaded, 0, 1), -2.0f);
	EXPECT_EQ(pBack->get_ease_in(), 0.25f);
	EXPECT_EQ(pBack->get_ease_out(), 0.5f);
	EXPECT_EQ(pBack->get_tension(), 0.125f);
	EXPECT_EQ(pBack->get_cont(), -1.0f);
	EXPECT_EQ(pBack->get_bias(), 2.0f);
	// Only pController was made by create; rLoaded lives on the stack.
	pController->release();
}

TEST(AnimationBytes, FileKeysInTheirController)
{
	FileHandleC rHandle;
	rHandle.set_id(3);
	ControllerC* pController = ControllerC::create(ControllerC::TYPE_FILE);
	FileKeyC* pKey = static_cast<FileKeyC*>(pController->add_key(-5));
	// Selected is dropped on save here too, and the loaded key reads FileKey alone.
	pKey->set_flags(KeyC::FileKey | KeyC::Selected);
	pKey->set_time_offset(7);
	pKey->set_time_scale(0.5f);
	pKey->set_file(&rHandle);
	FileKeyC* pNoFile = static_cast<FileKeyC*>(pController->add_key(20));
	// A null file saves as index -1, which the loader still registers like any other index.
	pNoFile->set_file(nullptr);
	pNoFile->set_time_scale(1.0f);
	const Bytes rBytes = save_bytes(pController);
	const Bytes rExpected = {
		0x00, 0x10, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x10, 0x00, 0x00, 0x00, // 0x1000 v1
		0x00, 0x06, 0x01, 0x01,                                                 //
		0x00, 0x30, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x1E, 0x00, 0x00, 0x00, // 0x3000 v1, 30 bytes
		0x02, 0xFB, 0xFF, 0xFF, 0xFF, 0x10,                                     // layout 2, time -5, flags
		0x07, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x3F, 0x03, 0x00, 0x00, 0x00, // offset, scale, file id
		0x00, 0x30, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x1E, 0x00, 0x00, 0x00, //
		0x02, 0x14, 0x00, 0x00, 0x00, 0x10,                                     // time 20
		0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x80, 0x3F, 0xFF, 0xFF, 0xFF, 0xFF, // no file: -1
	};
	EXPECT_EQ(rBytes, rExpected);

	ControllerC rLoaded;
	Loader rLoader(rBytes);
	EXPECT_EQ(rLoader.load(&rLoaded), 0u);
	ASSERT_EQ(rLoaded.get_key_count(), 2);
	FileKeyC* pBack = static_cast<FileKeyC*>(rLoaded.get_key(0));
	EXPECT_EQ(pBack->get_flags(), KeyC::FileKey);
	EXPECT_EQ(pBack->get_time_offset(), 7);
	EXPECT_EQ(pBack->get_time_scale(), 0.5f);
	// Loading stores no handle: the key's file stays null until its registered location is
	// written.
	EXPECT_EQ(pBack->get_file(), nullptr);
	// The document resolves the registered locations after the file list.
	LoadC& rLoad = rLoader.stream();
	// One location per file key, in key order, each holding the index that key stored.
	ASSERT_EQ(rLoad.get_file_handle_patch_count(), 2u);
	EXPECT_EQ(rLoad.get_file_handle_patch_index(0), 3);
	EXPECT_EQ(rLoad.get_file_handle_patch_index(1), -1);
	*rLoad.get_file_handle_patch_location(0) = &rHandle;
	// Writing through location 0 set the first key's file, so that location points into the key
	// itself.
	EXPECT_EQ(pBack->get_file(), &rHandle);
	pController->release();
}

// Key times are saved relative to the segment start: with start 100, keys at 100 and 150 store 0
// and 50, and get_key_time adds the start back to give 150.
TEST(AnimationBytes, TimeSegment)
{
	TimeSegmentC rSegment;
	rSegment.set_segment_start(100);
	// Selected is not saved, so this key saves a flags byte of 0 and loads with flags 0.
	rSegment.add_key(100)->add_flags(KeyC::Selected);
	rSegment.add_key(150)->set_flags(KeyC::Linear);
	const Bytes rBytes = save_bytes(&rSegment);
	const Bytes rExpected = {
		0x00, 0x10, 0x00, 0x00, 0x02, 0x00, 0x00, 0x00, 0x10, 0x00, 0x00, 0x00, // 0x1000 v2
		0x64, 0x00, 0x00, 0x00,                                                 // start 100
		0x00, 0x20, 0x00, 0x00, 0x02, 0x00, 0x00, 0x00, 0x12, 0x00, 0x00, 0x00, // 0x2000 v2, 18 bytes
		0x02, 0x00, 0x00, 0x00, 0x00, 0x00,                                     // layout 2, time 0, flags
		0x00, 0x20, 0x00, 0x00, 0x02, 0x00, 0x00, 0x00, 0x12, 0x00, 0x00, 0x00, //
		0x02, 0x32, 0x00, 0x00, 0x00, 0x02,                                     // time 50, Linear
	};
	EXPECT_EQ(rBytes, rExpected);

	TimeSegmentC rLoaded;
	Loader rLoader(rBytes);
	EXPECT_EQ(rLoader.load(&rLoaded), 0u);
	EXPECT_EQ(rLoaded.get_segment_start(), 100);
	ASSERT_EQ(rLoaded.get_key_count(), 2);
	EXPECT_EQ(rLoaded.get_key_time(1), 150);
	EXPECT_EQ(rLoaded.get_key(0)->get_flags(), 0);
	EXPECT_EQ(rLoaded.get_key(1)->get_flags(), KeyC::Linear);
}

// Each case stores a channel count in the header and a value count in each key, and either may
// disagree with the type. The loaded controller and its keys take their channel count from the
// type alone. For "three stored into two", a VECTOR2 key reading 7, 8, 9 keeps 7 and 8 and passes
// over 9, so the next key's time, flags and ease values still read whole.
TEST(AnimationLoad, StoredChannelCountIsIgnored)
{
	struct
	{
		const char* name;
		uint8_t stored, type;
		std::vector<float> values;
		int32_t channels;
		std::vector<float> expected;
	} rCases[] = {
		{ "more stored than the type has", 9, ControllerC::TYPE_FLOAT, { 1, 2, 3, 4, 5, 6 }, 1, { 1 } },
		{ "three stored into two", 3, ControllerC::TYPE_VECTOR2, { 7, 8, 9 }, 2, { 7, 8 } },
		{ "fewer stored than the type has", 1, ControllerC::TYPE_COLOR, { 0.5f }, 4, { 0.5f, 0, 0, 0 } },
		{ "none stored", 200, ControllerC::TYPE_VECTOR3, {}, 3, { 0, 0, 0 } },
	};
	for (const auto& c : rCases) {
		SCOPED_TRACE(c.name);
		Bytes rBytes = controller_header(c.stored, c.type);
		// Value counts come from c.values, so "more stored" writes six values into a one-channel
		// key. "none stored" writes none into a three-channel key, whose channels then read 0.
		put_chunk(rBytes, 0x2000, 1, float_key_payload(2, c.values, 40, KeyC::Linear));
		// The stream stays in step after dropped values: the next key reads whole.
		put_chunk(rBytes, 0x2000, 1, float_key_payload(2, c.values, 80, KeyC::Linear));
		ControllerC rController;
		Loader rLoader(rBytes);
		ASSERT_EQ(rLoader.load(&rController), 0u);
		EXPECT_EQ(rController.get_channel_count(), c.channels);
		ASSERT_EQ(rController.get_key_count(), 2);
		for (int32_t k = 0; k < 2; k++) {
			FloatKeyC* pKey = static_cast<FloatKeyC*>(rController.get_key(k));
			EXPECT_EQ(pKey->get_channel_count(), c.channels);
			EXPECT_EQ(pKey->get_time(), 40 * (k + 1));
			EXPECT_EQ(pKey->get_ease_in(), 0.25f);
			EXPECT_EQ(pKey->get_ease_out(), 0.5f);
			for (int32_t i = 0; i < c.channels; i++)
				EXPECT_EQ(value_of(&rController, k, i), c.expected[i]);
		}
		// Evaluation writes exactly the type's channels.
		float rOut[5] = { -9, -9, -9, -9, -9 };
		// 60 lies between the keys at 40 and 80. rOut has five slots, so index c.channels, at most
		// 4, stays in range.
		rController.evaluate(rOut, 60);
		EXPECT_EQ(rOut[c.channels], -9.0f);
	}

	// A file controller has no channels whatever is stored.
	Bytes rFile = controller_header(3, ControllerC::TYPE_FILE);
	ControllerC rController;
	Loader rLoader(rFile);
	ASSERT_EQ(rLoader.load(&rController), 0u);
	EXPECT_EQ(rController.get_channel_count(), 0);
}

TEST(AnimationLoad, KeysOfTheWrongKindArePassedOver)
{
	// A float controller meets a file key chunk, then its own kind.
	Bytes rFloat = controller_header(1, ControllerC::TYPE_FLOAT);
	// The file key chunk is skipped whole and, being skipped, registers no file location.
	put_chunk(rFloat, 0x3000, 1, file_key_payload(10, KeyC::FileKey, 4));
	// The FileKey and Selected bits on a float key are cleared on load, so only Smooth remains.
	put_chunk(rFloat, 0x2000, 1, float_key_payload(2, { 3.0f }, 20, KeyC::Smooth | KeyC::FileKey | KeyC::Selected));
	// A later header must not turn the held float keys into file keys.
	Bytes rFloatTail = controller_header(0, ControllerC::TYPE_FILE);
	// The appended header comes after the keys, and the type stays FLOAT.
	rFloat.insert(rFloat.end(), rFloatTail.begin(), rFloatTail.end());
	{
		ControllerC rController;
		Loader rLoader(rFloat);
		ASSERT_EQ(rLoader.load(&rController), 0u);
		EXPECT_EQ(rController.get_type(), ControllerC::TYPE_FLOAT);
		ASSERT_EQ(rController.get_key_count(), 1);
		EXPECT_EQ(rController.get_key(0)->get_time(), 20);
		EXPECT_EQ(rController.get_key(0)->get_flags(), KeyC::Smooth);
		EXPECT_EQ(value_of(&rController, 0), 3.0f);
		EXPECT_EQ(rLoader.stream().get_file_handle_patch_count(), 0u);
	}

	// A file controller meets a float key chunk, then a file key whose
	// stored flags lack the file bit.
	Bytes rFile = controller_header(0, ControllerC::TYPE_FILE);
	put_chunk(rFile, 0x2000, 1, float_key_payload(2, { 3.0f }, 20, KeyC::Smooth));
	// This key loads with FileKey set although its stored flags are 0, and it registers index 2.
	// The float chunk before it adds nothing.
	put_chunk(rFile, 0x3000, 1, file_key_payload(10, 0x00, 2));
	{
		ControllerC rController;
		Loader rLoader(rFile);
		ASSERT_EQ(rLoader.load(&rController), 0u);
		ASSERT_EQ(rController.get_key_count(), 1);
		EXPECT_EQ(rController.get_key(0)->get_time(), 10);
		EXPECT_EQ(rController.get_key(0)->get_flags(), KeyC::FileKey);
		ASSERT_EQ(rLoader.stream().get_file_handle_patch_count(), 1u);
		EXPECT_EQ(rLoader.stream().get_file_handle_patch_index(0), 2);
	}

	// A controller of no type takes no keys at all.
	Bytes rNone = controller_header(0, ControllerC::TYPE_NONE);
	// Even a float key with no values is skipped.
	put_chunk(rNone, 0x2000, 1, float_key_payload(2, {}, 20, KeyC::Smooth));
	{
		ControllerC rController;
		Loader rLoader(rNone);
		ASSERT_EQ(rLoader.load(&rController), 0u);
		EXPECT_EQ(rController.get_key_count(), 0);
	}
}

// Each case writes the same key twice and then cuts two bytes from the end. The load returns 5
// rather than 0, yet the first key stays in the controller and only that key registers a file
// location.
TEST(AnimationLoad, TruncatedKeyFailsAndKeepsWhatWasRead)
{
	struct
	{
		const char* name;
		uint8_t type;
		uint32_t id;
		Bytes key;
	} rCases[] = {
		{ "float key", ControllerC::TYPE_FLOAT, 0x2000, float_key_payload(2, { 1.0f }, 30, KeyC::Smooth) },
		{ "file key", ControllerC::TYPE_FILE, 0x3000, file_key_payload(30, KeyC::FileKey, 1) },
	};
	for (const auto& c : rCases) {
		SCOPED_TRACE(c.name);
		Bytes rBytes = controller_header(1, c.type);
		put_chunk(rBytes, c.id, 1, c.key);
		put_chunk(rBytes, c.id, 1, c.key);
		// The file ends two bytes before the second key does.
		rBytes.resize(rBytes.size() - 2);
		ControllerC rController;
		Loader rLoader(rBytes);
		EXPECT_EQ(rLoader.load(&rController), 5u);
		EXPECT_EQ(rController.get_key_count(), 1);
		// Only the whole key registered a file location.
		EXPECT_EQ(rLoader.stream().get_file_handle_patch_count(), c.type == ControllerC::TYPE_FILE ? 1u : 0u);
	}

	Bytes rSegment;
	// Segment start 5 as a little-endian int, then a layout-2 key with time 10 and flags 0, cut
	// short by one byte. The start survives, but no partial key is added.
	put_chunk(rSegment, 0x1000, 2, { 5, 0, 0, 0 });
	put_chunk(rSegment, 0x2000, 2, { 2, 10, 0, 0, 0, 0 });
	rSegment.resize(rSegment.size() - 1);
	TimeSegmentC rLoaded;
	Loader rLoader(rSegment);
	EXPECT_EQ(rLoader.load(&rLoaded), 5u);
	EXPECT_EQ(rLoaded.get_key_count(), 0);
	EXPECT_EQ(rLoaded.get_segment_start(), 5);
}

TEST(AnimationLoad, OlderAndUnknownKeyLayouts)
{
	// Float key layout 1 reads like 2; layout 3 is not understood and leaves
	// a key as built.
	Bytes rFloat = controller_header(1, ControllerC::TYPE_FLOAT);
	// The layout-1 key at 50 loads with its value 6.
	put_chunk(rFloat, 0x2000, 1, float_key_payload(1, { 6.0f }, 50, KeyC::Linear));
	// The layout-3 key keeps its built state: time 0, value 0 and Linear flags instead of the
	// stored Hold. At time 0 it sorts ahead of the key at 50.
	put_chunk(rFloat, 0x2000, 1, float_key_payload(3, { 6.0f }, 70, KeyC::Hold));
	put_chunk(rFloat, 0x2000, 2, float_key_payload(2, { 6.0f }, 90, KeyC::Hold));
	{
		ControllerC rController;
		Loader rLoader(rFloat);
		ASSERT_EQ(rLoader.load(&rController), 0u);
		// The version 2 chunk is not a controller key chunk.
		ASSERT_EQ(rController.get_key_count(), 2);
		EXPECT_EQ(rController.get_key(0)->get_time(), 0);
		EXPECT_EQ(rController.get_key(0)->get_flags(), KeyC::Linear);
		EXPECT_EQ(value_of(&rController, 0), 0.0f);
		EXPECT_EQ(rController.get_key(1)->get_time(), 50);
		EXPECT_EQ(value_of(&rController, 1), 6.0f);
	}

	// Segment chunk version 1 carries an extra word; key layout 1 carries
	// values a plain key drops.
	Bytes rSegment;
	// Start 0x20 followed by a word the loader passes over; get_segment_start reads 0x20.
	put_chunk(rSegment, 0x1000, 1, { 0x20, 0, 0, 0, 0xEE, 0xEE, 0xEE, 0xEE });
	Bytes rOld;
	// A layout-1 key with two values, time 40 and flags Linear plus Selected; it loads with Linear
	// only.
	put_u8(rOld, 1);
	put_u8(rOld, 2);
	put_f32(rOld, 1.0f);
	put_f32(rOld, 2.0f);
	put_i32(rOld, 40);
	put_u8(rOld, KeyC::Linear | KeyC::Selected);
	put_chunk(rSegment, 0x2000, 1, rOld);
	// A chunk with an unknown id is passed over.
	put_chunk(rSegment, 0x5000, 1, { 1, 2, 3 });
	put_chunk(rSegment, 0x2000, 2, { 2, 10, 0, 0, 0, 0 });
	// Layout 9 is not understood, and this gives the key at time 0.
	put_chunk(rSegment, 0x2000, 2, { 9, 99, 0, 0, 0, 0 });
	TimeSegmentC rLoaded;
	Loader rLoader(rSegment);
	ASSERT_EQ(rLoader.load(&rLoaded), 0u);
	EXPECT_EQ(rLoaded.get_segment_start(), 0x20);
	ASSERT_EQ(rLoaded.get_key_count(), 3);
	// Sorted after loading; the unknown layout leaves a key at 0.
	EXPECT_EQ(rLoaded.get_key(0)->get_time(), 0);
	// get_time on a key gives the stored time, here 10 and 40 with no start of 0x20 added. In
	// TimeSegment, by contrast, get_key_time gave 150 for a stored 50.
	EXPECT_EQ(rLoaded.get_key(1)->get_time(), 10);
	EXPECT_EQ(rLoaded.get_key(2)->get_time(), 40);
	EXPECT_EQ(rLoaded.get_key(2)->get_flags(), KeyC::Linear);
}

// The saved key layout holds values, time, flags, ease, tension, continuity and bias, but no
// tangents. Equal values at 25, 50, 150 and 190 therefore show that loading rebuilds the tangents
// from the keys.
TEST(AnimationLoad, TangentsAreRecomputedAfterLoading)
{
	ControllerC* pController = ControllerC::create(ControllerC::TYPE_FLOAT);
	const float rValues[3] = { 0.0f, 10.0f, 0.0f };
	for (int32_t i = 0; i < 3; i++)
		static_cast<FloatKeyC*>(pController->add_key(100 * i))->set_value(&rValues[i]);
	pController->compute_tangents();
	const Bytes rBytes = save_bytes(pController);
	ControllerC rLoaded;
	Loader rLoader(rBytes);
	ASSERT_EQ(rLoader.load(&rLoaded), 0u);
	for (int32_t t : { 25, 50, 150, 190 }) {
		// fWant and fHave start apart, so a call that writes nothing cannot pass.
		float fWant = 0.0f;
		float fHave = 1.0f;
		pController->get_float_value(&fWant, t);
		rLoaded.get_float_value(&fHave, t);
		EXPECT_EQ(fHave, fWant) << t;
	}
	pController->release();
}
