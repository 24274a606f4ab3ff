/*
 * Gives the two audio interfaces their empty virtual destructors.
 */
#include "app/AudioOutput.h"

AudioRenderer::~AudioRenderer()
{
}

AudioOutput::~AudioOutput()
{
}
