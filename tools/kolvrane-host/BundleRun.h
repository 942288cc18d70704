#pragma once

#include "AudioFiles.h"
#include "CommandLine.h"

namespace kolvrane::cli
{
// The same work as for a VST 2.4 module, for a VST3 or LV2 bundle: state, parameters, report,
// render, state. Returns the exit status.
int runBundle(const HostOptions& options, const AudioFileContents& input, double sampleRate);
} // namespace kolvrane::cli
