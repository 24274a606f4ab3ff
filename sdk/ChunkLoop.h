#pragma once
#include <cstdint>

#include "sdk/LoadC.h"

// A chunk that a reader passes over because its id or version is not one it
// knows is a loss the user must see: the reader returns
// pass_over_unknown(pLoad), which records it as damage and goes on. Chunks a
// reader leaves unread on purpose (those a merge does not take) are no loss
// and are passed over by returning IO_OK.
inline uint32_t pass_over_unknown(LoadC* pLoad)
{
	pLoad->add_damage("Load Doc: A part of the file of a kind or version this program does not know was left out.");
	return IO_OK;
}

// The reading loop every stored object repeats: opens the chunks of the
// enclosing chunk one after another and calls fChunk(ui32Id, ui32Version)
// with each one open. fChunk reads what it knows and returns IO_OK to go on
// (IO_END, the end of a nested list, counts as IO_OK); any other code stops
// the loop. The chunk is closed after every call, whatever is left unread,
// so a chunk fChunk does not know is skipped by returning IO_OK unread (or
// pass_over_unknown's result, which says so).
//
// Returns IO_OK when the list was read to its end, otherwise the code that
// stopped it: fChunk's, or open_chunk's (a damaged header, the end of the
// file, a stream that is not open).
//
// A failure goes up from reader to reader. One that some reader drops (a
// scene keeps a layer that failed half way) is recorded as damage by the
// loop that reads on after it, so a file is never read incomplete in silence.
template <class F> uint32_t read_chunks(LoadC* pLoad, F&& fChunk)
{
	uint32_t ui32Code = pLoad->open_chunk();
	while (ui32Code == IO_OK) {
		const uint32_t ui32Id = pLoad->get_chunk_id();
		const uint32_t ui32Version = pLoad->get_chunk_version();
		const uint32_t r = fChunk(ui32Id, ui32Version);
		pLoad->close_chunk();
		if (r != IO_OK && r != IO_END)
			return pLoad->hand_on_failure(r);
		pLoad->chunk_read();
		ui32Code = pLoad->open_chunk();
	}
	return ui32Code == IO_END ? IO_OK : pLoad->hand_on_failure(ui32Code);
}
